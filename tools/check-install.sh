#!/usr/bin/env bash
# Checks the installed game: unpacks the Debian package into a scratch root, moves the build
# folder out of the way and plays from the unpacked copy alone, from another folder.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
tools/setup.sh desktop-file-utils appstream
deb=$(ls build/pkg/tirachinas_*_amd64.deb)
size=$(du -h "$deb" | cut -f1)
scratch=$(mktemp -d)
moved=$root/build/pkg.away
trap 'rm -rf "$scratch"; [ -d "$moved" ] && mv "$moved" "$root/build/pkg"' EXIT
dpkg-deb -x "$deb" "$scratch/root"
mv "$root/build/pkg" "$moved"
bin=$scratch/root/usr/bin/tirachinas
fail() { echo "check-install: $*" >&2; exit 1; }

# The program must not know where it was built.
if grep -aq "$root" "$bin"; then fail "the program holds the source path $root"; fi
mkdir -p "$scratch/home" "$scratch/data"
cd "$scratch"
export HOME=$scratch/home SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software
unset TIRA_ASSETS
"$bin" --version
"$bin" check-content
"$bin" --screenshot "$scratch/level.png" --level 1 --at 3 --data-dir "$scratch/data" 2>/dev/null
[ -s "$scratch/level.png" ] || fail "no screenshot"
# A recorded run of level 1 wins from the installed copy.
shots=$(python3 -c '
import json,sys
r=json.load(open(sys.argv[1]))
a=["--seed",str(r.get("seed",1))]
for s in r["shots"]:
    v=[str(s["pull"][0]),str(s["pull"][1])]+([str(s["ability"])] if "ability" in s else [])
    a+=["--shot",",".join(v)]
print(" ".join(a))' "$scratch/root/usr/share/tirachinas/replays/001.json")
# shellcheck disable=SC2086
"$bin" sim --level 1 $shots --data-dir "$scratch/data" 2>/dev/null | tail -1 | tee "$scratch/end.json"
grep -q '"outcome":"won"' "$scratch/end.json" || fail "the recorded run of level 1 did not win"
desktop-file-validate "$scratch"/root/usr/share/applications/*.desktop
appstreamcli validate --no-net --explain "$scratch"/root/usr/share/metainfo/*.metainfo.xml
for s in 16 32 48 64 128 256; do
  [ -s "$scratch/root/usr/share/icons/hicolor/${s}x${s}/apps/io.github.tirachinas.Tirachinas.png" ] ||
    fail "no ${s}px icon"
done
echo "check-install: the installed copy works ($size package)"
