#!/usr/bin/env bash
# The real program in a real X server (no window manager): the window, a
# creation, typing into a cell, a press on a clue, the Normal layout, SALIR.
# Usage: ventana.sh path/to/sudoku-velta
source "$(dirname "$0")/lib.sh"
SUDOKU=$(realpath "$1")

start_x
start_app "$SUDOKU"

# The window: caption, client size, centred on the 1280 x 1024 screen.
[ "$(xdotool getwindowname "$WID")" = "SudoKu-VELTA Versión 1.0.0" ] ||
    fail "caption is '$(xdotool getwindowname "$WID")'"
info=$(xwininfo -id "$WID")
geometria() { awk -F: -v k="$1" '$1 ~ k { gsub(/ /, "", $2); print $2 }' <<<"$info"; }
[ "$(geometria 'Width')" = 804 ] && [ "$(geometria 'Height')" = 620 ] ||
    fail "client area is $(geometria 'Width') x $(geometria 'Height')"
[ "$(geometria 'Absolute upper-left X')" = $(((SCREEN_W - 804) / 2)) ] &&
    [ "$(geometria 'Absolute upper-left Y')" = $(((SCREEN_H - 620) / 2)) ] ||
    fail "window at $(geometria 'Absolute upper-left X'), $(geometria 'Absolute upper-left Y')"
# (xprop's output is read whole: grep -q stopping early would break its pipe.)
pistas=$(xprop -id "$WID" WM_NORMAL_HINTS)
grep -q 'minimum size: 804 by 620' <<<"$pistas" && grep -q 'maximum size: 804 by 620' <<<"$pistas" ||
    fail "the window can be resized: $pistas"
# Motif hints: neither the functions nor the decorations offer minimize (0x08,
# 0x20) or maximize (0x10, 0x40).
read -r _ funciones decoraciones _ < <(xprop -id "$WID" _MOTIF_WM_HINTS | cut -d= -f2 | tr -d ,)
[ $((funciones & 0x18)) = 0 ] && [ $((decoraciones & 0x60)) = 0 ] ||
    fail "the window offers minimize or maximize: $(xprop -id "$WID" _MOTIF_WM_HINTS)"
icono=$(xprop -id "$WID" _NET_WM_ICON)
grep -q 'Icon (' <<<"$icono" || fail "the window has no icon"

read_board "$E2E_DIR/empty.txt"
for g in A B C D E; do
    [ "$(inked_cells "$E2E_DIR/empty.txt" $g)" = 0 ] || fail "grid $g is not empty at start"
done

# "Crear SUDOKU" in the Samurai layout at "Media": grid A, on top, shows
# exactly its 29 clues; each outer grid shows its clues outside the block
# that A covers.
click_control Command1
tiene_pistas_A() { [ "$(inked_cells "$E2E_DIR/now.txt" A)" = 29 ]; }
wait_board tiene_pistas_A || fail "grid A shows $(inked_cells "$E2E_DIR/now.txt" A) clues, not 29"
cp "$E2E_DIR/now.txt" "$E2E_DIR/created.txt"
declare -A CUBIERTO=([B]="3 3" [C]="3 1" [D]="1 3" [E]="1 1")
for g in B C D E; do
    n=$(inked_cells "$E2E_DIR/created.txt" $g "${CUBIERTO[$g]}")
    [ "$n" -ge 20 ] && [ "$n" -le 29 ] || fail "grid $g shows $n clues outside grid A"
done

# A click on an open cell and typed keys land in that cell, and nowhere else.
read -r _ z v i _ < <(awk '$1 == "A" && $2 == 2 && $3 == 2 && $5 == 0' "$E2E_DIR/created.txt")
[ -n "${i:-}" ] || fail "block A22 has no open cell"
click_cell A "$z" "$v" "$i"
type_text 5
cambio_solo_abierta() {
    diff <(awk -v c="A $z $v $i" '($1 " " $2 " " $3 " " $4) != c' "$E2E_DIR/created.txt") \
        <(awk -v c="A $z $v $i" '($1 " " $2 " " $3 " " $4) != c' "$E2E_DIR/now.txt") >/dev/null &&
        [ "$(ink_of "$E2E_DIR/now.txt" A "$z" "$v" "$i")" -gt 0 ]
}
wait_board cambio_solo_abierta || fail "typing into A$z$v($i) did not land there alone"
cp "$E2E_DIR/now.txt" "$E2E_DIR/typed.txt"

# A press on a clue drags an outline and takes no focus: the next key still
# goes to the open cell, and the clue keeps its digit.
read -r _ cz cv ci _ < <(awk '$1 == "A" && $5 > 0' "$E2E_DIR/created.txt" | head -n1)
click_cell A "$cz" "$cv" "$ci"
type_text 7
abierta_crece() {
    [ "$(ink_of "$E2E_DIR/now.txt" A "$z" "$v" "$i")" -gt "$(ink_of "$E2E_DIR/typed.txt" A "$z" "$v" "$i")" ]
}
wait_board abierta_crece || fail "after a press on a clue, keys no longer reach A$z$v($i)"
[ "$(ink_of "$E2E_DIR/now.txt" A "$cz" "$cv" "$ci")" = "$(ink_of "$E2E_DIR/created.txt" A "$cz" "$cv" "$ci")" ] ||
    fail "the clue A$cz$cv($ci) changed"

# Normal: the board empties and grid A goes; a creation then shows the four
# outer grids whole, 29 clues each.
click_control SuDoKuNormal
vacio() { [ "$(awk '$5 > 0' "$E2E_DIR/now.txt" | wc -l)" = 0 ]; }
wait_board vacio || fail "the board is not empty after choosing Normal"
click_control Command1
cuatro_de_29() {
    local g
    for g in B C D E; do [ "$(inked_cells "$E2E_DIR/now.txt" $g)" = 29 ] || return 1; done
}
wait_board cuatro_de_29 || fail "Normal creation: $(for g in B C D E; do inked_cells "$E2E_DIR/now.txt" $g; done | xargs)"

# "SALIR" ends the process at once with status 0.
click_control Salir
status=$(wait_app_exit)
[ "$status" = 0 ] || fail "SALIR ended the program with status $status"

echo "PASS: window, creation, typing, clue press, Normal layout, SALIR"
