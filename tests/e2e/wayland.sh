#!/usr/bin/env bash
# Wayland, in a weston compositor that shows itself as a window of the
# test's own X server (x11 backend):
#  - with no platform chosen and both an X server and a Wayland session
#    around, the program opens an X window (XWayland in a real session);
#  - on the Wayland platform, a click on the maximize button that Qt draws
#    in its own title bar leaves the program running, with its window at the
#    same place and size and the board as it was.
# Usage: wayland.sh path/to/sudoku-velta
source "$(dirname "$0")/lib.sh"
SUDOKU=$(realpath "$1")

WESTON_PID=""
SALIDA_W=1024
SALIDA_H=768
stop_weston() {
    if [ -n "$WESTON_PID" ] && kill -0 "$WESTON_PID" 2>/dev/null; then
        kill "$WESTON_PID" 2>/dev/null || true
        wait "$WESTON_PID" 2>/dev/null || true
    fi
}
trap 'status=$?; stop_weston; (exit $status); stop' EXIT

start_x

# A black desktop without a panel, so the window is what is not black.
export XDG_RUNTIME_DIR="$E2E_DIR/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
cat >"$E2E_DIR/weston.ini" <<INI
[core]
idle-time=0
[shell]
background-image=$E2E_DIR/no-image.png
background-color=0xff000000
panel-position=none
locking=false
INI
weston --backend=x11-backend.so --config="$E2E_DIR/weston.ini" --socket=wayland-e2e \
    --width=$SALIDA_W --height=$SALIDA_H >"$E2E_DIR/weston.log" 2>&1 &
WESTON_PID=$!
for i in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/wayland-e2e" ] && break
    kill -0 "$WESTON_PID" 2>/dev/null || fail "weston ended: $(cat "$E2E_DIR/weston.log")"
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/wayland-e2e" ] || fail "weston did not start within 10 s"
export WAYLAND_DISPLAY=wayland-e2e

# 1. No platform chosen, in a Wayland session with an X server: X.
unset QT_QPA_PLATFORM
export XDG_SESSION_TYPE=wayland
start_app "$SUDOKU"
click_control Salir
status=$(wait_app_exit)
[ "$status" = 0 ] || fail "SALIR ended the program with status $status"
WID="" # set again by nothing below: the window is not an X window now
APP_PID=""

# 2. The Wayland platform, chosen by the user.
export QT_QPA_PLATFORM=wayland
SHOT="$E2E_DIR/salida.png"
salida() {
    import -window root -crop "${SALIDA_W}x${SALIDA_H}+0+0" +repage "$SHOT"
}
# Place and size of the window (Qt's title bar and frame included) in the
# compositor's output: "width height left top" of what is not black.
ventana() {
    salida
    convert "$SHOT" -bordercolor black -border 1 -trim -format '%w %h %X %Y' info: |
        awk '{ sub(/^\+/, "", $3); sub(/^\+/, "", $4); print $1, $2, $3 - 1, $4 - 1 }'
}
# Weston draws its pointer on top of everything: it is kept inside the
# window, which always covers the middle of the output.
timeout 10 xdotool mousemove $((SALIDA_W / 2)) $((SALIDA_H / 2)) sleep 0.1
launch_app "$SUDOKU"
# Qt's frame: 3 pixels on the sides and below, a 30-pixel title bar.
ESPERADO="$((804 + 6)) $((620 + 33))"
for i in $(seq 100); do
    read -r W H X Y < <(ventana)
    [ "$W $H" = "$ESPERADO" ] && break
    [ -e "$E2E_DIR/app.status" ] && fail "the program ended at start: $(cat "$E2E_DIR/app.log")"
    sleep 0.1
done
[ "$W $H" = "$ESPERADO" ] || fail "no $ESPERADO window in weston after 10 s (last: $W x $H)"
ANTES="$W $H $X $Y"

# Points of the output in twips of the client area, as click_at_twips does.
click_output() {
    timeout 10 xdotool mousemove "$1" "$2" sleep 0.1 click 1 || fail "click at $1, $2 did not finish"
    sleep 0.2
}
click_client_twips() { click_output $((X + 3 + $1 / 15)) $((Y + 30 + $2 / 15)); }
tablero() {
    salida
    convert "$SHOT" -crop "804x620+$((X + 3))+$((Y + 30))" +repage "$1"
}

# The maximize button: the middle one of three 18-pixel buttons, 8 pixels
# from the right edge and 5 apart, in the middle of the title bar. The
# pointer rests on it for every picture of the board.
MAX_X=$((X + W - 8 - 18 - 5 - 9))
MAX_Y=$((Y + 15))
al_boton() {
    timeout 10 xdotool mousemove $MAX_X $MAX_Y sleep 0.3
}
al_boton
tablero "$E2E_DIR/vacio.png"
# A puzzle on the board ("Crear SUDOKU").
click_client_twips $((9630 + 180 + 1995 / 2)) $((3090 + 1440 + 495 / 2))
al_boton
tablero "$E2E_DIR/antes.png"
nuevos=$(compare -metric AE "$E2E_DIR/vacio.png" "$E2E_DIR/antes.png" null: 2>&1 || true)
[ "$nuevos" != 0 ] || fail "Crear SUDOKU put nothing on the board"
for vez in 1 2; do
    click_output $MAX_X $MAX_Y
    sleep 1.5
    [ -e "$E2E_DIR/app.status" ] &&
        fail "maximize request $vez ended the program: $(cat "$E2E_DIR/app.log")"
    read -r W2 H2 X2 Y2 < <(ventana)
    [ "$W2 $H2 $X2 $Y2" = "$ANTES" ] ||
        fail "after maximize request $vez the window is $W2 $H2 at $X2 $Y2, not $ANTES"
    tablero "$E2E_DIR/despues.png"
    distintos=$(compare -metric AE "$E2E_DIR/antes.png" "$E2E_DIR/despues.png" null: 2>&1 || true)
    [ "$distintos" = 0 ] || {
        cp "$SHOT" "$E2E_DIR/fail.png"
        KEEP_DIR=1
        fail "after maximize request $vez the board changed in $distintos pixels (see $E2E_DIR)"
    }
done

click_client_twips $((9660 + 240 + 1995 / 2)) $((5730 + 2700 + 495 / 2))
status=$(wait_app_exit)
[ "$status" = 0 ] || fail "SALIR ended the program with status $status"
echo "PASS: X preferred; under Wayland two maximize requests left the window and its board as they were"
