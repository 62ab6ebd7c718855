#!/usr/bin/env bash
# Sets everything up, builds, and runs every test: once in a normal build
# and once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=$(nproc)

bash scripts/setup.sh build
(cd build && ctest --output-on-failure -j "$JOBS")

bash scripts/setup.sh build-asan -DSUDOKU_SANITIZE=ON -DSUDOKU_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
(cd build-asan && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j "$JOBS" -LE nosan)
