#!/usr/bin/env bash
# Checking and solving as filters beside others in a pipeline, through the
# real program and no display, with no runtime folder named (the program
# must make none, whatever the ending):
# - a collection past 10,000 puzzles, with wrong lines among them: every
#   puzzle answered in order, each wrong line told at its line, status 2;
#   the same bytes with one thread and with all;
# - a reader gone: status 1 and one line, as for the book;
# - SIGINT (also when started with it ignored), SIGTERM, SIGHUP while the
#   run waits for more input: 130, 143, 129, the earlier text as it was;
# - /dev/stdin, /dev/fd/N, /proc/self/fd/N and "<(…)" read as streams;
# - an output that is the input, in any spelling: status 2 before any work;
# - nothing to write: an earlier text file left as it was, no new one;
# - a progress line when standard error is a terminal.
# Usage: colecciones.sh path/to/sudoku-velta path/to/fixtures
set -euo pipefail
SUDOKU=$(realpath "$1")
PUZLES=$(realpath "$2")
BG_PID=""
al_salir() {
    exec 3>&- 2>/dev/null || true
    if [ -n "$BG_PID" ] && kill -0 "$BG_PID" 2>/dev/null; then
        kill -KILL "$BG_PID" 2>/dev/null
        wait "$BG_PID" 2>/dev/null
    fi
}
source "$(dirname "$0")/sin_pantalla.sh" colecciones
mkdir tmp
export SUDOKU DIR
prog() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR TMPDIR="$DIR/tmp" "$SUDOKU" "$@"; }
export -f prog
limpio() { [ -z "$(ls -A tmp)" ] || fail "$1: left in the temporary folder: $(ls -A tmp)"; }
# Runs a command line (a string, for its redirections) with out.txt and
# err.txt; prints its status.
estado() {
    set +e
    bash -c "$1" >out.txt 2>err.txt
    local s=$?
    set -e
    echo "$s"
}
UNA="$PUZLES/una-linea-9x9.txt"
export UNA PUZLES
# Waits, up to a minute, for a file to hold a text.
esperar_texto() {
    for _ in $(seq 600); do
        grep -q -- "$2" "$1" 2>/dev/null && return 0
        kill -0 "$BG_PID" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# ---- A collection past the old bounds of 10,000 puzzles and 1 MB, a wrong
# line every 1,000: all the rest answered, in order.
facil=$(grep -E '^[.1-9]{81}$' "$UNA" | head -1)
awk -v p="$facil" 'BEGIN { for (i = 1; i <= 10050; i++) print (i % 1000 == 0 ? "malo" : p) }' >coleccion.txt
for i in $(seq 20); do echo "# relleno $i $(head -c 1000 /dev/zero | tr '\0' 'x')"; done >>coleccion.txt
echo "$facil" >>coleccion.txt
[ "$(estado 'prog --comprobar coleccion.txt')" = 2 ] || fail "a large collection: status $(cat err.txt | head -3)"
[ "$(wc -l <out.txt)" = 10041 ] || fail "a large collection: $(wc -l <out.txt) answers"
[ "$(grep -c 'línea [0-9]*000: la fila tiene 4 caracteres, y debe tener 81.$' err.txt)" = 10 ] &&
    [ "$(grep -c 'la línea tiene 101[123] caracteres' err.txt)" = 20 ] && [ "$(wc -l <err.txt)" = 30 ] ||
    fail "a large collection's wrong lines: $(head -3 err.txt)"
grep -q '^sudoku-velta: «.*/coleccion.txt», línea 7000: la fila' err.txt || fail "line 7000: $(sed -n 7p err.txt)"
# In input order: the numbers go up one by one, each at its line.
awk -F'[ (,)]+' 'NR <= 10040 && ($2 != NR || $6 != NR + int((NR - 1) / 999) || $0 !~ /una solución/) { print; exit 1 }' out.txt >desorden.txt ||
    fail "out of order: $(cat desorden.txt)"
tail -1 out.txt | grep -q '^Sudoku 10041 (una rejilla, línea 10071): una solución' || fail "the last answer: $(tail -1 out.txt)"
limpio "a large collection"

# ---- The same bytes, whatever the number of threads: checked (lines and
# text) and solved with steps.
cat "$PUZLES/samurai-lineas.txt" - "$UNA" - "$PUZLES/samurai-marco.txt" - "$PUZLES/dos-soluciones.txt" \
    <<<"" >mezcla.txt
for hilos in 1 3 ""; do
    opcion=${hilos:+--hilos $hilos}
    estado "prog --comprobar mezcla.txt --texto t$hilos.txt $opcion" >/dev/null
    mv out.txt c$hilos.txt
    estado "prog --resolver mezcla.txt --pasos $opcion" >/dev/null
    mv out.txt r$hilos.txt
done
for hilos in 1 3; do
    cmp -s c.txt "c$hilos.txt" && cmp -s t.txt "t$hilos.txt" && cmp -s r.txt "r$hilos.txt" ||
        fail "--hilos $hilos answers otherwise than all cores"
done
[ "$(grep -c 'una solución' c.txt)" -ge 15 ] && [ "$(grep -c 'paso 1 ·' r.txt)" -ge 15 ] ||
    fail "the mixed file: $(head -3 c.txt)"

# ---- A host that gives fewer threads than asked: the threads it gives
# answer, the same bytes; none at all, a message. (The sanitizer's runtime
# must be loaded first, before the library that limits them.)
# (grep reads all that ldd prints: with -q it could stop first and, under
# pipefail, the broken pipe would count as "no sanitizer".)
if ! ldd "$SUDOKU" | grep libasan >/dev/null; then
    esperado=$(estado "prog --comprobar mezcla.txt")
    s=$(estado "HILOS_MAXIMOS=2 LD_PRELOAD='$POCOS_HILOS' prog --comprobar mezcla.txt --hilos 256")
    [ "$s" = "$esperado" ] && [ ! -s err.txt ] && cmp -s c.txt out.txt ||
        fail "--hilos 256 with room for two threads: status $s: $(head -c 300 err.txt)"
    s=$(estado "HILOS_MAXIMOS=0 LD_PRELOAD='$POCOS_HILOS' prog --comprobar mezcla.txt")
    [ "$s" = 1 ] && [ ! -s out.txt ] &&
        [ "$(cat err.txt)" = "sudoku-velta: el sistema no deja crear ningún hilo de trabajo." ] ||
        fail "no thread at all: status $s: $(head -c 300 err.txt)"
fi

# ---- A reader gone: status 1 and one line, as the book says it.
while read -r orden; do
    set +e
    # shellcheck disable=SC2086 # the options are words
    python3 -c 'import os, subprocess, sys
r, w = os.pipe()
os.close(r)
sys.exit(subprocess.call(sys.argv[1:], stdout=w))' \
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR TMPDIR="$DIR/tmp" \
        "$SUDOKU" $orden "$UNA" 2>err.txt
    real=$?
    set -e
    [ "$real" = 1 ] && [ "$(wc -l <err.txt)" = 1 ] &&
        grep -q '^sudoku-velta: no se puede escribir en la salida estándar: nadie lee ya la tubería.$' err.txt ||
        fail "$orden to a pipe nobody reads: status $real: $(cat err.txt)"
    limpio "$orden to a pipe nobody reads"
done <<'ORDENES'
--comprobar
--resolver
--pasos --resolver
--texto - --resolver
ORDENES

# ---- Signals while the run waits for more of its input: the answers so
# far given, the earlier text file kept, nothing left behind. A job started
# in the background by a script has SIGINT ignored: it still ends the run.
mkfifo entrada
while read -r senal esperado orden; do
    printf 'anterior\n' >t.txt
    rm -f out.txt err.txt
    exec 3<>entrada
    # shellcheck disable=SC2086 # the options are words
    bash -c 'trap "" INT; exec "$@"' - env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        -u XDG_RUNTIME_DIR TMPDIR="$DIR/tmp" "$SUDOKU" $orden - <entrada >out.txt 2>err.txt &
    BG_PID=$!
    { echo malo; cat "$UNA"; } >&3
    # The wrong first line is told at once, and the lone grids answered.
    esperar_texto err.txt 'línea 1: no es la fila' || fail "SIG$senal, $orden: no answer yet: $(cat err.txt)"
    if [[ "$orden" != *--texto* ]]; then
        esperar_texto out.txt '.' || fail "SIG$senal, $orden: nothing written yet"
    fi
    kill -"$senal" "$BG_PID"
    set +e
    wait "$BG_PID"
    real=$?
    set -e
    BG_PID=""
    exec 3>&-
    [ "$real" = "$esperado" ] || fail "SIG$senal, $orden: status $real, expected $esperado: $(cat err.txt)"
    [ "$(cat t.txt)" = anterior ] || fail "SIG$senal, $orden: the earlier text changed"
    [ -z "$(find . -name '.t.txt*')" ] || fail "SIG$senal, $orden: a temporary file is left"
    limpio "SIG$senal, $orden"
done <<'SENALES'
INT 130 --comprobar
TERM 143 --texto t.txt --resolver
HUP 129 --pasos --texto t.txt --resolver
INT 130 --texto t.txt --comprobar
SENALES

# ---- Paths to a descriptor of the program's own: read as streams (a pipe
# has no name to follow).
while read -r linea; do
    [ "$(estado "$linea")" = 0 ] && [ "$(grep -cE 'una solución|^[1-9]{81}$' out.txt)" = 12 ] ||
        fail "$linea: $(cat out.txt err.txt | head -3)"
    limpio "$linea"
done <<'FLUJOS'
cat "$UNA" | prog --comprobar /dev/stdin
cat "$UNA" | prog --comprobar /dev/fd/0
cat "$UNA" | prog --resolver /proc/self/fd/0
prog --comprobar <(cat "$UNA")
prog --resolver /dev/fd/3 3< <(cat "$UNA")
prog --comprobar /dev/stdin <"$UNA"
FLUJOS

# ---- An output that is the input, in any spelling: refused before any
# work, the file as it was.
cp "$UNA" p.txt
ln -s p.txt enlace.txt
ln p.txt duro.txt
mkdir d
while read -r linea; do
    [ "$(estado "$linea")" = 2 ] && [ "$(wc -l <err.txt)" = 1 ] &&
        grep -q 'se lee con «--\(resolver\|comprobar\)», y no puede ser también la salida' err.txt ||
        fail "$linea: status $(cat err.txt)"
    cmp -s "$UNA" p.txt || fail "$linea: the puzzles changed: $(head -2 p.txt)"
    [ ! -s out.txt ] && [ -z "$(find . -name '.p.txt*' -o -name '.duro.txt*')" ] || fail "$linea: wrote something"
    limpio "$linea"
done <<'MISMO'
prog --resolver p.txt --texto p.txt
prog --resolver p.txt --texto ./p.txt
prog --resolver p.txt --texto d/../p.txt
prog --resolver enlace.txt --texto p.txt
prog --resolver p.txt --texto duro.txt
prog --comprobar p.txt --texto enlace.txt
prog --resolver /dev/stdin --texto p.txt <p.txt
prog --resolver - --texto p.txt <p.txt
prog --resolver p.txt >>p.txt
prog --comprobar "$DIR/p.txt" 1<>p.txt
MISMO

# ---- Nothing to write: an earlier text stays, and no new one appears.
printf 'malo\n' >malo.txt
while IFS='|' read -r linea codigo; do
    printf 'anterior\n' >t.txt
    rm -f nuevo.txt
    [ "$(estado "$linea --texto t.txt")" = "$codigo" ] || fail "$linea: status $(cat err.txt)"
    [ "$(cat t.txt)" = anterior ] || fail "$linea: the earlier text is now $(head -c 100 t.txt)"
    [ "$(estado "$linea --texto nuevo.txt")" = "$codigo" ] && [ ! -e nuevo.txt ] || fail "$linea: a new empty file"
    limpio "$linea"
done <<'NADA'
prog --resolver "$PUZLES/dos-soluciones.txt"|3
prog --resolver malo.txt|2
prog --comprobar malo.txt|2
NADA

# ---- A progress line on a terminal, once the run has lasted a few seconds
# (here waiting on its input); never on a file, as every run above shows.
{ cat "$UNA"; sleep 5; } | SHELL=/bin/bash script -qec \
    'env -u DISPLAY -u XDG_RUNTIME_DIR TMPDIR="$DIR/tmp" "$SUDOKU" --comprobar - >progreso.txt' terminal.log >/dev/null
grep -aq $'\rComprobados 11 sudokus' terminal.log && [ "$(wc -l <progreso.txt)" = 12 ] ||
    fail "no progress line on a terminal: $(tail -c 300 terminal.log | cat -v)"
limpio "a run on a terminal"
echo "PASS"
