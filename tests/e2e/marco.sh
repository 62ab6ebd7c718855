#!/usr/bin/env bash
# The window as a window manager sees it. Its frame is known only once the
# window is mapped: the whole frame, title bar included, then lies on the
# screen and is centred on it. At 96 dpi on a screen that holds it, the
# client area is the full 804 x 620 pixels; where the screen's free area is
# smaller (in pixels, or through Qt's scaling), the window is drawn smaller,
# and its cells and buttons still take the clicks and keys meant for them:
# two digits typed (the second after an arrow key) reach the state file that
# Guardar Estado writes at their cells' lines, and SALIR ends the program.
# Its WM_CLASS is the one the desktop entry names, for docks to match the
# window to its launcher.
# Usage: marco.sh path/to/sudoku-velta [WIDTHxHEIGHT [QT_SCALE_FACTOR]]
source "$(dirname "$0")/lib.sh"
SUDOKU=$(realpath "$1")
PANTALLA=${2:-1280x1024}
ESCALA=${3:-1}
SCREEN_W=${PANTALLA%x*}
SCREEN_H=${PANTALLA#*x}
ENTRADA="$(dirname "$0")/../../src/app/es.velta.SudokuVelta.desktop"
FICHERO="$E2E_DIR/SuDoKu.QDT"

start_x
start_wm
QT_SCALE_FACTOR=$ESCALA start_app "$SUDOKU"

# The client area at full size, in the screen's pixels.
ANCHO=$((804 * ESCALA))
ALTO=$((620 * ESCALA))
cabe_entero() { [ "$ANCHO" -lt "$SCREEN_W" ] && [ "$((ALTO + 40 * ESCALA))" -lt "$SCREEN_H" ]; }
colocado() {
    read -r x y w h < <(frame_extent)
    # Framed (the window manager has reparented it), on the screen, centred
    # (in half pixels; Qt places a scaled window on whole pixels of its own).
    [ "$w" -gt "$(cliente Width)" ] && [ "$h" -gt "$(cliente Height)" ] || return 1
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ "$((x + w))" -le "$SCREEN_W" ] &&
        [ "$((y + h))" -le "$SCREEN_H" ] || return 1
    local dx=$((2 * x + w - SCREEN_W)) dy=$((2 * y + h - SCREEN_H))
    [ "${dx#-}" -le "$ESCALA" ] && [ "${dy#-}" -le "$ESCALA" ]
}
cliente() { xwininfo -id "$WID" | awk -F: -v c="$1" '$1 ~ c { print $2 + 0 }'; }
poll colocado || fail "frame at $(frame_extent) on ${SCREEN_W} x ${SCREEN_H}, scale $ESCALA"
MARCO=$(frame_extent)
if cabe_entero; then
    [ "$(cliente Width)" = "$ANCHO" ] && [ "$(cliente Height)" = "$ALTO" ] ||
        fail "the client area is $(cliente Width) x $(cliente Height) on a screen that holds $ANCHO x $ALTO"
else
    [ "$(cliente Width)" -lt "$ANCHO" ] || fail "the window was not made smaller"
fi
[ -z "${E2E_CAPTURA:-}" ] || import -window root "$E2E_CAPTURA"

# WM_CLASS(STRING) = "instance", "class": the class is what the entry names
# in StartupWMClass (or the desktop id itself).
clase=$(xprop -id "$WID" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = ".*", "\(.*\)"$/\1/p')
nombrada=$(sed -n 's/^StartupWMClass=//p' "$ENTRADA")
[ -n "$clase" ] || fail "no WM_CLASS: $(xprop -id "$WID" WM_CLASS)"
[ "$clase" = "$nombrada" ] || [ "$clase" = "$(basename "$ENTRADA" .desktop)" ] ||
    fail "WM_CLASS class '$clase', but the desktop entry names '${nombrada:-nothing}'"

# The window's own layout at its width (in pixels before Qt's scaling).
ancho=$(($(cliente Width) / ESCALA))
[ -x "${TABLA_CELDAS:-}" ] || fail "TABLA_CELDAS does not name the cell table program"
"$TABLA_CELDAS" "$ancho" >"$E2E_DIR/disposicion.txt" || fail "no layout is $ancho pixels wide"
read -r _ FACTOR <"$E2E_DIR/disposicion.txt"
# A click at a place of the window given in its pixels before Qt's scaling.
pulsar() {
    timeout 10 xdotool mousemove --sync --window "$WID" "$(($1 * ESCALA))" "$(($2 * ESCALA))" \
        click 1 || fail "click at $1, $2 did not finish"
    sleep 0.2
}
pulsar_celda() { # grid Z V index
    local x y lado
    read -r x y lado < <(awk -v c="$*" '($1 " " $2 " " $3 " " $4) == c { print $5, $6, $7 }' \
        "$E2E_DIR/disposicion.txt")
    pulsar $((x + lado / 2)) $((y + lado / 2))
}
pulsar_boton() { # the button's middle, from its place in twips (lib.sh)
    local panel x y w h px0 py0
    read -r panel x y w h <<<"${CONTROLES[$1]}"
    read -r px0 py0 <<<"${PANEL[$panel]}"
    read -r x y < <(awk -v f="$FACTOR" -v x=$((px0 + x)) -v y=$((py0 + y)) -v w="$w" -v h="$h" '
        function p(t) { return int(t / 15 * f + 0.5) }
        BEGIN { print int((p(x) + p(x + w)) / 2), int((p(y) + p(y + h)) / 2) }')
    pulsar "$x" "$y"
}

pulsar_celda B 3 2 4
type_text 3
timeout 10 xdotool key Right || fail "the arrow key did not finish"
type_text 8
pulsar_boton Guardar
poll test -e "$FICHERO" || fail "Guardar Estado wrote no file"
linea() { # grid Z V index -> "text mark"
    local g=$(($(printf '%d' "'$1") - 65))
    local n=$((1 + 2 * (81 * g + 9 * (3 * ($2 - 1) + $3 - 1) + $4 - 1)))
    sed -n "${n}p;$((n + 1))p" "$FICHERO" | tr -d '\r' | paste -sd ' '
}
[ "$(linea B 3 2 4)" = "3 0" ] || fail "the cell clicked, B32(4), saved as '$(linea B 3 2 4)'"
[ "$(linea B 3 2 5)" = "8 0" ] || fail "the cell right of it, B32(5), saved as '$(linea B 3 2 5)'"

pulsar_boton Salir
status=$(wait_app_exit)
[ "$status" = 0 ] || fail "SALIR ended the program with status $status"
echo "PASS: frame at $MARCO on ${SCREEN_W} x ${SCREEN_H}, scale $ESCALA; WM_CLASS $clase"
