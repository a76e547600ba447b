#!/usr/bin/env bash
# One command: builds the game, measures every level of a content folder with the level bot
# and writes CONTENT/levels/metrics.json, build/levels/report.md and build/levels/report.png.
#   tools/levels/report.sh [CONTENT_DIR] [--runs R] [--search quick|fine] [--update-replays]
set -euo pipefail
cd "$(dirname "$0")/../.."
content=assets
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
  content=$1
  shift
fi
tools/setup.sh python3-matplotlib >/dev/null
cmake -S . -B build/rel -DCMAKE_BUILD_TYPE=Release -DTIRA_TESTS=OFF >/dev/null
cmake --build build/rel -j8 --target tirachinas >/dev/null
# Debian's own interpreter: it has the plotting package installed above.
exec /usr/bin/python3 tools/levels/report.py --content "$content" --bin build/rel/tirachinas "$@"
