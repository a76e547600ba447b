#!/usr/bin/env bash
# Builds a release of the game and makes the Debian package build/pkg/tirachinas_VERSION_amd64.deb.
# Install it with: sudo apt-get install ./build/pkg/tirachinas_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh dpkg-dev file
cmake -S . -B build/pkg -DCMAKE_BUILD_TYPE=Release -DTIRA_TESTS=OFF -DTIRA_BENCH=OFF >/dev/null
cmake --build build/pkg -j"$(nproc)" --target tirachinas tira_icons
(cd build/pkg && cpack -G DEB >/dev/null)
ls build/pkg/tirachinas_*_amd64.deb
