#!/usr/bin/env bash
# "--resolver --pasos" through the real program: on easy puzzles (a
# published Samurai and a published 9 x 9) only singles are listed, and
# replaying the listed steps in order fills the grid to the printed
# solution; on a puzzle beyond every technique the last step is the search,
# and the replay still ends at the solution.
# Usage: pasos.sh path/to/sudoku-velta path/to/fixtures
set -euo pipefail
SUDOKU=$(realpath "$1")
PUZLES=$(realpath "$2")
REPASAR="$(dirname "$(realpath "$0")")/repasar_pasos.py"
source "$(dirname "$0")/sin_pantalla.sh" pasos

# The published easy Samurai (its caption and five lines) and the first 9 x 9.
sed -n 29,34p "$PUZLES/samurai-lineas.txt" >samurai.txt
sed -n 2p "$PUZLES/una-linea-9x9.txt" >euler.txt
sed -n 3p "$PUZLES/una-linea-9x9.txt" >dificil.txt
for puzle in samurai.txt euler.txt; do
    run --comprobar "$puzle" >nota.txt || fail "$puzle: $(cat nota.txt)"
    grep -q ': una solución · fácil · ' nota.txt || fail "$puzle is not easy: $(cat nota.txt)"
    run --resolver "$puzle" --pasos --formato lineas >pasos.txt 2>err.txt || fail "$puzle: $(cat err.txt)"
    python3 "$REPASAR" "$puzle" pasos.txt "solitario oculto en bloque" "solitario oculto en línea" \
        "solitario desnudo" || fail "$puzle: the steps do not replay: $(head -5 pasos.txt)"
done
# Without --pasos the same solution, and no step.
run --resolver samurai.txt --formato lineas >solo.txt
run --resolver samurai.txt --pasos --formato lineas | grep -v '^# paso ' | cmp -s - solo.txt ||
    fail "the steps changed the solution printed"

run --resolver dificil.txt --pasos >pasos.txt 2>err.txt || fail "hard 9 x 9: $(cat err.txt)"
grep '^# paso ' pasos.txt | tail -1 | grep -q '^# paso [0-9]* · sin técnica conocida: búsqueda · coloca ' ||
    fail "no search step last: $(grep '^# paso ' pasos.txt | tail -2)"
python3 "$REPASAR" dificil.txt pasos.txt || fail "hard 9 x 9: the steps do not replay"
echo "PASS"
