#!/usr/bin/env bash
# "--unica" reaches the window: started without it, a creation saves exactly
# 29 clues in each grid; started with it, the difficulty chosen is the
# puzzle's level, read back from the saved file by the engine's grader and
# by the tests' small rater (nivel_guardado): Muy Alta needs colouring or
# chains, Baja singles only. Clicks on Crear while one is being made add
# nothing. The saved file is the ordinary state file either way.
# Usage: unica.sh path/to/sudoku
source "$(dirname "$0")/lib.sh"
SUDOKU=$(realpath "$1")
FICHERO="$E2E_DIR/SuDoKu.QDT"
[ -x "${NIVEL_GUARDADO:-}" ] || fail "NIVEL_GUARDADO does not name the grading program"

# Clue marks per grid in the saved file, "A B C D E" order: 162 lines a grid,
# text and mark for each cell.
pistas_por_rejilla() {
    tr -d '\r' <"$FICHERO" | awk '
        NR % 2 == 0 && $0 == "1" { n[int((NR - 1) / 162)]++ }
        END { print n[0] + 0, n[1] + 0, n[2] + 0, n[3] + 0, n[4] + 0 }'
}

# crear_y_guardar DIFFICULTY CLICKS [options]: the difficulty chosen, Crear
# clicked CLICKS times in a row, the puzzle saved and the program left.
crear_y_guardar() {
    local dificultad=$1 veces=$2
    shift 2
    rm -f "$FICHERO"
    start_app "$SUDOKU" "$@"
    click_control "$dificultad"
    click_control Command1
    # The pointer stays on the button: the further clicks right after.
    if [ "$veces" -gt 1 ]; then
        timeout 10 xdotool click --repeat $((veces - 1)) --delay 30 1 || fail "the clicks did not finish"
    fi
    # Every block of grid A holds a clue.
    tiene_pistas_A() { [ "$(inked_cells "$E2E_DIR/now.txt" A)" -ge 9 ]; }
    wait_board tiene_pistas_A || fail "no puzzle after Crear SUDOKU"
    click_control Guardar
    poll test -e "$FICHERO" || fail "Guardar Estado wrote no file"
    [ "$(tr -cd '\n' <"$FICHERO" | wc -c)" = 810 ] || fail "the file does not have 810 lines"
    click_control Salir
    [ "$(wait_app_exit)" = 0 ] || fail "SALIR failed"
    WID="" # gone: nothing to take a picture of on a later failure
    [ ! -s "$E2E_DIR/app.log" ] || fail "the program said: $(cat "$E2E_DIR/app.log")"
}

start_x

crear_y_guardar DificultadMedia 1
read -r -a sin <<<"$(pistas_por_rejilla)"
[ "${sin[*]}" = "29 29 29 29 29" ] || fail "without --unica: clues per grid ${sin[*]}"

# difficulty|clicks on Crear|what both graders say of the saved puzzle
while IFS='|' read -r dificultad veces esperado; do
    crear_y_guardar "$dificultad" "$veces" --unica
    nota=$("$NIVEL_GUARDADO" "$FICHERO") || fail "$dificultad: the saved file is not a board"
    [ "$nota" = "$esperado" ] || fail "$dificultad with --unica: '$nota', expected '$esperado'"
    echo "PASS: $dificultad: $nota; clues per grid $(pistas_por_rejilla)"
done <<'TABLA'
DificultadMuyAlta|3|soluciones=1 nivel=experto cadenas=1 sencillo=mas-que-eso
DificultadBaja|1|soluciones=1 nivel=facil cadenas=0 sencillo=solitarios
TABLA
