#!/usr/bin/env bash
# The real window started with a puzzle file: a Samurai shows its clues as
# clues (the saved state file holds each with mark 1, and nothing else), a
# file of four grids opens in "Normal", a lone 9 x 9 gets a message and an
# empty board; the saved board is not touched by any of them.
# Usage: abrir.sh path/to/sudoku-velta path/to/fixtures
source "$(dirname "$0")/lib.sh"
SUDOKU=$(realpath "$1")
PUZLES=$(realpath "$2")
FICHERO="$E2E_DIR/SuDoKu.QDT"

# The state file a board with these five lines of 81 (B, C, A, D, E) as
# its clues is saved as: "text mark" per cell, grids A to E, each in blocks
# 11 to 33 and indices 1 to 9. A Samurai's outer cells under grid A hold
# A's clue; four grids leave grid A empty.
estado_esperado() { # file first-line-of-the-puzzle samurai|cuatro
    sed -n "$2,$(($2 + 4))p" "$1" | awk -v clase="$3" '
        { linea[NR] = $0 }
        END {
            if (clase == "samurai") { g["B"] = 1; g["C"] = 2; g["A"] = 3; g["D"] = 4; g["E"] = 5 }
            else { g["B"] = 1; g["C"] = 2; g["D"] = 3; g["E"] = 4 }
            split("A B C D E", letras, " ")
            for (r = 1; r <= 5; r++)
                for (z = 1; z <= 3; z++) for (v = 1; v <= 3; v++) for (i = 1; i <= 9; i++) {
                    fila = 3 * (z - 1) + int((i - 1) / 3); col = 3 * (v - 1) + (i - 1) % 3
                    d = "."
                    if (letras[r] in g) d = substr(linea[g[letras[r]]], fila * 9 + col + 1, 1)
                    print (d == "." ? "" : d); print (d == "." ? 0 : 1)
                }
        }'
}

guardar_y_comparar() { # expected state
    rm -f "$FICHERO"
    click_control Guardar
    poll test -s "$FICHERO" || fail "Guardar Estado wrote no file"
    tr -d '\r' <"$FICHERO" >"$E2E_DIR/guardado.txt"
    cmp -s "$1" "$E2E_DIR/guardado.txt" ||
        fail "saved otherwise: $(diff "$1" "$E2E_DIR/guardado.txt" | head -6 | xargs)"
}

start_x

# A Samurai: the first puzzle of the file, its clues inked in grid A.
printf 'guardado\r\n' >"$FICHERO"
estado_esperado "$PUZLES/samurai-lineas.txt" 4 samurai >"$E2E_DIR/samurai.txt"
pistas_a=$(sed -n 6p "$PUZLES/samurai-lineas.txt" | tr -d '.\n' | wc -c)
start_app "$SUDOKU" "$PUZLES/samurai-lineas.txt"
con_pistas_a() { [ "$(inked_cells "$E2E_DIR/now.txt" A)" = "$pistas_a" ]; }
wait_board con_pistas_a || fail "grid A does not show its $pistas_a clues"
[ "$(cat "$FICHERO")" = $'guardado\r' ] || fail "opening a puzzle touched the saved board"
guardar_y_comparar "$E2E_DIR/samurai.txt"
# Clues take no typing: a click on one and a key leave it as it was.
read -r _ z v i _ < <(awk '$1 == "A" && $5 > 0' "$E2E_DIR/now.txt")
click_cell A "$z" "$v" "$i"
type_text 5
guardar_y_comparar "$E2E_DIR/samurai.txt"
click_control Salir
[ "$(wait_app_exit)" = 0 ] || fail "SALIR failed"

# Four grids: "Normal", grid B's corner block in view with its clues.
estado_esperado "$PUZLES/cuatro-rejillas.txt" 2 cuatro >"$E2E_DIR/cuatro.txt"
pistas_b=$(sed -n 2p "$PUZLES/cuatro-rejillas.txt" | tr -d '.\n' | wc -c)
start_app "$SUDOKU" "$PUZLES/cuatro-rejillas.txt"
con_pistas_b() { [ "$(inked_cells "$E2E_DIR/now.txt" B)" = "$pistas_b" ]; }
wait_board con_pistas_b || fail "grid B does not show its $pistas_b clues in view"
[ "$(awk '$1 == "A" && $2 == 2 && $3 == 2 && $5 > 0' "$E2E_DIR/now.txt" | wc -l)" = 0 ] ||
    fail "grid A's middle shows in a four-grid puzzle"
guardar_y_comparar "$E2E_DIR/cuatro.txt"
click_control Salir
[ "$(wait_app_exit)" = 0 ] || fail "SALIR failed"

# A lone 9 x 9: a message, and the board as at a normal start.
printf 'guardado\r\n' >"$FICHERO"
start_app "$SUDOKU" "$PUZLES/rejilla.sdk"
aviso=$(wait_dialog "Abrir SuDoKu") || fail "no message for a lone 9 x 9"
timeout 10 xdotool key --window "$aviso" Return || true
poll test -z "$(find_dialog "Abrir SuDoKu")" || fail "the message did not close"
[ "$(cat "$FICHERO")" = $'guardado\r' ] || fail "a lone 9 x 9 touched the saved board"
# Empty, as saved (a caret may blink in a cell on the screen).
for _ in $(seq 405); do printf '\n0\n'; done >"$E2E_DIR/vacio.txt"
guardar_y_comparar "$E2E_DIR/vacio.txt"
click_control Salir
[ "$(wait_app_exit)" = 0 ] || fail "SALIR failed"
echo "PASS"
