#!/usr/bin/env bash
# Sets up, builds and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTIRA_TESTS=OFF -DTIRA_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target tirachinas
exec build/release/tirachinas "$@"
