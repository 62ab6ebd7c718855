#!/usr/bin/env bash
# Puzzles brought as text, through the real program and without a display:
# the published fixtures checked, solved (to the published solutions) and
# round-tripped through both written forms; a clue removed so that two
# solutions exist; a clash in a shared block; the sparse clue sets; the
# book's own text read back; standard input; and a table of bad input, each
# with its status, its message and no output file (an earlier one left as
# it was).
# Usage: puzles.sh path/to/sudoku-velta path/to/fixtures
set -euo pipefail
SUDOKU=$(realpath "$1")
PUZLES=$(realpath "$2")
source "$(dirname "$0")/sin_pantalla.sh" puzles
# Runs the program, keeping stdout in out.txt and stderr in err.txt; prints the status.
estado() {
    set +e
    run "$@" >out.txt 2>err.txt
    local s=$?
    set -e
    echo "$s"
}
# Lines of 81 with no empty cell: the solution groups of a file.
llenas() { tr -d '\r' <"$1" | grep -E '^[1-9]{81}$' || true; }

# Each fixture: every puzzle has one solution (status 0), one line each.
while read -r fichero puzles; do
    [ "$(estado --comprobar "$PUZLES/$fichero")" = 0 ] ||
        fail "$fichero: status $? $(cat out.txt err.txt)"
    [ "$(grep -c ': una solución · ' out.txt)" = "$puzles" ] ||
        fail "$fichero: expected $puzles puzzles with one solution: $(cat out.txt)"
    [ ! -s err.txt ] || fail "$fichero: stderr: $(cat err.txt)"
done <<'TABLA'
samurai-lineas.txt 3
samurai-marco.txt 3
samurai-x.txt 1
una-linea-9x9.txt 12
rejilla.sdk 1
cuatro-rejillas.txt 1
TABLA
# The published solutions given after each Samurai are the program's own.
estado --comprobar "$PUZLES/samurai-lineas.txt" >/dev/null
[ "$(grep -c 'la solución dada es la suya$' out.txt)" = 3 ] || fail "given solutions: $(cat out.txt)"
grep -q '^Sudoku 3 (Samurai, línea 30): una solución · fácil · 1,5 · técnica más difícil: solitario oculto en línea' out.txt ||
    fail "the easy Samurai's line: $(cat out.txt)"

# Solved: the frame's puzzles solve to the solutions published with the
# same puzzles as lines of 81.
llenas "$PUZLES/samurai-lineas.txt" >publicadas.txt
[ "$(wc -l <publicadas.txt)" = 15 ] || fail "the fixture holds $(wc -l <publicadas.txt) solution lines"
for fichero in samurai-lineas.txt samurai-marco.txt; do
    [ "$(estado --resolver "$PUZLES/$fichero" --formato lineas)" = 0 ] || fail "solving $fichero: $(cat err.txt)"
    llenas out.txt >resueltas.txt
    cmp -s publicadas.txt resueltas.txt || fail "$fichero solved otherwise: $(diff publicadas.txt resueltas.txt | head -4)"
done
# In the form read: a frame gives frames, nine rows give nine rows.
[ "$(estado --resolver "$PUZLES/samurai-marco.txt")" = 0 ] || fail "solving the frames"
[ "$(grep -cE '^[1-9]{9}   [1-9]{9}$' out.txt)" = 36 ] || fail "not solved as frames: $(head -30 out.txt)"
[ "$(estado --resolver "$PUZLES/rejilla.sdk")" = 0 ] || fail "solving the .sdk"
[ "$(grep -cE '^[1-9]{9}$' out.txt)" = 9 ] && grep -q '^#A Project Euler$' out.txt ||
    fail "not solved as nine rows with its captions: $(cat out.txt)"
# Each lone grid's printed solution is the one its puzzle has.
[ "$(estado --resolver "$PUZLES/una-linea-9x9.txt")" = 0 ] || fail "solving the lone grids"
grep -E '^[.1-9]{81}$' "$PUZLES/una-linea-9x9.txt" >acertijos.txt
llenas out.txt >soluciones.txt
[ "$(wc -l <soluciones.txt)" = 12 ] || fail "12 lone grids, $(wc -l <soluciones.txt) solutions"
paste -d '\n' acertijos.txt /dev/null soluciones.txt /dev/null >con-solucion.txt
[ "$(estado --comprobar con-solucion.txt)" = 0 ] &&
    [ "$(grep -c 'la solución dada es la suya$' out.txt)" = 12 ] ||
    fail "a printed lone solution is not the puzzle's: $(cat out.txt err.txt)"

