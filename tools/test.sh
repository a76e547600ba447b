#!/usr/bin/env bash
# Sets up, builds with the sanitizers on and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DTIRA_SANITIZE=ON >/dev/null
cmake --build build/test -j"$(nproc)"
# The file readers under libFuzzer, for a short fixed number of inputs (before ctest, whose
# summary closes the run).
tools/fuzz/run.sh 20000
ctest --test-dir build/test --output-on-failure -j"$(nproc)"
# The Debian package, and the copy it installs played from outside the source tree.
tools/package.sh
tools/check-install.sh
# The web build and its browser test (headless chromium).
tools/web-test.sh
