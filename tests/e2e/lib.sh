# Shared helpers for the end-to-end tests of the real `sudoku-velta` binary under
# Xvfb. Source it from a scenario script:
#
#   source "$(dirname "$0")/lib.sh"
#   start_x                 # own X server on a free display; cleanup on exit
#   start_app "$SUDOKU" [options]  # runs the program in $E2E_DIR, waits for its painted window
#   click_control Command1  # a control by its name (see CONTROLES below)
#   click_cell A 2 2 5      # a cell by grid, block row, block column, index
#   type_text 57
#   read_board shot.txt     # ink of every cell, see read_board
#   wait_app_exit           # the program's exit status
#
# On a failure the test's folder is kept for a look, moved out of the
# temporary folder into e2e-failures/ in the working directory (CTest's is
# build/tests/e2e).
#
# Every wait polls the condition it is for, with a ceiling far above the
# time it takes on a loaded machine. Everything started here is stopped by
# `stop`, which runs on exit (trap).
# Positions are in twips from the window's client area, 15 twips a pixel.

set -euo pipefail

E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/sudoku-e2e.XXXXXX")
# The user's runtime folder: without one, Qt would make one in the
# temporary folder and leave it there.
export XDG_RUNTIME_DIR="$E2E_DIR/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
XVFB_PID=""
WM_PID=""
APP_PID=""
LANZADOR_PID=""
WID=""
SCREEN_W=1280
SCREEN_H=1024

FALLOS_DIR="$PWD/e2e-failures"

fail() {
    echo "FAIL: $*" >&2
    if [ -n "$WID" ] && [ -n "${DISPLAY:-}" ]; then
        # A window that is gone would keep import waiting.
        timeout 10 import -window "$WID" "$E2E_DIR/fail.png" 2>/dev/null || true
    fi
    echo "  logs and pictures kept in $FALLOS_DIR/${E2E_DIR##*/}" >&2
    KEEP_DIR=1
    exit 1
}

stop() {
    local status=$?
    # Every step below runs, whatever fails before it.
    set +e
    # A status file means the program has ended, and its pid may be reused.
    if [ -n "$APP_PID" ] && [ ! -e "$E2E_DIR/app.status" ] && kill -0 "$APP_PID" 2>/dev/null; then
        kill "$APP_PID" 2>/dev/null
        POLL_TENTHS=100 poll test -e "$E2E_DIR/app.status" || kill -KILL "$APP_PID" 2>/dev/null
    fi
    # The wrapper writes into $E2E_DIR until the program has ended.
    if [ -n "$LANZADOR_PID" ]; then
        wait "$LANZADOR_PID" 2>/dev/null
    fi
    if [ -n "$WM_PID" ] && kill -0 "$WM_PID" 2>/dev/null; then
        kill "$WM_PID" 2>/dev/null || true
        wait "$WM_PID" 2>/dev/null || true
    fi
    if [ -n "$XVFB_PID" ] && kill -0 "$XVFB_PID" 2>/dev/null; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    if [ -n "${KEEP_DIR:-}" ]; then
        mkdir -p "$FALLOS_DIR" && cp -r "$E2E_DIR" "$FALLOS_DIR/"
    fi
    rm -rf "$E2E_DIR"
    exit "$status"
}
trap stop EXIT
trap 'exit 130' INT TERM

# Starts Xvfb on a display number that it picks itself (-displayfd). By
# default the server resets whenever its last client leaves, as each xdotool
# call and each run of the program does, and a program that connects during
# a reset fails to start: -noreset.
start_x() {
    local fifo="$E2E_DIR/display"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -nolisten tcp -noreset \
        3>"$fifo" >"$E2E_DIR/xvfb.log" 2>&1 &
    XVFB_PID=$!
    local display
    read -r -t 20 display <"$fifo" || fail "Xvfb did not start: $(cat "$E2E_DIR/xvfb.log")"
    export DISPLAY=":$display"
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb
    # Without a session bus, Qt would have one launched for this display
    # (dbus-launch --autolaunch) and it would outlive the test: name one
    # that is not there, unless the test brought its own.
    [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] ||
        export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_DIR/sin-bus-de-sesion"
}

root_children() { xwininfo -root -children | awk '/child/ && !n++ { print $1 }'; }

# Starts a small reparenting window manager (twm). It is ready once it has
# made its own windows, which it does after taking over the root window.
start_wm() {
    local before
    before=$(root_children)
    twm >"$E2E_DIR/wm.log" 2>&1 &
    WM_PID=$!
    local i
    for i in $(seq 300); do
        [ "$(root_children)" -gt "$before" ] && return 0
        kill -0 "$WM_PID" 2>/dev/null || fail "twm ended: $(cat "$E2E_DIR/wm.log")"
        sleep 0.1
    done
    fail "twm did not start within 30 s"
}

