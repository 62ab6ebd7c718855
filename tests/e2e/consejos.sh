#!/usr/bin/env bash
# Tooltips, as the user meets them: the pointer rests on "Crear SUDOKU" and
# a tooltip window shows, with text in it, near the pointer; it rests on an
# option of "Dificultad" and the panel's tooltip, two lines high, shows
# over it.
# Usage: consejos.sh path/to/sudoku-velta
source "$(dirname "$0")/lib.sh"
SUDOKU=$(realpath "$1")

start_x
start_wm
start_app "$SUDOKU"

# The program's shown windows other than the board's.
otras_ventanas() {
    xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | grep -vx "$WID" || true
}
# Rests the pointer on a control (left, top, width, height in twips, from
# the client area) and waits for a tooltip; prints "id width height".
consejo_en() {
    local x=$1 y=$2
    timeout 10 xdotool mousemove --sync --window "$WID" "$(px "$x")" "$(px "$y")" ||
        fail "moving the pointer did not finish"
    local id=""
    for _ in $(seq 300); do
        id=$(otras_ventanas | head -n1)
        [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || return 1
    xwininfo -id "$id" | awk -v id="$id" -F: '/Width/ { w = $2 } /Height/ { h = $2 } END { print id, w + 0, h + 0 }'
}
# Whether a window's picture has text in it: over 200 dark pixels.
con_texto() {
    local oscuros
    import -window "$1" "$E2E_DIR/consejo.png" 2>/dev/null || return 1
    oscuros=$(convert "$E2E_DIR/consejo.png" -colorspace Gray -threshold 50% \
        -format '%[fx:int(w*h*(1-mean))]' info:)
    [ "$oscuros" -gt 200 ]
}
sin_otras_ventanas() { [ -z "$(otras_ventanas)" ]; }

# Crear SUDOKU: Frame2 at 9630, 3090; the button at 180, 1440, 1995 x 495.
read -r id ancho alto < <(consejo_en $((9630 + 180 + 997)) $((3090 + 1440 + 247))) ||
    fail "no tooltip on Crear SUDOKU within 30 s"
[ "$ancho" -gt 200 ] || fail "the tooltip on Crear SUDOKU is $ancho pixels wide"
poll con_texto "$id" || fail "the tooltip on Crear SUDOKU shows no text"
import -window root "$E2E_DIR/consejo-crear.png"
UNA_LINEA=$alto
ANCHO_CREAR=$ancho

# Away from the controls, onto the board's blank corner: the tooltip goes.
timeout 10 xdotool mousemove --sync --window "$WID" "$(px 5100)" "$(px 9000)"
poll sin_otras_ventanas || fail "the tooltip stayed after the pointer left"

# The option "Alta" of Frame1 (9630, 150) at 60, 1320, 1875 x 315: its panel's.
read -r id ancho alto < <(consejo_en $((9630 + 60 + 900)) $((150 + 1320 + 157))) ||
    fail "no tooltip on the option Alta within 30 s"
[ "$alto" -gt "$UNA_LINEA" ] || fail "the tooltip over Alta is $alto pixels high, one line is $UNA_LINEA"
poll con_texto "$id" || fail "the tooltip over Alta shows no text"
[ -z "${E2E_CAPTURA:-}" ] || import -window root "$E2E_CAPTURA"
echo "PASS: tooltips on Crear SUDOKU (${ANCHO_CREAR} px wide) and over Alta ($alto px high)"
