#!/usr/bin/env bash
# Peak memory of whole books, each run its own process as a user runs it:
# "--unica --soluciones --texto" at each count given (100 and 10,000 if
# none), the PDF and the text to files, then the PDF to standard output
# (a file) with the text to a file; GNU time's largest resident set. The
# book's memory should not grow with its length.
# Usage: bench/libro_memoria.sh build/src/app/sudoku-velta [CANTIDAD...]
set -euo pipefail
SUDOKU=$(realpath "$1")
shift
CANTIDADES=("$@")
[ $# -gt 0 ] || CANTIDADES=(100 10000)
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
cd "$DIR"
export QT_QPA_PLATFORM=offscreen
printf '%-9s %-28s %9s %9s %9s %9s\n' cantidad salida segundos pico_MB pdf_MB texto_MB
for cantidad in "${CANTIDADES[@]}"; do
    for salida in ficheros estandar; do
        if [ "$salida" = ficheros ]; then
            /usr/bin/time -f '%e %M' -o medida.txt "$SUDOKU" --libro libro.pdf --texto libro.txt \
                --cantidad "$cantidad" --unica --soluciones --semilla 2026 2>/dev/null
        else
            /usr/bin/time -f '%e %M' -o medida.txt "$SUDOKU" --libro - --texto libro.txt \
                --cantidad "$cantidad" --unica --soluciones --semilla 2026 >libro.pdf 2>/dev/null
        fi
        read -r segundos kib <medida.txt
        printf '%-9s %-28s %9s %9.1f %9.1f %9.1f\n' "$cantidad" \
            "$([ "$salida" = ficheros ] && echo "PDF y texto a ficheros" || echo "PDF a la salida estándar")" \
            "$segundos" "$(echo "$kib / 1024" | bc -l)" \
            "$(echo "$(stat -c %s libro.pdf) / 1000000" | bc -l)" \
            "$(echo "$(stat -c %s libro.txt) / 1000000" | bc -l)"
        rm -f libro.pdf libro.txt medida.txt
    done
done
