#!/usr/bin/env bash
# The player's aids through the real window (--ayudas), with real keys:
# - Ctrl+Z undoes the board's changes in turn, across cells (not only the
#   focused cell's own text), and Ctrl+Y redoes them: read back from the
#   state file Guardar Estado writes;
# - F2 highlights the cells of a step and changes none (the file again);
# - a digit that repeats a clue of its row shows red in both cells, and
#   no longer once deleted;
# - a wrong digit that repeats nothing is not red until F3 checks it;
# - notes typed in notes mode (F4) show small, each digit at its place of
#   the 3x3 pattern, and are saved as the cell's text.
# Usage: ayudas.sh path/to/sudoku-velta
source "$(dirname "$0")/lib.sh"
SUDOKU=$(realpath "$1")
AYUDANTE="$(dirname "$0")/ayudas_tablero.py"
FICHERO="$E2E_DIR/SuDoKu.QDT"
SHOT="$E2E_DIR/shot.png"

guardar() {
    rm -f "$FICHERO"
    # A synced move to where the pointer already is never ends: away first.
    xdotool mousemove --window "$WID" 2 2
    sleep 0.1
    click_control Guardar
    poll test -s "$FICHERO" || fail "Guardar Estado wrote no file"
}
# The saved text of a cell (G Z V I): its line in board order.
texto_guardado() {
    local n
    n=$(all_cells | awk -v c="$1 $2 $3 $4" '($1 " " $2 " " $3 " " $4) == c { print NR; exit }')
    tr -d '\r' <"$FICHERO" | sed -n "$((2 * n - 1))p"
}
tecla() {
    timeout 10 xdotool key --delay 60 "$@" || fail "keys $* did not finish"
    sleep 0.2
}
# "red yellow ink" of the cell at x y twips, in a fresh screenshot.
color_en() {
    screenshot "$SHOT"
    python3 "$AYUDANTE" color "$SHOT" "$1" "$2"
}
# Clicks a cell and empties it (the click may leave the caret before its text).
vaciar() {
    click_cell "$@"
    tecla End BackSpace BackSpace
}
# Each look takes a screenshot and reads it: far slower than a tenth of a
# second, so fewer tries (still a ceiling of a minute or more).
lento() { POLL_TENTHS=60 poll "$@"; }
rojo_en() { read -r r _ _ < <(color_en "$1" "$2") && [ "$r" -gt 20 ]; }
sin_rojo_en() { read -r r _ _ < <(color_en "$1" "$2") && [ "$r" -eq 0 ]; }

start_x
start_app "$SUDOKU" --ayudas
click_control Command1
# Media is a puzzle of level medio: as many clues as it needs, none known
# beforehand, but never an empty grid A.
tiene_pistas() { [ "$(inked_cells "$E2E_DIR/now.txt" A)" -gt 0 ]; }
wait_board tiene_pistas || fail "no puzzle after Crear SUDOKU"
guardar
python3 "$AYUDANTE" celdas "$FICHERO" "$SUDOKU" >"$E2E_DIR/celdas.txt" ||
    fail "the saved puzzle could not be read and solved"
[ "$(wc -l <"$E2E_DIR/celdas.txt")" -ge 4 ] || fail "too few empty cells: $(cat "$E2E_DIR/celdas.txt")"
read -r -a uno < <(sed -n 1p "$E2E_DIR/celdas.txt")
read -r -a dos < <(sed -n 2p "$E2E_DIR/celdas.txt")
read -r -a tres < <(sed -n 3p "$E2E_DIR/celdas.txt")
read -r -a cuatro < <(sed -n 4p "$E2E_DIR/celdas.txt")

