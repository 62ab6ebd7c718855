# Shared set-up of the scenario scripts that run the program with no
# display at all. Source it after `set -euo pipefail`, with the program's
# path in SUDOKU and a name for the working folder:
#
#   source "$(dirname "$0")/sin_pantalla.sh" libro
#
# It makes a fresh working folder DIR (DIR as the program names it, links
# resolved), enters it, and removes it on exit, after calling the script's
# own `al_salir` when it defines one (for a process or a mount of its own).
# `fail MESSAGE` ends the script with status 1; `run OPTIONS` runs the
# program with every display variable unset.

DIR=$(mktemp -d "${TMPDIR:-/tmp}/sudoku-$1.XXXXXX")
sin_pantalla_salir() {
    set +e
    if declare -F al_salir >/dev/null; then
        al_salir
    fi
    rm -rf "$DIR"
}
trap sin_pantalla_salir EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
cd "$DIR"
DIR=$(pwd -P)
export XDG_RUNTIME_DIR="$DIR"
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$SUDOKU" "$@"; }