# Round trip: read, write in each form, read again: the same puzzles (and
# now their solutions), as lines of 81 written straight from the fixture.
for fichero in samurai-lineas.txt samurai-marco.txt samurai-x.txt una-linea-9x9.txt rejilla.sdk cuatro-rejillas.txt; do
    run --comprobar "$PUZLES/$fichero" --formato lineas --texto directo.txt >/dev/null ||
        fail "$fichero as lines: $?"
    for forma in marco lineas; do
        run --comprobar "$PUZLES/$fichero" --formato "$forma" --texto ida.txt >/dev/null ||
            fail "$fichero as $forma: $?"
        run --comprobar ida.txt --formato lineas --texto vuelta.txt >/dev/null ||
            fail "$fichero read back from $forma: $? $(cat ida.txt)"
        cmp -s directo.txt vuelta.txt ||
            fail "$fichero through $forma: $(diff directo.txt vuelta.txt | head -6)"
    done
done
# The frame is the board's: 21 rows of 21 places, caption first.
run --comprobar "$PUZLES/samurai-lineas.txt" --formato marco --texto marco.txt >/dev/null
[ "$(awk 'NR >= 3 && NR <= 23 && length($0) == 21' marco.txt | wc -l)" = 21 ] ||
    fail "the frame's rows: $(sed -n 1,24p marco.txt)"

# One clue removed: two solutions, status 3, the cell and its two digits.
[ "$(estado --comprobar "$PUZLES/dos-soluciones.txt")" = 3 ] || fail "two solutions: status $(cat err.txt)"
grep -q '^Sudoku 1 (Samurai, línea 2): varias soluciones: en rejilla [A-E], bloque [1-3] [1-3], celda [1-9] cabe un [1-9] y también un [1-9]$' out.txt &&
    grep -q '^Sudoku 2 (una rejilla, línea 9): varias soluciones: en bloque [1-3] [1-3], celda [1-9] cabe un' out.txt ||
    fail "two solutions: $(cat out.txt)"
# Solving says so on standard error, and writes no solution.
[ "$(estado --resolver "$PUZLES/dos-soluciones.txt" --texto r.txt)" = 3 ] || fail "solving two solutions"
grep -q 'varias soluciones' err.txt || fail "solving two solutions: $(cat err.txt)"
[ ! -s r.txt ] || fail "solutions written for puzzles without one: $(cat r.txt)"
rm -f r.txt

# A clash through the block grid A shares with B: both clues named.
[ "$(estado --comprobar "$PUZLES/choque-compartido.txt")" = 3 ] || fail "clash: status"
grep -qF 'sin solución: las pistas de rejilla B, bloque 3 2, celda 6 y de rejilla A, bloque 1 1, celda 5 son las dos un 4 en la misma fila de la rejilla B' out.txt ||
    fail "clash: $(cat out.txt)"

# The sparse clue sets that once took minutes to count: many solutions each.
[ "$(estado --comprobar "$PUZLES/escasos.txt")" = 3 ] || fail "sparse sets: status $(cat err.txt)"
[ "$(grep -c ': varias soluciones: en ' out.txt)" = 5 ] || fail "sparse sets: $(cat out.txt)"

# Standard input, from a pipe.
estado --comprobar - <"$PUZLES/rejilla.sdk" >/dev/null
grep -q '^Sudoku 1 (una rejilla, línea 3): una solución' out.txt || fail "stdin: $(cat out.txt err.txt)"
# A line past the bound is wrong at its line, however long; it is not kept.
[ "$(head -c 2000000 /dev/zero | tr '\0' '.' | { estado --comprobar -; })" = 2 ] &&
    grep -q '^sudoku-velta: la entrada estándar, línea 1: la línea tiene 2000000 caracteres' err.txt ||
    fail "a large standard input: $(cat err.txt)"

