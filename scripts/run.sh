#!/usr/bin/env bash
# Sets everything up, builds the program (not its tests and benchmarks:
# scripts/test.sh builds those), and starts it with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --program-only build
exec ./build/src/app/sudoku-velta "$@"
