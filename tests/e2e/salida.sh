#!/usr/bin/env bash
# Where the command line's output goes, as a user points it, through the
# real program and no display:
# - past the file-size limit (ulimit -f) a book, a text, and a text appended
#   to standard output fail as writes, in Spanish, with status 1, every
#   earlier file as it was;
# - "-", /dev/stdout and /proc/self/fd/1 are standard output: a pipe gets
#   the text, ">>" appends, a terminal shows it; a PDF only to a file or a
#   pipe;
# - the book and its text are one: a full disk or a reader gone leaves both
#   earlier files byte for byte, and one file named twice (any spelling),
#   or an option given twice, is refused with status 2 before any work;
# - paths as the kernel follows them ("L/../x" with L a link to a folder),
#   shown as given;
# - control characters in names and options escaped in every message;
# - the options' table (levels with accents, one number grammar, a name
#   too long, --help to a closed standard output);
# - no runtime folder left in the temporary folder by any ending, with
#   XDG_RUNTIME_DIR unset.
# Usage: salida.sh path/to/sudoku-velta
set -euo pipefail
SUDOKU=$(realpath "$1")
BG_PID=""
MONTADO=""
al_salir() {
    if [ -n "$BG_PID" ] && kill -0 "$BG_PID" 2>/dev/null; then
        kill -KILL "$BG_PID" 2>/dev/null
        wait "$BG_PID" 2>/dev/null
    fi
    [ -z "$MONTADO" ] || umount -l "$MONTADO"
}
# DIR is named as the program names it (getcwd), whatever links lead to it.
source "$(dirname "$0")/sin_pantalla.sh" salida
mkdir -m 700 run tmp
export XDG_RUNTIME_DIR="$DIR/run"
# Everything in this folder but what the test keeps for itself.
inventario() { find . -path ./run -prune -o -path ./tmp -prune -o -mindepth 1 -not -name err.txt -print | sort; }
antes=""
# The earlier book starts as a PDF does: --libro replaces nothing else.
LIBRO_ANTES='%PDF-1.4 el libro de antes'
vigilar() {
    printf '%s\n' "$LIBRO_ANTES" >libro.pdf
    printf 'el texto de antes\n' >texto.txt
    antes=$(inventario)
}
intactos() {
    [ "$(cat libro.pdf)" = "$LIBRO_ANTES" ] || fail "$1: the earlier book changed"
    [ "$(cat texto.txt)" = "el texto de antes" ] || fail "$1: the earlier text changed"
    [ "$(inventario)" = "$antes" ] || fail "$1: left $(diff <(echo "$antes") <(inventario) | grep '^>' | xargs)"
}

# ---- Past the file-size limit (16 KB): shell | status | reason. The
# earlier files stay as they were, nothing is left.
while IFS='|' read -r orden estado motivo; do
    vigilar
    set +e
    (
        ulimit -f 16
        eval "$orden"
    ) 2>err.txt
    real=$?
    set -e
    [ "$real" = "$estado" ] || fail "ulimit -f 16; $orden: exit $real, expected $estado: $(cat err.txt)"
    grep -qF -- "$motivo" err.txt || fail "ulimit -f 16; $orden: said '$(cat err.txt)', not '$motivo'"
    intactos "ulimit -f 16; $orden"
done <<TABLA
run --libro libro.pdf --cantidad 20|1|no se puede escribir «$DIR/libro.pdf»: supera el tamaño máximo de fichero permitido.
run --texto texto.txt --cantidad 100|1|no se puede escribir «$DIR/texto.txt»: supera el tamaño máximo de fichero permitido.
run --libro libro.pdf --texto texto.txt --cantidad 20|1|supera el tamaño máximo de fichero permitido
run --texto - --cantidad 100 >>texto.txt|1|no se puede escribir en la salida estándar: supera el tamaño máximo
TABLA
rm -f err.txt libro.pdf texto.txt

# ---- Standard output. The same seed makes the same text wherever it goes.
run --texto referencia.txt --cantidad 2 --semilla 5
run --texto - --cantidad 2 --semilla 5 | cat >tubo.txt
cmp -s referencia.txt tubo.txt || fail "--texto - to a pipe: $(head -c 200 tubo.txt)"
printf 'colección de antes\n' >coleccion.txt
for nombre in - /dev/stdout /proc/self/fd/1 /dev/fd/1; do
    run --texto "$nombre" --cantidad 2 --semilla 5 >>coleccion.txt
done
cmp -s coleccion.txt <(printf 'colección de antes\n' && cat referencia.txt referencia.txt referencia.txt referencia.txt) ||
    fail "appending with >>: $(head -c 300 coleccion.txt)"
