#!/usr/bin/env bash
# Builds the Debian package and checks it as Debian would: its control data
# and file list, lintian, the AppStream metadata, the binary's hardening, the
# unpacked program answering --version and --help on a console without any
# display, and that packing the same build again gives the same bytes.
# Usage: paquete.sh <build dir> <version>
set -euo pipefail
CONSTRUCCION=$(realpath "$1")
VERSION=$2
# Its scratch folder is in the build tree, emptied at every start: a run
# killed outright (a CTest timeout) leaves nothing in the temporary folder,
# and what it left in here goes at the next run.
TMP="$CONSTRUCCION/tests/paquete/trabajo"
rm -rf "$TMP"
mkdir -p "$TMP"
trap 'set +e; rm -rf "$TMP"' EXIT
# The tools below (lintian's caches among them) make their temporary files
# in here, and so go with it.
export TMPDIR="$TMP"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

DEB="$CONSTRUCCION/sudoku-velta_${VERSION}_$(dpkg --print-architecture).deb"
rm -f "$DEB"
cmake --build "$CONSTRUCCION" --target package >"$TMP/cpack.log" 2>&1 ||
    fail "the package target failed: $(tail -20 "$TMP/cpack.log")"
[ -f "$DEB" ] || fail "no $DEB after the package target"

# Control data: name, place, and what is loaded at run time besides the
# linked libraries that shlibdeps finds.
campo() { dpkg-deb -f "$DEB" "$1"; }
[ "$(campo Package)" = sudoku-velta ] || fail "Package is '$(campo Package)'"
[ "$(campo Version)" = "$VERSION" ] || fail "Version is '$(campo Version)'"
[ "$(campo Section)" = games ] || fail "Section is '$(campo Section)'"
dpkg-deb -I "$DEB" >"$TMP/info.txt"
depende=$(campo Depends)
for d in 'qt6-qpa-plugins' 'fonts-liberation' 'qt6-translations-l10n' 'libqt6widgets6 (>=' \
    'libqt6printsupport6 (>=' 'libc6 (>='; do
    [[ ", $depende" == *", $d"* ]] || fail "Depends lacks '$d': $depende"
done
descripcion=$(campo Description)
[ "$(printf '%s\n' "$descripcion" | wc -l)" -ge 3 ] || fail "no long description: $descripcion"

# File list: everything in its place, and nothing on the paths of Debian's
# own "sudoku" package.
dpkg-deb -c "$DEB" | awk '{ print $6 }' | sed 's#^\./#/#' >"$TMP/ficheros.txt"
ID=es.velta.SudokuVelta
for f in /usr/games/sudoku-velta \
    /usr/share/applications/$ID.desktop \
    /usr/share/metainfo/$ID.metainfo.xml \
    /usr/share/icons/hicolor/scalable/apps/$ID.svg \
    /usr/share/icons/hicolor/48x48/apps/$ID.png \
    /usr/share/icons/hicolor/256x256/apps/$ID.png \
    /usr/share/man/man6/sudoku-velta.6.gz \
    /usr/share/man/es/man6/sudoku-velta.6.gz \
    /usr/share/doc/sudoku-velta/copyright \
    /usr/share/doc/sudoku-velta/changelog.gz; do
    grep -qxF "$f" "$TMP/ficheros.txt" || fail "the package lacks $f"
done
if grep -E '/sudoku(\.[a-z0-9]+)*$' "$TMP/ficheros.txt"; then
    fail "the package shares a path with Debian's sudoku package (above)"
fi

# lintian: no error, no warning, and no hardening tag at any level, the
# informational ones (-I) included (run as root in CI, where it asks for leave).
lintian_root=()
[ "$(id -u)" -ne 0 ] || lintian_root=(--allow-root)
lintian -I "${lintian_root[@]}" "$DEB" >"$TMP/lintian.txt" 2>&1 || true
if grep -E '^[EW]: ' "$TMP/lintian.txt"; then
    fail "lintian reports the errors or warnings above"
fi
if grep -E '^[EWIPX]: .* hardening-' "$TMP/lintian.txt"; then
    fail "lintian reports the hardening tags above"
fi
grep -qE '^(internal error|.*Traceback)' "$TMP/lintian.txt" && fail "lintian failed: $(cat "$TMP/lintian.txt")"