# Outer extent of the window's frame: "left top width height", borders
# included. Without a window manager it is the window itself.
frame_extent() {
    local w=$WID parent
    while :; do
        parent=$(xwininfo -tree -id "$w" 2>/dev/null | awk '/Parent window id:/ { print $4 }')
        [ -n "$parent" ] || return 1 # the window is gone
        [ "$parent" = "$(xwininfo -root | awk '/Window id:/ { print $4 }')" ] && break
        w=$parent
    done
    xwininfo -id "$w" | awk -F: '
        /Relative upper-left X/ { x = $2 } /Relative upper-left Y/ { y = $2 }
        /Width/ { w = $2 } /Height/ { h = $2 } /Border width/ { b = $2 }
        END { print x + 0, y + 0, w + 2 * b, h + 2 * b }'
}

# Starts the program in $E2E_DIR; sets APP_PID. A small wrapper waits for
# it and writes its exit status to a file, so that wait_app_exit works in any
# shell, command substitutions included.
launch_app() {
    local bin=$1
    rm -f "$E2E_DIR/app.pid" "$E2E_DIR/app.status"
    (
        cd "$E2E_DIR" || exit 1
        "$bin" "${@:2}" >"$E2E_DIR/app.log" 2>&1 &
        echo $! >"$E2E_DIR/app.pid.tmp"
        mv "$E2E_DIR/app.pid.tmp" "$E2E_DIR/app.pid"
        status=0
        wait $! || status=$?
        echo "$status" >"$E2E_DIR/app.status.tmp"
        mv "$E2E_DIR/app.status.tmp" "$E2E_DIR/app.status"
    ) &
    LANZADOR_PID=$!
    poll test -s "$E2E_DIR/app.pid" || fail "the program was not started within 30 s"
    APP_PID=$(cat "$E2E_DIR/app.pid")
}

# Runs `$@` every tenth of a second until it succeeds, for at most
# POLL_TENTHS tenths (30 s unless told).
poll() {
    local i
    for i in $(seq "${POLL_TENTHS:-300}"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Prints what `$@` prints once two runs a tenth of a second apart succeed
# with the same output: a picture taken then is not one in the middle of a
# repaint.
steady() {
    local antes="" ahora i
    for i in $(seq 300); do
        ahora=$("$@") || ahora=""
        if [ -n "$ahora" ] && [ "$ahora" = "$antes" ]; then
            printf '%s\n' "$ahora"
            return 0
        fi
        antes=$ahora
        sleep 0.1
    done
    return 1
}

# The window's pixels as a digest, once it is painted: a mapped window that
# has not painted yet shows one colour (or the root's two). A painted board
# alone, without antialiased text (the part of a large window on screen),
# shows five.
window_picture() {
    local colores firma
    screenshot "$E2E_DIR/pintado.png" || return 1
    read -r colores firma < <(convert "$E2E_DIR/pintado.png" -format '%k %#' info:)
    [ "${colores:-0}" -gt 3 ] && echo "$firma"
}

window_mapped() {
    WID=$(xdotool search --onlyvisible --pid "$APP_PID" --name 'SudoKu-VELTA' 2>/dev/null |
        head -n1 || true)
    [ -n "$WID" ] && return 0
    [ -e "$E2E_DIR/app.status" ] && fail "the program ended at start: $(cat "$E2E_DIR/app.log")"
    return 1
}

# Starts the program and waits for its X window, painted; sets APP_PID, WID.
start_app() {
    launch_app "$@"
    poll window_mapped || fail "no window after 30 s"
    steady window_picture >/dev/null || fail "the window did not show a steady painting within 30 s"
}

# Waits for the program to end and prints its exit status.
wait_app_exit() {
    poll test -e "$E2E_DIR/app.status" || fail "the program did not end within 30 s"
    APP_PID=""
    WID=""
    cat "$E2E_DIR/app.status"
}

px() { echo $(($1 / 15)); }

click_at_twips() {
    timeout 10 xdotool mousemove --sync --window "$WID" "$(px "$1")" "$(px "$2")" click 1 ||
        fail "click at $1, $2 twips did not finish"
    sleep 0.2
}

# Panels and the controls in them: left, top, width, height in twips; a
# control's place is its panel's plus its own.
declare -A PANEL=([Frame1]="9630 150" [Frame2]="9630 3090" [Frame3]="9660 5730")
declare -A CONTROLES=(
    [DificultadBaja]="Frame1 60 450 1875 315"
    [DificultadMedia]="Frame1 60 870 2235 315"
    [DificultadAlta]="Frame1 60 1320 1875 315"
    [DificultadMuyAlta]="Frame1 30 1770 2145 315"
    [SuDoKuNormal]="Frame2 60 480 1875 315"
    [SuDoKuCruzado]="Frame2 60 930 2205 315"
    [Command1]="Frame2 180 1440 1995 495"
    [Imprimir]="Frame3 210 450 1995 495"
    [Guardar]="Frame3 210 1200 1995 495"
    [Recuperar]="Frame3 240 1980 1995 495"
    [Salir]="Frame3 240 2700 1995 495"
)

# Option buttons are clicked on their round button, push buttons in the middle.
click_control() {
    local fila=${CONTROLES[$1]:?unknown control $1}
    local panel x y w h px0 py0
    read -r panel x y w h <<<"$fila"
    read -r px0 py0 <<<"${PANEL[$panel]}"
    case $1 in
    Dificultad* | SuDoKu*) click_at_twips $((px0 + x + 120)) $((py0 + y + h / 2)) ;;
    *) click_at_twips $((px0 + x + w / 2)) $((py0 + y + h / 2)) ;;
    esac
}

