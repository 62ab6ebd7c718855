#!/usr/bin/env bash
# The program with no display at all: "--libro" (a good book, the table of
# bad input with message, exit status and no file, a run stopped by each
# signal with its own status that leaves nothing, the progress bar only on
# a terminal, no -platform or runtime folder needed); the window, which
# says in Spanish which display variables it tried (status 1, no abort);
# and --help and --version to a full standard output (status 1).
# Usage: libro.sh path/to/sudoku
set -euo pipefail
SUDOKU=$(realpath "$1")
BG_PID=""
al_salir() {
    if [ -n "$BG_PID" ] && kill -0 "$BG_PID" 2>/dev/null; then
        kill -CONT "$BG_PID" 2>/dev/null
        kill -KILL "$BG_PID" 2>/dev/null
        wait "$BG_PID" 2>/dev/null
    fi
}
source "$(dirname "$0")/sin_pantalla.sh" libro

# The user's saved board in the working directory stays as it was.
printf 'guardado\r\n' >SuDoKu.QDT

# A good book: one page a puzzle, one for the solutions, nothing on stderr
# when it is not a terminal.
run --libro libro.pdf --cantidad 3 --unica --soluciones --dificultad muy-alta 2>err.txt ||
    fail "good book: exit $?: $(cat err.txt)"
[ ! -s err.txt ] || fail "stderr not empty when redirected: $(cat err.txt)"
paginas=$(pdfinfo libro.pdf | awk '/^Pages:/ {print $2}')
[ "$paginas" = 4 ] || fail "expected 4 pages, got $paginas"
pdftotext -f 1 -l 1 libro.pdf - | grep -q "Sudoku 1 · Cruzado (Samurai) · experto · [0-9],[0-9] · solución única" ||
    fail "no caption on page 1: $(pdftotext -f 1 -l 1 libro.pdf - | grep Sudoku)"
[ "$(cat SuDoKu.QDT)" = $'guardado\r' ] || fail "the state file was touched"
rm libro.pdf err.txt

# The same seed and options make the same text, byte for byte, here with a
# book beside it; without a seed, the one drawn is in the text and makes
# it again.
for f in a b; do
    run --texto $f.txt --libro $f.pdf --nivel medio --normal --cantidad 2 --semilla 99 --soluciones \
        --por-pagina 2 --papel carta 2>err.txt || fail "seeded text: exit $?: $(cat err.txt)"
done
cmp -s a.txt b.txt || fail "the same seed wrote two texts"
[ "$(grep -c '^# ' a.txt)" = 4 ] || fail "expected 2 puzzles and 2 solutions in: $(cat a.txt)"
head -1 a.txt | grep -q '^# Sudoku 1 · Normal · medio · \([0-9],[0-9]\) · solución única · rejillas [0-9],[0-9] / [0-9],[0-9] / [0-9],[0-9] / [0-9],[0-9] · semilla 99$' ||
    fail "caption: $(head -1 a.txt)"
run --texto c.txt --cantidad 2 2>err.txt || fail "text alone: exit $?: $(cat err.txt)"
semilla=$(sed -n '1s/.* · semilla \([0-9]*\)$/\1/p' c.txt)
[ -n "$semilla" ] || fail "no seed in: $(head -1 c.txt)"
run --texto d.txt --cantidad 2 --semilla "$semilla" 2>err.txt || fail "again: exit $?: $(cat err.txt)"
cmp -s c.txt d.txt || fail "the seed printed in the text does not make it again"
rm a.txt b.txt a.pdf b.pdf c.txt d.txt err.txt

