#!/usr/bin/env bash
# Installs what is missing (Debian 12), then configures and builds.
# Usage: scripts/setup.sh [build-dir] [extra cmake arguments...]
#        scripts/setup.sh --program-only [build-dir] [extra cmake arguments...]
#        scripts/setup.sh --packages-only [--program-only]
# Without --program-only: every package below, and the whole build (the
# program, its tests and benchmarks), as scripts/test.sh wants it.
# --program-only: only the packages that building and running the program
# need, and the program's target alone, with the tests and benchmarks left
# out of the configuration (scripts/run.sh). scripts/test.sh later turns
# them on in the same folder and builds the rest.
set -euo pipefail
cd "$(dirname "$0")/.."

# Building and running the program: one compiler (g++), Qt, the libraries
# it links (CUPS, ACL, extended attributes), and what it loads at run time
# (the X platform plugin, Arial's metric twin, Qt's Spanish texts).
PROGRAMA=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev libcups2-dev libacl1-dev libattr1-dev
  qt6-qpa-plugins fonts-liberation qt6-translations-l10n
)
# The tests and benchmarks besides: GoogleTest and Google Benchmark; X
# servers, a window manager and the tools that drive and read them; a CUPS
# daemon and poppler's PDF tools; the accessibility bus; Wayland; the
# package's tools (dpkg-deb, lintian, appstreamcli, hardening-check from
# devscripts, man). The fuzz targets' clang is not here: docs/fuzzing.md.
PRUEBAS=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-utils x11-xserver-utils imagemagick twm
  cups cups-client cups-bsd cups-filters poppler-utils
  dbus at-spi2-core python3-pyatspi acl
  weston qt6-wayland
  dpkg-dev file fakeroot lintian appstream desktop-file-utils man-db groff-base devscripts
)

SOLO_PROGRAMA=false
SOLO_PAQUETES=false
while [ "${1:-}" = --program-only ] || [ "${1:-}" = --packages-only ]; do
  [ "$1" = --program-only ] && SOLO_PROGRAMA=true || SOLO_PAQUETES=true
  shift
done
PACKAGES=("${PROGRAMA[@]}")
$SOLO_PROGRAMA || PACKAGES+=("${PRUEBAS[@]}")

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  # Other builds on the machine may hold the dpkg lock: wait for it rather
  # than fail, and try once more after a failed download.
  apt_get() { DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 "$@"; }
  instalar() {
    apt_get update -qq && apt_get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  }
  echo "Installing: ${missing[*]}"
  instalar || {
    echo "apt-get failed; trying once more in 10 s" >&2
    sleep 10
    instalar
  }
fi
! $SOLO_PAQUETES || exit 0

BUILD_DIR="${1:-build}"
shift || true
if $SOLO_PROGRAMA; then
  PARTES=(-DSUDOKU_TESTS=OFF -DSUDOKU_BENCH=OFF)
  OBJETIVO=(--target sudoku-velta)
else
  PARTES=(-DSUDOKU_TESTS=ON -DSUDOKU_BENCH=ON)
  OBJETIVO=()
fi
# Configured when new, and again when the parts asked for are not those it
# was configured with (a folder that run.sh made, then test.sh) or when
# cmake arguments are given; a folder someone configured by hand keeps
# everything else.
en_cache() { sed -n "s/^$1:[A-Z]*=//p" "$BUILD_DIR/CMakeCache.txt" 2>/dev/null; }
if [ ! -f "$BUILD_DIR/build.ninja" ] || (($#)) ||
  [ "$(en_cache SUDOKU_TESTS)" != "${PARTES[0]#*=}" ] || [ "$(en_cache SUDOKU_BENCH)" != "${PARTES[1]#*=}" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja "${PARTES[@]}" "$@" >/dev/null
fi
cmake --build "$BUILD_DIR" "${OBJETIVO[@]}" --parallel
