#!/usr/bin/env bash
# Sets everything up, builds, and runs every test: once in a normal build
# and once under AddressSanitizer and UndefinedBehaviorSanitizer. Prints how
# long each phase took, and the total, at the end.
# The sanitizer build is compiled while the normal build's tests run: most
# of those wait on X servers and the print service, so the cores they leave
# go to the compiler, which runs niced so that the tests come first. Its
# output goes to build/build-asan.log, shown when it fails.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=$(nproc)

TIEMPOS=()
INICIO_TOTAL=$SECONDS
FALLIDAS=()
# Runs "$@" as the phase named $1 and notes its duration. A failed build
# ends the run; failed tests are noted, and the other build's still run.
fase() {
    local nombre=$1 inicio=$SECONDS estado=0
    shift
    "$@" || estado=$?
    TIEMPOS+=("$(printf '%-40s %5d s' "$nombre" $((SECONDS - inicio)))")
    if [ "$estado" != 0 ]; then
        [[ "$nombre" == tests* ]] || exit "$estado"
        FALLIDAS+=("$nombre")
    fi
}
informe() {
    local estado=$?
    echo "--- time per phase (load average now: $(cut -d' ' -f1-3 /proc/loadavg))"
    printf '%s\n' "${TIEMPOS[@]}"
    printf '%-40s %5d s\n' "total" $((SECONDS - INICIO_TOTAL))
    if ((${#FALLIDAS[@]})); then
        printf 'FAILED: %s\n' "${FALLIDAS[@]}"
        [ "$estado" != 0 ] || estado=1
    fi
    return "$estado"
}
trap informe EXIT

probar() { (cd "$1" && shift && "$@"); }

# The normal build's tests, and the sanitizer build beside them; each one's
# own time is noted too. Both are waited for; either failing fails the run.
juntos() {
    local registro=build/build-asan.log inicio=$SECONDS estado_asan=0 estado=0 pid
    nice -n 15 bash scripts/setup.sh build-asan -DSUDOKU_SANITIZE=ON -DSUDOKU_BENCH=OFF \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$registro" 2>&1 &
    pid=$!
    probar build ctest --output-on-failure -j "$JOBS" || estado=$?
    TIEMPOS+=("$(printf '%-40s %5d s' "  of which tests build/" $((SECONDS - inicio)))")
    wait "$pid" || estado_asan=$?
    TIEMPOS+=("$(printf '%-40s %5d s' "  of which build build-asan/" \
        $(($(stat -c %Y "$registro") - $(date +%s) + SECONDS - inicio)))")
    if [ "$estado_asan" != 0 ]; then
        echo "--- the sanitizer build failed; the end of $registro:" >&2
        tail -40 "$registro" >&2
        exit "$estado_asan"
    fi
    return "$estado"
}

fase "set-up (packages)" bash scripts/setup.sh --packages-only
fase "build build/ (Release)" bash scripts/setup.sh build
fase "tests build/ + build build-asan/" juntos
fase "tests build-asan/" probar build-asan env ASAN_OPTIONS=detect_leaks=0 \
    ctest --output-on-failure -j "$JOBS" -LE nosan