# Every cell in board order (grids A to E, blocks 11 to 33, index 1 to 9),
# one line each: "G Z V I left top row column covered": the left top in
# twips, the place on the 21 x 21 board, and 1 where grid A covers it. The
# program's own geometry writes it (tabla_celdas, named by TABLA_CELDAS).
all_cells() {
    [ -x "${TABLA_CELDAS:-}" ] || fail "TABLA_CELDAS does not name the cell table program"
    "$TABLA_CELDAS"
}

# Sets CELL_X and CELL_Y to the left top of a cell (grid Z V index), in twips.
declare -A LUGAR_CELDA=()
cell_place() {
    if ((${#LUGAR_CELDA[@]} == 0)); then
        local g z v i x y _
        while read -r g z v i x y _; do LUGAR_CELDA["$g $z $v $i"]="$x $y"; done < <(all_cells)
    fi
    read -r CELL_X CELL_Y <<<"${LUGAR_CELDA[$1 $2 $3 $4]}"
}

click_cell() {
    cell_place "$@"
    click_at_twips $((CELL_X + 217)) $((CELL_Y + 217))
}

type_text() {
    timeout 10 xdotool type --delay 40 "$1" || fail "typing $1 did not finish"
    sleep 0.2
}

screenshot() { import -window "$WID" "$1"; }

# Writes one line per cell, "G Z V I ink", in board order (grids A to E,
# blocks 11 to 33, index 1 to 9), where ink is the number of dark pixels
# inside the cell's frame as the screen shows it. Where grid A is shown it
# covers the shared blocks, so those outer cells read A's ink.
read_board() {
    local png="$E2E_DIR/board.png"
    screenshot "$png"
    convert "$png" -colorspace Gray -depth 8 -compress none pgm:- >"$E2E_DIR/board.pgm"
    [ -f "$E2E_DIR/cells.txt" ] || all_cells >"$E2E_DIR/cells.txt"
    awk '
        NR == FNR { celda[++celdas] = $0; next }
        { for (i = 1; i <= NF; i++) v[n++] = $i }
        END {
            w = v[1]; p = 4 # after "P2 w h max"
            for (c = 1; c <= celdas; c++) {
                split(celda[c], f, " ")
                x = int(f[5] / 15); y = int(f[6] / 15)
                ink = 0
                for (yy = y + 5; yy < y + 24; yy++) for (xx = x + 5; xx < x + 24; xx++)
                    if (v[p + yy * w + xx] < 110) ink++
                print f[1], f[2], f[3], f[4], ink
            }
        }' "$E2E_DIR/cells.txt" "$E2E_DIR/board.pgm" >"$1"
}

# Number of cells with ink in grid $2 of board file $1, optionally leaving
# out one block ($3 = "Z V").
inked_cells() {
    awk -v g="$2" -v fuera="${3:-}" '
        $1 == g && ($2 " " $3) != fuera && $5 > 0 { n++ } END { print n + 0 }' "$1"
}

ink_of() { # board file, grid, Z, V, index
    awk -v c="$2 $3 $4 $5" '($1 " " $2 " " $3 " " $4) == c { print $5 }' "$1"
}

# Waits until `$@` succeeds on a fresh read of the board in $E2E_DIR/now.txt.
wait_board() { poll board_holds "$@"; }
board_holds() {
    read_board "$E2E_DIR/now.txt"
    "$@"
}

# Reads the board into $1 once two reads in a row agree.
read_steady_board() {
    steady board_lines >"$1" || fail "the board did not settle within 30 s"
}
board_lines() {
    read_board "$E2E_DIR/steady.txt"
    cat "$E2E_DIR/steady.txt"
}

# Prints the id of a shown window of the program whose title is exactly $1;
# nothing when there is none. --all: every condition must hold, not any one.
find_dialog() {
    xdotool search --all --onlyvisible --pid "$APP_PID" --name "^$1\$" 2>/dev/null | head -n1 || true
}

# Waits up to $2 tenths of a second (default 300) for find_dialog $1.
wait_dialog() {
    local i id
    for i in $(seq "${2:-300}"); do
        id=$(find_dialog "$1")
        [ -n "$id" ] && echo "$id" && return 0
        sleep 0.1
    done
    return 1
}
