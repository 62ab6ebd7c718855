#!/usr/bin/env bash
# A collection checked by the real program: the 49,158 puzzles of 17 clues
# (as bench/diecisiete.py makes them), with all cores and with one, and a
# megabyte of blank lines and of comments. For each run: wall time,
# processor time, their ratio, and peak memory (GNU time's maximum resident
# set). Not a test: the figures go in docs/rendimiento.md and the README.
# Usage: bench/colecciones.sh path/to/sudoku-velta [file of puzzles]
set -euo pipefail
SUDOKU=$(realpath "$1")
AQUI=$(dirname "$(realpath "$0")")
TRABAJO=$(mktemp -d "${TMPDIR:-/tmp}/sudoku-colecciones-banco.XXXXXX")
trap 'rm -rf "$TRABAJO"' EXIT
if [ $# -ge 2 ]; then
    cp "$2" "$TRABAJO/diecisiete.txt"
else
    python3 "$AQUI/diecisiete.py" 49158 >"$TRABAJO/diecisiete.txt"
fi
head -c 1048576 /dev/zero | tr '\0' '\n' >"$TRABAJO/blancas.txt"
awk 'BEGIN { while (n < 1048576) { print "# un comentario de relleno"; n += 27 } }' >"$TRABAJO/comentarios.txt"
medir() {
    local nombre=$1
    shift
    /usr/bin/time -f "%e %U %S %M" -o "$TRABAJO/tiempo" \
        env -u DISPLAY -u WAYLAND_DISPLAY "$SUDOKU" "$@" >"$TRABAJO/salida" 2>/dev/null || true
    read -r pared usuario sistema memoria < <(tail -1 "$TRABAJO/tiempo")
    awk -v n="$nombre" -v p="$pared" -v u="$usuario" -v s="$sistema" -v m="$memoria" \
        -v l="$(wc -l <"$TRABAJO/salida")" 'BEGIN {
        cpu = u + s
        printf "%-34s %7.2f s wall %7.2f s cpu  wall/cpu %.2f  %6.1f MB  %d lines\n", n, p, cpu, (cpu > 0 ? p / cpu : 0), m / 1024, l }'
}
echo "$(nproc) cores; load $(cut -d' ' -f1-3 /proc/loadavg)"
medir "--comprobar 17 clues, all cores" --comprobar "$TRABAJO/diecisiete.txt"
medir "--comprobar 17 clues, --hilos 1" --comprobar "$TRABAJO/diecisiete.txt" --hilos 1
medir "--resolver 17 clues, all cores" --resolver "$TRABAJO/diecisiete.txt"
medir "--resolver --pasos 17 clues, all" --resolver "$TRABAJO/diecisiete.txt" --pasos
medir "--comprobar 1 MB of blank lines" --comprobar "$TRABAJO/blancas.txt"
medir "--comprobar 1 MB of comments" --comprobar "$TRABAJO/comentarios.txt"
