#!/usr/bin/env bash
# "--resolver --pasos" through the real program: on easy puzzles (a
# published Samurai and a published 9 x 9) only singles are listed, and
# replaying the listed steps in order fills the grid to the printed
# solution; where not even trials go on, a search places one digit at a
# time; diabólico puzzles trials finish (9 x 9s of the fixtures, thirty
# Samurai of a seeded book) are explained without search, every step true.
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
run --resolver samurai.txt --pasos --formato lineas | grep -v '^# paso \|^# celdas: ' | cmp -s - solo.txt ||
    fail "the steps changed the solution printed"

# The notation is explained on the first line, a caption.
head -1 pasos.txt | grep -q '^# celdas: «B f3c5» es la rejilla B, fila 3, columna 5' ||
    fail "no notation line first: $(head -1 pasos.txt)"
# Also when the first puzzle has no steps to give (two solutions): once,
# before the first puzzle that has them, on every thread count.
{ printf '%081d\n' 0 | tr 0 .; cat euler.txt; } >dosuno.txt
for hilos in 1 4; do
    run --resolver dosuno.txt --pasos --hilos "$hilos" >pasos.txt 2>err.txt || true
    [ "$(grep -c '^# celdas: «B f3c5»' pasos.txt)" = 1 ] &&
        head -1 pasos.txt | grep -q '^# celdas: «B f3c5»' ||
        fail "--hilos $hilos: the notation line when the first puzzle has no steps: $(head -2 pasos.txt)"
done

# A 9 x 9 not even trials finish: each search step places one digit, the
# techniques go on after it, and the replay still ends at the solution.
run --resolver dificil.txt --pasos >pasos.txt 2>err.txt || fail "hard 9 x 9: $(cat err.txt)"
grep -q '^# paso [0-9]* · sin técnica conocida: búsqueda · .* · coloca [1-9] en f[1-9]c[1-9]$' pasos.txt ||
    fail "no search step: $(grep '^# paso ' pasos.txt | head -3)"
if grep '^# paso [0-9]* · sin técnica conocida: búsqueda' pasos.txt | grep -q '; coloca\|quita'; then
    fail "a search step does more than place one digit"
fi
grep '^# paso ' pasos.txt | tail -1 | grep -qv 'búsqueda' || fail "the techniques do not finish after a search"
python3 "$REPASAR" dificil.txt pasos.txt || fail "hard 9 x 9: the steps do not replay"

# The diabólico 9 x 9s trials finish: no search, and every step true.
for linea in 7 9 10 12; do
    sed -n ${linea}p "$PUZLES/una-linea-9x9.txt" >diabolico.txt
    run --comprobar diabolico.txt | grep -q ': una solución · diabólico · [0-9],[0-9] · técnica más difícil: prueba' ||
        fail "9 x 9 of line $linea: not a diabólico rated by trials: $(run --comprobar diabolico.txt)"
    run --resolver diabolico.txt --pasos >pasos.txt 2>err.txt || fail "9 x 9 of line $linea: $(cat err.txt)"
    ! grep -q '^# paso [0-9]* · sin técnica conocida' pasos.txt || fail "9 x 9 of line $linea: a search step"
    python3 "$REPASAR" diabolico.txt pasos.txt >/dev/null || fail "9 x 9 of line $linea: the steps do not replay"
done

# Thirty diabólico Samurai of a seeded book: trials finish each without
# search, and each puzzle's steps replay to its solution.
run --texto libro.txt --nivel diabolico --semilla 31 --cantidad 30 --formato lineas 2>err.txt ||
    fail "diabólico book: $(cat err.txt)"
run --resolver libro.txt --pasos --formato lineas >pasos.txt 2>err.txt || fail "diabólico book: $(cat err.txt)"
! grep -q '^# paso [0-9]* · sin técnica conocida' pasos.txt || fail "diabólico book: a search step"
[ "$(grep -c '^# Sudoku ' pasos.txt)" = 30 ] || fail "diabólico book: not 30 solutions"
[ "$(grep -c '^# paso [0-9]* · prueba · ' pasos.txt)" -ge 30 ] || fail "diabólico book: too few trials"
python3 "$REPASAR" libro.txt pasos.txt >/dev/null || fail "diabólico book: the steps do not replay"
echo "PASS"