# Undo and redo: the solution's digit in one cell, then a note in another;
# two Ctrl+Z from the second cell undo both.
click_cell "${uno[@]:0:4}"
type_text "${uno[6]}"
click_cell "${dos[@]:0:4}"
tecla ctrl+7
guardar
[ "$(texto_guardado "${uno[@]:0:4}")" = "${uno[6]}" ] || fail "the typed digit was not saved"
[ "$(texto_guardado "${dos[@]:0:4}")" = 7 ] || fail "Ctrl+7 did not note a 7"
tecla ctrl+z ctrl+z
guardar
[ "$(texto_guardado "${dos[@]:0:4}")" = "" ] || fail "the first Ctrl+Z left '$(texto_guardado "${dos[@]:0:4}")'"
[ "$(texto_guardado "${uno[@]:0:4}")" = "" ] ||
    fail "the second Ctrl+Z did not undo the other cell's digit: '$(texto_guardado "${uno[@]:0:4}")'"
tecla ctrl+y
guardar
[ "$(texto_guardado "${uno[@]:0:4}")" = "${uno[6]}" ] || fail "Ctrl+Y did not redo the digit"
[ "$(texto_guardado "${dos[@]:0:4}")" = "" ] || fail "one Ctrl+Y redid two changes"
tecla ctrl+shift+z
guardar
[ "$(texto_guardado "${dos[@]:0:4}")" = 7 ] || fail "Ctrl+Shift+Z did not redo the note"
# Both emptied again, so that no later digit clashes with them and the
# hint below is a step (a wrong digit would be pointed out first).
vaciar "${dos[@]:0:4}"
vaciar "${uno[@]:0:4}"
guardar
[ "$(texto_guardado "${uno[@]:0:4}")$(texto_guardado "${dos[@]:0:4}")" = "" ] ||
    fail "the two cells were not emptied"

# A hint: cells highlighted, none changed.
guardar
cp "$FICHERO" "$E2E_DIR/antes.QDT"
tecla F2
amarillas() {
    screenshot "$SHOT"
    [ "$(python3 "$AYUDANTE" amarillas "$SHOT")" -gt 0 ]
}
lento amarillas || fail "F2 highlighted no cell"
guardar
cmp -s "$FICHERO" "$E2E_DIR/antes.QDT" || fail "the hint changed the board"

# A clash with a clue of the same row: both red while it lasts.
x=${tres[4]} y=${tres[5]}
cell_place "${tres[@]:9:4}"
click_cell "${tres[@]:0:4}"
type_text "${tres[8]}"
lento rojo_en "$x" "$y" || fail "the clashing digit is not red: $(color_en "$x" "$y")"
lento rojo_en "$CELL_X" "$CELL_Y" || fail "the clue it clashes with is not red: $(color_en "$CELL_X" "$CELL_Y")"
tecla BackSpace
lento sin_rojo_en "$x" "$y" || fail "the cell stays red once emptied"
lento sin_rojo_en "$CELL_X" "$CELL_Y" || fail "the clue stays red once the clash is gone"

# A wrong digit that clashes with nothing: red only once checked.
x=${cuatro[4]} y=${cuatro[5]}
click_cell "${cuatro[@]:0:4}"
type_text "${cuatro[7]}"
steady color_en "$x" "$y" >/dev/null
sin_rojo_en "$x" "$y" || fail "a wrong digit is red before the check: $(color_en "$x" "$y")"
tecla F3
lento rojo_en "$x" "$y" || fail "F3 did not mark the wrong digit red: $(color_en "$x" "$y")"
tecla BackSpace
lento sin_rojo_en "$x" "$y" || fail "the mark stays once the cell is edited"

# Notes: 1 2 4 5 small at their places, saved as the text.
click_cell "${tres[@]:0:4}"
tecla F4 1 2 4 5 F4
guardar
[ "$(texto_guardado "${tres[@]:0:4}")" = 1245 ] ||
    fail "the notes were saved as '$(texto_guardado "${tres[@]:0:4}")'"
click_cell "${uno[@]:0:4}" # the focus ring away from the notes
x=${tres[4]} y=${tres[5]}
screenshot "$SHOT"
patron=$(python3 "$AYUDANTE" notas "$SHOT" "$x" "$y")
[ "$patron" = 110110000 ] || fail "the notes 1245 show as the pattern $patron"
[ -z "${E2E_CAPTURA:-}" ] || cp "$SHOT" "$E2E_CAPTURA"

click_control Salir
[ "$(wait_app_exit)" = 0 ] || fail "SALIR failed"
echo "PASS"
