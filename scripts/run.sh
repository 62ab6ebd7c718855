#!/usr/bin/env bash
# Installs what building and running the program needs (no more), builds
# the program alone in build/ (not its tests and benchmarks: scripts/test.sh
# builds those), puts a link to it on the PATH when it can, and starts it
# with the given arguments. Without arguments and without a display it only
# says where the program is.
# Its last line, before the program's own output, says where the program is.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --program-only build
PROGRAMA="$PWD/build/src/app/sudoku-velta"

# A link in a folder of the PATH, so that "sudoku-velta --help" works as the
# README writes it: /usr/local/bin as root, ~/.local/bin otherwise when it
# is on the PATH. A file of the same name that is no link is left alone.
enlazar() {
    local carpeta=$1
    case ":$PATH:" in *":$carpeta:"*) ;; *) return 1 ;; esac
    [ -d "$carpeta" ] && [ -w "$carpeta" ] || return 1
    [ ! -e "$carpeta/sudoku-velta" ] || [ -L "$carpeta/sudoku-velta" ] || return 1
    ln -sfn "$PROGRAMA" "$carpeta/sudoku-velta"
    # The shell may remember an earlier place of the name.
    hash -r 2>/dev/null || true
    [ "$(command -v sudoku-velta)" = "$carpeta/sudoku-velta" ]
}
if { [ "$(id -u)" -eq 0 ] && enlazar /usr/local/bin; } || enlazar "$HOME/.local/bin"; then
    DONDE="The program is $PROGRAMA, linked as $(command -v sudoku-velta): run it as sudoku-velta"
else
    DONDE="The program is $PROGRAMA (no folder of the PATH to link it from): run it by that path"
fi

if (($# == 0)) && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display here: the window needs one; try $PROGRAMA --help"
    echo "$DONDE"
    exit 0
fi
echo "$DONDE"
exec "$PROGRAMA" "$@"