# The book's own text read back, in both forms, with its solutions.
for forma in marco lineas; do
    for tipo in "" --normal; do
        # shellcheck disable=SC2086 # an empty option is no option
        run --texto libro.txt --formato "$forma" --nivel facil --cantidad 2 --semilla 7 --soluciones $tipo 2>err.txt ||
            fail "book text as $forma: $(cat err.txt)"
        [ "$(estado --comprobar libro.txt)" = 0 ] &&
            [ "$(grep -c 'fácil · .* · la solución dada es la suya$' out.txt)" = 2 ] ||
            fail "the book's text as $forma $tipo reads otherwise: $(cat out.txt err.txt)"
    done
done

# Bad input: what is read | status | part of the message. Every run asks
# for a text file too; none may appear, and an earlier one stays.
mkfifo tuberia
mkdir carpeta
head -c 1048577 /dev/zero | tr '\0' '.' >grande.txt
{ printf '#'; head -c 1000 /dev/zero | tr '\0' 'x'; printf '\n'; } >larga.txt
printf '# uno\n# dos\n# \xe9\n' >latin1.txt
printf '..3.2.6..9..3.5..1..18.64....81.29..7..a....8..67.82....26.95..8..2.3..9..5.1.3..\n' >letra.txt
printf '..3.2.6..\n9..3.5..1\n' >filas.txt
# Grid B's copy of a clue of the block it shares with A, changed from 8 to 9.
sed -n 4,8p "$PUZLES/samurai-lineas.txt" | sed '1s/^\(.\{69\}\)8/\19/' >distintas.txt
while IFS='|' read -r fichero codigo mensaje; do
    printf 'anterior\n' >salida.txt
    [ "$(timeout 20 bash -c 'env -u DISPLAY "$0" --resolver "$1" --texto salida.txt >out.txt 2>err.txt; echo $?' "$SUDOKU" "$fichero")" = "$codigo" ] ||
        fail "$fichero: expected status $codigo: $(cat err.txt)"
    grep -qF -- "$mensaje" err.txt || fail "$fichero: '$(cat err.txt)' lacks '$mensaje'"
    [ "$(wc -l <err.txt)" = 1 ] || fail "$fichero: more than one line: $(cat err.txt)"
    [ "$(cat salida.txt)" = anterior ] || fail "$fichero: the earlier text changed"
    [ -z "$(find . -name '.salida.txt*')" ] || fail "$fichero: a temporary file is left"
done <<'TABLA'
no-existe.txt|1|no-existe.txt»: no existe.
tuberia|1|no es un fichero normal, sino una tubería con nombre
/dev/zero|1|no es un fichero normal, sino un dispositivo
carpeta|1|en su lugar hay una carpeta
grande.txt|2|grande.txt», línea 1: la línea tiene 1048577 caracteres
larga.txt|2|larga.txt», línea 1: la línea tiene 1001 caracteres
latin1.txt|2|latin1.txt», línea 3: no es texto UTF-8
letra.txt|2|línea 1: «a» en la columna 40 no es una cifra del 1 al 9
filas.txt|2|filas.txt», línea 2: una rejilla de filas de 9 tiene 9 filas, y esta tiene 2
distintas.txt|2|distintas.txt», línea 1: la rejilla B tiene un 9 en rejilla B, bloque 3 3, celda 4, y la rejilla A (línea 3) un 8
TABLA
# An output that cannot be written: status 1, told before any puzzle is read.
[ "$(estado --resolver "$PUZLES/samurai-lineas.txt" --texto falta/r.txt)" = 1 ] &&
    grep -q '^sudoku-velta: no se puede escribir «.*/falta/r.txt»: una de las carpetas de la ruta no existe.$' err.txt ||
    fail "an unwritable output: $(cat err.txt)"
[ ! -s out.txt ] || fail "an unwritable output still printed: $(head -3 out.txt)"
# "-" is standard output: through a pipe, and appended with >>; no file
# named "-" appears.
run --resolver "$PUZLES/una-linea-9x9.txt" --texto - | grep "^483921657967345821" >/dev/null ||
    fail "--texto - did not reach the pipe"
echo "# antes" >coleccion.txt
run --resolver "$PUZLES/una-linea-9x9.txt" --texto - >>coleccion.txt
[ "$(head -1 coleccion.txt)" = "# antes" ] && grep -q '^483921657967345821' coleccion.txt ||
    fail "--texto - >> did not append: $(head -3 coleccion.txt)"
[ ! -e ./- ] || fail "--texto - wrote a file named -"
echo "PASS"