run --texto /dev/stdout --cantidad 2 --semilla 5 | wc -l >lineas.txt
[ "$(cat lineas.txt)" = "$(wc -l <referencia.txt)" ] || fail "/dev/stdout to a pipe gave $(cat lineas.txt) lines"
# A book beside it, and a PDF to a file or a pipe.
run --libro libro.pdf --texto - --cantidad 2 --semilla 5 >tubo.txt
cmp -s referencia.txt tubo.txt && [ "$(pdfinfo libro.pdf | awk '/^Pages:/ {print $2}')" = 2 ] ||
    fail "a book and the text to standard output"
run --libro - --cantidad 2 >fichero.pdf && run --libro /dev/stdout --cantidad 3 | cat >tubo.pdf
[ "$(pdfinfo fichero.pdf | awk '/^Pages:/ {print $2}')" = 2 ] || fail "--libro - to a file"
[ "$(pdfinfo tubo.pdf | awk '/^Pages:/ {print $2}')" = 3 ] || fail "--libro /dev/stdout to a pipe"
# A terminal shows the text, and refuses a PDF.
script -qec "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '$SUDOKU' --texto - --cantidad 1 --semilla 5" terminal.txt >/dev/null
grep -q "^# Sudoku 1 · Cruzado (Samurai)" terminal.txt || fail "no text on a terminal: $(head -c 300 terminal.txt)"
script -qec "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '$SUDOKU' --libro - --cantidad 1; echo estado=\$?" terminal.txt >/dev/null
grep -q "estado=1" terminal.txt && grep -q "un terminal" terminal.txt && ! grep -q "%PDF" terminal.txt ||
    fail "a PDF to a terminal: $(head -c 300 terminal.txt)"
rm -f referencia.txt tubo.txt coleccion.txt lineas.txt libro.pdf fichero.pdf tubo.pdf terminal.txt

# ---- The book and its text are one. A reader that has gone away: the
# files were in place, and are put back.
vigilar
set +e
python3 -c 'import os, subprocess, sys
r, w = os.pipe()
os.close(r)
sys.exit(subprocess.call(sys.argv[1:], stdout=w))' \
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$SUDOKU" --libro libro.pdf --texto - --cantidad 2 2>err.txt
real=$?
set -e
[ "$real" = 1 ] && grep -q "no se puede escribir en la salida estándar: nadie lee ya la tubería" err.txt ||
    fail "a closed pipe: exit $real: $(cat err.txt)"
intactos "a closed pipe after the book"

# A full disk (a tmpfs of 192 KB, 40 KB free): the text fits, the book
# does not, and neither is written.
mkdir lleno
if mount -t tmpfs -o size=192k tmpfs lleno 2>/dev/null; then
    MONTADO="$DIR/lleno"
    head -c $((152 * 1024)) /dev/zero >lleno/relleno
    printf '%s\n' "$LIBRO_ANTES" >lleno/libro.pdf
    printf 'el texto de antes\n' >lleno/texto.txt
    antes_lleno=$(ls -A lleno)
    set +e
    run --libro lleno/libro.pdf --texto lleno/texto.txt --cantidad 20 2>err.txt
    real=$?
    set -e
    [ "$real" = 1 ] && grep -q "lleno/libro.pdf»: no queda espacio en el disco" err.txt ||
        fail "a full disk: exit $real: $(cat err.txt)"
    [ "$(cat lleno/libro.pdf)" = "$LIBRO_ANTES" ] && [ "$(cat lleno/texto.txt)" = "el texto de antes" ] ||
        fail "a full disk: the earlier book or text changed"
    [ "$(ls -A lleno)" = "$antes_lleno" ] || fail "a full disk left: $(ls -A lleno)"
    # Appended to standard output: what did not fit is taken back off the end.
    set +e
    run --texto - --cantidad 200 >>lleno/texto.txt 2>err.txt
    real=$?
    set -e
    [ "$real" = 1 ] && grep -q "no se puede escribir en la salida estándar: no queda espacio" err.txt ||
        fail "appending to a full disk: exit $real: $(cat err.txt)"
    [ "$(cat lleno/texto.txt)" = "el texto de antes" ] || fail "appending to a full disk left a part"
    umount lleno
    MONTADO=""
else
    echo "note: no tmpfs could be mounted here (not root): the full disk is not tried"
fi
rmdir lleno