# The difficulty is the puzzles' level: the captions name it, never a count
# of clues, and the program's own check grades each puzzle of the text at it
# (with four grids, the hardest grid's).
while IFS='|' read -r dificultad nivel tipo; do
    run --texto t.txt --formato lineas --dificultad "$dificultad" --cantidad 2 --semilla 9 $tipo \
        2>err.txt || fail "--dificultad $dificultad: exit $?: $(cat err.txt)"
    [ "$(grep -c "^# Sudoku [12] · [^·]* · $nivel · [0-9],[0-9] · solución única" t.txt)" = 2 ] ||
        fail "--dificultad $dificultad $tipo: captions $(grep '^# ' t.txt)"
    ! grep -q "dificultad" t.txt || fail "--dificultad $dificultad: a caption names the difficulty"
    run --comprobar t.txt >comprobado.txt 2>err.txt || fail "--comprobar: exit $?: $(cat err.txt)"
    [ "$(grep -c ": una solución · $nivel · " comprobado.txt)" = 2 ] ||
        fail "--dificultad $dificultad $tipo: $(cat comprobado.txt)"
    rm t.txt comprobado.txt err.txt
done <<'TABLA'
baja|fácil|
media|medio|--normal
alta|difícil|
muy-alta|experto|
muy-alta|experto|--normal
TABLA

# On one thread or one a core (the default), each its own process: the
# same PDF and text, byte for byte; nothing of the run (its time, its
# threads, Qt's hash order) gets into the book.
for hilos in 1 ""; do
    run --libro "h$hilos.pdf" --texto "h$hilos.txt" --cantidad 12 --soluciones \
        --por-pagina 2 --semilla 8 ${hilos:+--hilos "$hilos"} 2>err.txt ||
        fail "--hilos '$hilos': exit $?: $(cat err.txt)"
done
cmp -s h1.pdf h.pdf || fail "the PDF on one thread and on every core differ"
cmp -s h1.txt h.txt || fail "the text on one thread and on every core differ"
[ "$(grep -c '^# Sudoku' h1.txt)" = 24 ] || fail "expected 12 puzzles and 12 solutions in h1.txt"
# A host that gives fewer threads than asked: those make the same book;
# none at all, a message and no file. (The sanitizer's runtime must be
# loaded first, before the library that limits them.)
# (grep reads all that ldd prints: with -q it could stop first and, under
# pipefail, the broken pipe would count as "no sanitizer".)
if ! ldd "$SUDOKU" | grep libasan >/dev/null; then
    HILOS_MAXIMOS=2 LD_PRELOAD="$POCOS_HILOS" run --libro p.pdf --texto p.txt --cantidad 12 \
        --soluciones --por-pagina 2 --semilla 8 --hilos 256 2>err.txt ||
        fail "--hilos 256 with room for two threads: exit $?: $(cat err.txt)"
    cmp -s h1.pdf p.pdf && cmp -s h1.txt p.txt || fail "the book on the threads a host gives differs"
    s=0
    HILOS_MAXIMOS=0 LD_PRELOAD="$POCOS_HILOS" run --libro n.pdf --cantidad 2 2>err.txt || s=$?
    [ "$s" != 0 ] && [ ! -e n.pdf ] && grep -q 'ningún hilo' err.txt ||
        fail "no thread at all: exit $s, $(ls n.pdf 2>&1): $(cat err.txt)"
    rm p.pdf p.txt
fi
rm h1.pdf h1.txt h.pdf h.txt err.txt

# Without a level every puzzle still has one solution, and by default its
# clues come in pairs under a half turn: of the whole board in a Samurai, of
# each grid with four; "--simetria ninguna" leaves them as drawn.
simetrico() { # file, four grids (1) or not (0): every clue's partner is a clue
    python3 - "$1" "$2" <<'PY'
import sys
lineas = [l.rstrip("\n") for l in open(sys.argv[1], encoding="utf-8")]
cuatro = sys.argv[2] == "1"
bien = True
for i, l in enumerate(lineas):
    if not l.startswith("# Sudoku") or "solución ·" in l:
        continue
    t = lineas[i + 1:i + 22]
    for f in range(21):
        for c in range(21):
            if not t[f][c].isdigit():
                continue
            pf, pc = (f // 12 * 12 + 8 - f % 12, c // 12 * 12 + 8 - c % 12) if cuatro else (20 - f, 20 - c)
            bien = bien and t[pf][pc].isdigit()
sys.exit(0 if bien else 1)
PY
}
for normal in 0 1; do
    opcion=$([ "$normal" = 1 ] && echo --normal || true)
    # shellcheck disable=SC2086 # no option or one
    run --texto s.txt --cantidad 3 --semilla 7 $opcion 2>err.txt || fail "symmetric: exit $?: $(cat err.txt)"
    [ "$(grep -c '^# Sudoku [0-9]* · .* · solución única' s.txt)" = 3 ] ||
        fail "a puzzle without one solution: $(grep '^# ' s.txt)"
    simetrico s.txt "$normal" || fail "clues not symmetric (normal=$normal)"
    # shellcheck disable=SC2086
    run --texto s.txt --cantidad 3 --semilla 7 --simetria ninguna $opcion 2>err.txt ||
        fail "no symmetry: exit $?: $(cat err.txt)"
    ! simetrico s.txt "$normal" || fail "--simetria ninguna made symmetric clues (normal=$normal)"
done
rm s.txt err.txt

# Bad input: arguments | exit status | part of the message.
while IFS='|' read -r argumentos estado mensaje; do
    # shellcheck disable=SC2086 # the arguments are split on purpose
    set +e
    run $argumentos 2>err.txt
    real=$?
    set -e
    [ "$real" = "$estado" ] || fail "'$argumentos': exit $real, expected $estado"
    grep -qF -- "$mensaje" err.txt || fail "'$argumentos': message '$(cat err.txt)' lacks '$mensaje'"
    [ "$estado" != 2 ] || grep -qF -- "--help" err.txt || fail "'$argumentos': no pointer to --help in '$(cat err.txt)'"
    restos=$(find . -mindepth 1 -not -name err.txt -not -name SuDoKu.QDT)
    [ -z "$restos" ] || fail "'$argumentos' left: $restos"
    rm err.txt
done <<'TABLA'
--libro x.pdf --cantidad 0|2|entre 1 y 10000
--libro x.pdf --cantidad -5|2|entre 1 y 10000
--libro x.pdf --cantidad 10001|2|entre 1 y 10000
--libro x.pdf --cantidad diez|2|entre 1 y 10000
--libro x.pdf --dificultad facil|2|dificultad desconocida «facil»
--libro x.pdf --bogus|2|«--bogus»
--libro x.pdf de-mas|2|argumento no esperado: «de-mas»
--libro|2|«--libro»
--soluciones|2|«--soluciones» solo vale junto con «--libro»
--cantidad 3|2|«--cantidad» solo vale junto con «--libro»
--libro x.pdf --nivel duro|2|nivel desconocido «duro»
--texto x.txt --simetria diagonal|2|simetría desconocida «diagonal»
--simetria central|2|«--simetria» solo vale junto con «--libro» o «--texto»
--texto x.txt --nivel|2|falta valor tras «--nivel»
--libro x.pdf --semilla -3|2|la semilla debe ser un número entero
--texto x.txt --semilla 12x|2|la semilla debe ser un número entero
--texto x.txt --semilla 18446744073709551616|2|la semilla debe ser un número entero
--libro x.pdf --por-pagina 3|2|caben 1, 2 o 4 sudokus por página, no «3»
--libro x.pdf --papel a3|2|papel desconocido «a3»
--libro x.pdf --hilos 0|2|los hilos deben ser un número entero entre 1 y 256, no «0»
--texto x.txt --hilos 257|2|los hilos deben ser un número entero entre 1 y 256, no «257»
--texto x.txt --hilos dos|2|los hilos deben ser un número entero entre 1 y 256, no «dos»
--texto x.txt --por-pagina 2|2|«--por-pagina» solo vale junto con «--libro»
--papel carta|2|«--papel» solo vale junto con «--libro»
--nivel facil --semilla 4|2|«--semilla» solo vale junto con «--libro» o «--texto»
--semilla 4|2|«--semilla» solo vale junto con «--libro» o «--texto»
--texto=|2|«--texto» necesita el nombre del fichero de texto
--texto no/existe/x.txt|1|no se puede escribir
--libro no/existe/x.pdf|1|no se puede escribir
--libro .|1|no se puede escribir
TABLA

# Standard output's bytes and the keys wait in the temporary folder: where
# it cannot take a file, the run ends before any work with the folder
# named, status 1, and nothing written.
for argumentos in "--texto - --cantidad 2" "--libro x.pdf --soluciones --cantidad 2"; do
    set +e
    # shellcheck disable=SC2086 # the arguments are split on purpose
    TMPDIR="$DIR/no-existe" run $argumentos >out.txt 2>err.txt
    real=$?
    set -e
    [ "$real" = 1 ] || fail "'$argumentos' without a temporary folder: exit $real"
    grep -q "temporal" err.txt && grep -qF "«$DIR/no-existe»" err.txt ||
        fail "'$argumentos' without a temporary folder said: $(cat err.txt)"
    [ ! -s out.txt ] && [ ! -e x.pdf ] || fail "'$argumentos' without a temporary folder wrote"
    rm out.txt err.txt
done

# Under way: the signal handlers installed (SIGHUP, SIGINT and SIGTERM, bits
# 1, 2 and 15, among the caught signals) and the book's file open in this
# folder (besides err.txt).
escribiendo() {
    local capturadas fd destino
    capturadas=$(awk '/^SigCgt:/ { print $2 }' "/proc/$BG_PID/status" 2>/dev/null) || return 1
    [ -n "$capturadas" ] && (((0x$capturadas & 0x4003) == 0x4003)) || return 1
    for fd in /proc/"$BG_PID"/fd/*; do
        destino=$(readlink "$fd" 2>/dev/null) || continue
        [[ "$destino" == "$DIR/"* && "$destino" != "$DIR/err.txt" ]] && return 0
    done
    return 1
}

# Stopped half-way by each signal: its own status, and no book and no
# temporary file (it has no name until the book is complete), nor in the
# temporary folder where the keys wait; the text alone too.
mkdir tmp
while read -r senal esperado; do
    for salida in "--libro largo.pdf --soluciones" "--texto largo.txt --nivel facil"; do
        # shellcheck disable=SC2086 # the option and its file, split on purpose
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM TMPDIR="$DIR/tmp" "$SUDOKU" $salida \
            --cantidad 10000 2>err.txt &
        BG_PID=$!
        for _ in $(seq 600); do
            escribiendo && break
            kill -0 "$BG_PID" 2>/dev/null || fail "the long run ended early: $(cat err.txt)"
            sleep 0.1
        done
        escribiendo || fail "the long run ($salida) did not start writing within 60 s"
        kill -"$senal" "$BG_PID"
        set +e
        wait "$BG_PID"
        estado=$?
        set -e
        BG_PID=""
        [ "$estado" = "$esperado" ] || fail "SIG$senal ($salida): exit $estado, expected $esperado"
        [ "$senal" = KILL ] || grep -q "interrumpido" err.txt ||
            fail "SIG$senal ($salida): said $(cat err.txt)"
        restos=$(find . -mindepth 1 -not -name err.txt -not -name SuDoKu.QDT -not -path ./tmp)
        [ -z "$restos" ] || fail "run ($salida) stopped by SIG$senal left: $restos"
    done
done <<'SENALES'
INT 130
TERM 143
HUP 129
KILL 137
SENALES
rmdir tmp

# The book needs no display and hears no -platform; with no runtime folder
# Qt has nothing to say either.
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=xcb \
    "$SUDOKU" --libro libro.pdf --cantidad 2 -platform xcb 2>err.txt ||
    fail "book with -platform xcb: exit $?: $(cat err.txt)"
[ ! -s err.txt ] || fail "the book said on stderr: $(cat err.txt)"
[ "$(pdfinfo libro.pdf | awk '/^Pages:/ {print $2}')" = 2 ] || fail "no book of 2 pages"
rm libro.pdf

# The window without a display: environment | arguments | the variables
# the one line must name.
while IFS='|' read -r entorno argumentos nombra; do
    set +e
    # shellcheck disable=SC2086 # split on purpose
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR $entorno \
        "$SUDOKU" $argumentos >out.txt 2>err.txt
    estado=$?
    set -e
    [ "$estado" = 1 ] || fail "'$entorno $argumentos': exit $estado, expected 1: $(cat err.txt)"
    grep -q "no se ha podido abrir la pantalla" err.txt || fail "'$entorno': said $(cat err.txt)"
    for v in $nombra; do
        grep -qF -- "$v" err.txt || fail "'$entorno': the message does not name $v: $(cat err.txt)"
    done
    [ "$(wc -l <err.txt)" = 1 ] || fail "'$entorno': more than the one line: $(cat err.txt)"
    [ ! -s out.txt ] || fail "'$entorno': said on stdout: $(cat out.txt)"
done <<'TABLA'
||DISPLAY WAYLAND_DISPLAY
DISPLAY=:97||DISPLAY=«:97» WAYLAND_DISPLAY
DISPLAY=:97 WAYLAND_DISPLAY=no-hay||DISPLAY=«:97» WAYLAND_DISPLAY=«no-hay»
|-platform xcb|DISPLAY
QT_QPA_PLATFORM=wayland||WAYLAND_DISPLAY
TABLA
rm out.txt err.txt

# A full standard output: the failure is said, and the status is 1.
for opcion in --help --version; do
    set +e
    "$SUDOKU" "$opcion" >/dev/full 2>err.txt
    estado=$?
    set -e
    [ "$estado" = 1 ] || fail "$opcion > /dev/full: exit $estado"
    grep -q "salida estándar" err.txt || fail "$opcion > /dev/full said: $(cat err.txt)"
done
rm err.txt

# On a terminal, a progress bar that reaches the end.
script -qec "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '$SUDOKU' --libro tty.pdf --cantidad 2" terminal.txt >/dev/null
grep -q "Creando el libro \[#*\] 2/2" terminal.txt || fail "no progress bar on a terminal: $(cat terminal.txt)"
[ -s tty.pdf ] || fail "no book from the terminal run"

echo "PASS"
