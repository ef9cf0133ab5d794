#!/usr/bin/env bash
# Sets up the machine, builds the program and starts it; any arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target marbolt
exec build/marbolt "$@"