# One file named twice, in any spelling, or an option given twice: status
# 2 before any work, nothing written. Standard output goes to salida.txt,
# which a row may name too.
ln libro.pdf duro.pdf
ln -s libro.pdf enlace.pdf
mkdir sub
vigilar
while IFS='|' read -r argumentos mensaje; do
    set +e
    # shellcheck disable=SC2086 # split on purpose
    run $argumentos --cantidad 1 >>salida.txt 2>err.txt
    real=$?
    set -e
    [ "$real" = 2 ] || fail "'$argumentos': exit $real, expected 2: $(cat err.txt)"
    grep -qF -- "$mensaje" err.txt || fail "'$argumentos': said '$(cat err.txt)', not '$mensaje'"
    [ ! -s salida.txt ] || fail "'$argumentos' wrote to standard output"
    rm salida.txt
    intactos "$argumentos"
done <<'TABLA'
--libro libro.pdf --texto libro.pdf|«--libro» y «--texto» nombran el mismo fichero: «libro.pdf».
--libro libro.pdf --texto ./libro.pdf|nombran el mismo fichero: «./libro.pdf»
--libro libro.pdf --texto sub/../libro.pdf|nombran el mismo fichero: «sub/../libro.pdf»
--libro libro.pdf --texto enlace.pdf|nombran el mismo fichero: «enlace.pdf»
--libro libro.pdf --texto duro.pdf|nombran el mismo fichero: «duro.pdf»
--libro nuevo.pdf --texto sub/../nuevo.pdf|nombran el mismo fichero: «sub/../nuevo.pdf»
--libro - --texto -|nombran el mismo fichero: «-»
--libro /dev/stdout --texto /proc/self/fd/1|nombran el mismo fichero: «/proc/self/fd/1»
--libro salida.txt --texto -|nombran el mismo fichero: «-»
--libro a.pdf --libro b.pdf|«--libro» se ha dado más de una vez.
--texto a.txt -texto=b.txt|«--texto» se ha dado más de una vez.
--texto a.txt --nivel facil --nivel medio|«--nivel» se ha dado más de una vez.
TABLA
rm -r sub duro.pdf enlace.pdf libro.pdf texto.txt

# ---- Paths as the kernel follows them: the user's own link to a folder,
# then "..", leads to the folder above the link's target.
mkdir -p arriba/destino
ln -s arriba/destino L
ln -s "$DIR/arriba/destino" A
run --texto L/../relativo.txt --cantidad 1 2>err.txt || fail "L/../x: exit $?: $(cat err.txt)"
run --texto A/../absoluto.txt --cantidad 1 2>err.txt || fail "A/../x: exit $?: $(cat err.txt)"
run --texto L/dentro.txt --cantidad 1 2>err.txt || fail "L/x: exit $?: $(cat err.txt)"
[ -s arriba/relativo.txt ] && [ -s arriba/absoluto.txt ] && [ -s arriba/destino/dentro.txt ] ||
    fail "not written where the kernel leads: $(find . -name '*.txt' -not -name err.txt)"
[ ! -e relativo.txt ] && [ ! -e absoluto.txt ] || fail "'..' taken before the link"
set +e
run --texto L/../falta/x.txt --cantidad 1 2>err.txt
real=$?
set -e
[ "$real" = 1 ] && grep -qF "«$DIR/L/../falta/x.txt»: una de las carpetas de la ruta no existe." err.txt ||
    fail "the path as given: exit $real: $(cat err.txt)"
rm -r arriba L A err.txt

# ---- Control characters never reach the terminal: escaped, on one line.
while IFS='|' read -r -d $'\x1e' opcion valor visto; do
    set +e
    if [ -n "$valor" ]; then
        run "$opcion" "$valor" --libro l.pdf --cantidad 1 2>err.txt
    else
        run "$opcion" 2>err.txt
    fi
    real=$?
    set -e
    [ "$real" != 0 ] || fail "'$opcion $valor' was taken"
    ! LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f]' err.txt || fail "a control character reached stderr: $(od -c err.txt | head -3)"
    [ "$(head -n1 err.txt | grep -cF -- "$visto")" = 1 ] || fail "'$visto' not on the first line of: $(cat err.txt)"
    [ ! -e l.pdf ] || fail "'$opcion $valor' wrote the book"
done < <(printf '%s\x1e' \
    "--bo"$'\e'"[2Jgus||«--bo\\x1b[2Jgus»" \
    "--texto|nueva"$'\n'"línea/x.txt|nueva\\nlínea/x.txt" \
    "--texto|a"$'\r'"b/x.txt|a\\rb/x.txt" \
    "--nivel|fa"$'\x7f'"cil|«fa\\x7fcil»" \
    "--texto|"$'\e'"]0;título"$'\a'"/x.txt|\\x1b]0;título\\x07/x.txt")
