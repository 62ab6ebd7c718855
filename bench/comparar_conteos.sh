#!/bin/bash
# Compares the counter with an older one on random clue sets of each form:
#
#   bench/comparar_conteos.sh [N] [REFERENCIA]
#
# N sets of each form (samurai, nueve, cuatro; 1,000,000 by default) are
# drawn by this tree's bench/conteos (built in build/, or $SUDOKU_BUILD),
# then each file is counted to two by this tree's counter and by the counter
# of commit REFERENCIA (b52460b^ by default: the last one before the digit
# boards), built in a temporary worktree. One line per form, e.g.
# "samurai: 1000000 conjuntos, 0 distintos", then the first differing sets;
# the exit status is 1 if any count differs. SUDOKU_SEMILLA changes the
# sets (2026 by default), SUDOKU_PROCESOS how many counts run at once (3).
set -euo pipefail

N=${1:-1000000}
REFERENCIA=${2:-b52460b^}
SEMILLA=${SUDOKU_SEMILLA:-2026}
PROCESOS=${SUDOKU_PROCESOS:-3}
FORMAS=(samurai nueve cuatro)

RAIZ=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
BUILD=${SUDOKU_BUILD:-$RAIZ/build}
# ccache, where there is one, keeps the reference's objects between runs.
LANZADOR=()
if command -v ccache >/dev/null; then
    LANZADOR=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

TMP=$(mktemp -d "${TMPDIR:-/tmp}/comparar_conteos.XXXXXX")
VIEJO=$TMP/referencia
limpiar() {
    local Hijos
    Hijos=$(jobs -p)
    [ -z "$Hijos" ] || kill $Hijos 2>/dev/null || true
    if [ -d "$VIEJO" ]; then
        git -C "$RAIZ" worktree remove --force "$VIEJO" 2>/dev/null || true
    fi
    rm -rf "$TMP"
    git -C "$RAIZ" worktree prune 2>/dev/null || true
}
trap limpiar EXIT
trap 'exit 130' INT TERM HUP

ahora() { date +%s.%N; }
# A step's output only when it fails.
callado() { "$@" >"$TMP/registro" 2>&1 || { cat "$TMP/registro" >&2; return 1; }; }
segundos() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }

echo "Compilando bench/conteos en $BUILD ..." >&2
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    callado cmake -S "$RAIZ" -B "$BUILD" -G Ninja "${LANZADOR[@]}"
fi
callado cmake --build "$BUILD" -j4 --target conteos
ACTUAL=$BUILD/bench/conteos

# The reference tree as it was, with this file's conteos.cpp built beside
# its generation library. Paths relative to the temporary folder, so that
# ccache finds the last run's objects.
echo "Compilando el contador de $REFERENCIA ..." >&2
callado git -C "$RAIZ" worktree add --detach "$VIEJO" "$REFERENCIA"
cp "$RAIZ/bench/conteos.cpp" "$VIEJO/bench/conteos_referencia.cpp"
cp "$RAIZ/bench/SorteoConjuntos.h" "$VIEJO/bench/"
cat >>"$VIEJO/CMakeLists.txt" <<'EOF'
add_executable(conteos_referencia bench/conteos_referencia.cpp)
target_link_libraries(conteos_referencia PRIVATE generation)
EOF
CCACHE_BASEDIR=$TMP callado cmake -S "$VIEJO" -B "$TMP/build-referencia" -G Ninja \
    -DSUDOKU_BENCH=OFF -DSUDOKU_TESTS=OFF "${LANZADOR[@]}"
CCACHE_BASEDIR=$TMP callado cmake --build "$TMP/build-referencia" -j4 --target conteos_referencia
REFERENTE=$TMP/build-referencia/conteos_referencia

echo "Escribiendo $N conjuntos de cada forma ..." >&2
Desde=$(ahora)
for F in "${FORMAS[@]}"; do
    nice "$ACTUAL" --crear "$F" "$N" "$SEMILLA" >"$TMP/$F.txt"
done
echo "Escritos en $(segundos "$Desde" "$(ahora)") s; contando ..." >&2

# One count: program, form, name of the result; its wall time beside.
# Run in a subshell: when the script is stopped, it stops the program too.
contar() {
    local Desde Programa
    Desde=$(ahora)
    nice "$1" "$TMP/$2.txt" >"$TMP/$2.$3" &
    Programa=$!
    trap 'kill $Programa 2>/dev/null; exit 143' TERM
    wait $Programa
    segundos "$Desde" "$(ahora)" >"$TMP/$2.$3.s"
}
Trabajos=()
for F in "${FORMAS[@]}"; do
    Trabajos+=("$ACTUAL $F actual" "$REFERENTE $F referencia")
done
Fallos=0
Activos=()
for T in "${Trabajos[@]}"; do
    read -r Programa Forma Nombre <<<"$T"
    contar "$Programa" "$Forma" "$Nombre" &
    Activos+=($!)
    if [ ${#Activos[@]} -ge "$PROCESOS" ]; then
        wait "${Activos[0]}" || Fallos=1
        Activos=("${Activos[@]:1}")
    fi
done
for P in "${Activos[@]}"; do
    wait "$P" || Fallos=1
done
if [ $Fallos -ne 0 ]; then
    echo "Error: un recuento no terminó bien." >&2
    exit 2
fi

Distintos=0
for F in "${FORMAS[@]}"; do
    # Line number, this counter's count, the reference's: the lines that differ.
    paste -d' ' "$TMP/$F.actual" "$TMP/$F.referencia" |
        awk '$1 != $2 { print NR, $1, $2 }' >"$TMP/$F.distintos"
    D=$(wc -l <"$TMP/$F.distintos")
    Conjuntos=$(wc -l <"$TMP/$F.txt")
    echo "$F: $Conjuntos conjuntos, $D distintos" \
        "(actual $(cat "$TMP/$F.actual.s") s, $REFERENCIA $(cat "$TMP/$F.referencia.s") s)"
    head -n 5 "$TMP/$F.distintos" | while read -r Numero Actual Antes; do
        echo "  línea $Numero: $Actual, antes $Antes: $(sed -n "${Numero}p" "$TMP/$F.txt")"
    done
    Distintos=$((Distintos + D))
done
[ "$Distintos" -eq 0 ]