# Unpacked as dpkg would install it.
RAIZ="$TMP/raiz"
dpkg-deb -x "$DEB" "$RAIZ"
appstreamcli validate --no-net "$RAIZ/usr/share/metainfo/$ID.metainfo.xml" >"$TMP/appstream.txt" 2>&1 ||
    fail "appstreamcli: $(cat "$TMP/appstream.txt")"
file "$RAIZ/usr/games/sudoku-velta" | grep -q ', stripped' || fail "the binary is not stripped"
# Debian's hardening: PIE, stack protector, fortified libc calls, full RELRO
# and BIND_NOW. Control-flow protection is not among Debian 12's build flags.
hardening-check --nocfprotection "$RAIZ/usr/games/sudoku-velta" >"$TMP/hardening.txt" 2>&1 ||
    fail "hardening-check: $(cat "$TMP/hardening.txt")"
for m in "$RAIZ/usr/share/man/man6/sudoku-velta.6.gz" "$RAIZ/usr/share/man/es/man6/sudoku-velta.6.gz"; do
    avisos=$(LC_ALL=C.UTF-8 MANROFFSEQ='' man --warnings -E UTF-8 -l "$m" 2>&1 >/dev/null)
    [ -z "$avisos" ] || fail "manual page $m: $avisos"
done

# No display of any kind: --version and --help answer, no window opens.
sin_pantalla() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$@"; }
PROGRAMA="$RAIZ/usr/games/sudoku-velta"
salida=$(sin_pantalla "$PROGRAMA" --version) || fail "--version failed with status $?"
[ "$salida" = "sudoku-velta $VERSION" ] || fail "--version printed '$salida'"
salida=$(sin_pantalla "$PROGRAMA" --help) || fail "--help failed with status $?"
[[ "$salida" == *"Uso: "*"Opciones:"*"--version"* ]] || fail "--help printed: $salida"
estado=0
sin_pantalla "$PROGRAMA" --no-existe >"$TMP/salida.txt" 2>"$TMP/error.txt" || estado=$?
[ "$estado" = 2 ] || fail "an unknown option ended with status $estado"
grep -q 'desconocida' "$TMP/error.txt" || fail "an unknown option said: $(cat "$TMP/error.txt")"
# Reproducible: the same build packed again, into a folder of its own, some
# seconds later, gives the same bytes. Only the
# packing runs again (install, strip, pack), not the compiler: the same
# objects are linked once, so this is about what cpack and its settings put
# around them (time stamps, owners, modes, order, compression).
SEGUNDA="$TMP/segunda"
mkdir "$SEGUNDA"
(cd "$CONSTRUCCION" && cpack --config CPackConfig.cmake -B "$SEGUNDA") \
    >"$TMP/segunda.log" 2>&1 || fail "packing again failed: $(tail -20 "$TMP/segunda.log")"
OTRO="$SEGUNDA/$(basename "$DEB")"
[ -f "$OTRO" ] || fail "no $OTRO after packing again"
read -r suma _ < <(sha256sum "$DEB")
read -r otra _ < <(sha256sum "$OTRO")
if [ "$suma" != "$otra" ]; then
    lista() { dpkg-deb --fsys-tarfile "$1" | tar -tv --full-time; dpkg-deb -I "$1" md5sums; }
    lista "$DEB" >"$TMP/c1.txt"
    lista "$OTRO" >"$TMP/c2.txt"
    fail "two packings of the same build differ ($suma, $otra): $(diff "$TMP/c1.txt" "$TMP/c2.txt" | head -20)"
fi
# Packed under the strictest umask, the same folders, files and modes (every
# folder 0755): only the archive members' own modes may differ.
TERCERA="$TMP/tercera"
mkdir "$TERCERA"
(umask 077 && cd "$CONSTRUCCION" && cpack --config CPackConfig.cmake -B "$TERCERA") \
    >"$TMP/tercera.log" 2>&1 || fail "packing under umask 077 failed: $(tail -20 "$TMP/tercera.log")"
contenido() { dpkg-deb --fsys-tarfile "$1" | tar -tv --full-time; dpkg-deb -I "$1"; }
contenido "$DEB" >"$TMP/c1.txt"
contenido "$TERCERA/$(basename "$DEB")" >"$TMP/c3.txt"
cmp -s "$TMP/c1.txt" "$TMP/c3.txt" ||
    fail "packed under umask 077 the package differs: $(diff "$TMP/c1.txt" "$TMP/c3.txt" | head -20)"
echo "PASS: $(basename "$DEB"), $(stat -c %s "$DEB") bytes, sha256 $suma twice"