# A variable the window names in its message, too.
set +e
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=$'\e[2J:97' "$SUDOKU" 2>err.txt
set -e
! LC_ALL=C grep -q $'\e' err.txt && grep -qF 'DISPLAY=«\x1b[2J:97»' err.txt ||
    fail "the display's name in the message: $(od -c err.txt | head -3)"
rm err.txt

# ---- The options' table: arguments | status | part of the message ("" for
# none) | puzzles in t.txt (for status 0).
largo=$(printf 'x%.0s' $(seq 252)).txt
while IFS='|' read -r argumentos estado mensaje sudokus; do
    set +e
    # shellcheck disable=SC2086 # split on purpose
    run $argumentos 2>err.txt
    real=$?
    set -e
    [ "$real" = "$estado" ] || fail "'$argumentos': exit $real, expected $estado: $(cat err.txt)"
    if [ -n "$mensaje" ]; then
        grep -qF -- "$mensaje" err.txt || fail "'$argumentos': said '$(cat err.txt)', not '$mensaje'"
    else
        [ ! -s err.txt ] || fail "'$argumentos' said: $(cat err.txt)"
    fi
    if [ -n "$sudokus" ]; then
        [ "$(grep -c '^# Sudoku [0-9]* ·' t.txt)" = "$sudokus" ] || fail "'$argumentos': $(grep -c '^# ' t.txt) puzzles"
    fi
    rm -f t.txt l.pdf err.txt
done <<TABLA
--texto t.txt --nivel difícil --cantidad 1|0||1
--texto t.txt --nivel dificil --cantidad 1|0||1
--texto t.txt --nivel Dificil --cantidad 1|2|nivel desconocido «Dificil»|
--texto t.txt --nivel dificil --dificultad alta|2|«--nivel» y «--dificultad» no van juntas|
--texto t.txt --cantidad 05|0||5
--texto t.txt --cantidad +5|2|la cantidad debe ser un número entero entre 1 y 10000, no «+5»|
--texto t.txt --semilla 03 --cantidad 1|0||1
--texto t.txt --semilla +3|2|la semilla debe ser un número entero|
--libro l.pdf --por-pagina 01 --cantidad 1|0||
--libro l.pdf --por-pagina +1|2|caben 1, 2 o 4 sudokus por página, no «+1»|
--texto $largo --cantidad 1|1|$largo»: el nombre es demasiado largo (más de 255 bytes).|
--texto $largo/x.txt --cantidad 1|1|el nombre de una de sus carpetas es demasiado largo|
TABLA
for opcion in --help --version; do
    set +e
    "$SUDOKU" "$opcion" >&- 2>err.txt
    real=$?
    set -e
    [ "$real" = 1 ] && grep -q "no se ha podido escribir en la salida estándar: está cerrada" err.txt ||
        fail "$opcion >&-: exit $real: $(cat err.txt)"
done
rm err.txt

# ---- No runtime folder left, whatever the ending, with XDG_RUNTIME_DIR unset.
sin_runtime() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR TMPDIR="$DIR/tmp" "$SUDOKU" "$@"; }
limpio() { [ -z "$(ls -A tmp)" ] || fail "$1 left in the temporary folder: $(ls -A tmp)"; }
sin_runtime --texto t.txt --cantidad 1 && limpio "a text"
set +e
sin_runtime --cantidad +1 --texto t.txt 2>/dev/null
sin_runtime --help >/dev/null
sin_runtime 2>/dev/null # the window without a display
# A display named that is not there: Qt gives up at start.
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR DISPLAY=:97 TMPDIR="$DIR/tmp" "$SUDOKU" 2>/dev/null
set -e
limpio "a mistake, --help, the window without a display or with one that is not there"
escribiendo() {
    local fd destino
    for fd in /proc/"$BG_PID"/fd/*; do
        destino=$(readlink "$fd" 2>/dev/null) || continue
        [[ "$destino" == "$DIR/"* && "$destino" != "$DIR/tmp"* ]] && return 0
    done
    return 1
}
while read -r senal esperado; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR TMPDIR="$DIR/tmp" \
        "$SUDOKU" --libro largo.pdf --cantidad 10000 2>/dev/null &
    BG_PID=$!
    for _ in $(seq 600); do
        escribiendo && break
        kill -0 "$BG_PID" 2>/dev/null || fail "the long run ended early"
        sleep 0.1
    done
    kill -"$senal" "$BG_PID"
    set +e
    wait "$BG_PID"
    real=$?
    set -e
    BG_PID=""
    [ "$real" = "$esperado" ] || fail "the book stopped by SIG$senal: exit $real, expected $esperado"
    limpio "the book stopped by SIG$senal"
done <<'SENALES'
INT 130
TERM 143
HUP 129
SENALES

echo "PASS"
