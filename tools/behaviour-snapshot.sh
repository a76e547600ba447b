#!/usr/bin/env bash
# What a refactor must keep: every shipped level's recorded run as a trace, and the menu,
# level and gallery pictures. Two snapshots of two builds compare with `cmp` / `diff -r`.
#   tools/behaviour-snapshot.sh BINARY OUTDIR
set -euo pipefail
bin=$(realpath "$1")
out=$2
cd "$(dirname "$0")/.."
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
n=$(python3 -c 'import json; print(len(json.load(open("assets/container.json"))["niveles"]))')
for ((i = 1; i <= n; i++)); do
    f=$(printf 'assets/replays/%03d.json' "$i")
    mapfile -t args < <(python3 - "$f" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
if "seed" in r:
    print("--seed"); print(r["seed"])
for s in r["shots"]:
    v = [str(s["pull"][0]), str(s["pull"][1])] + ([str(s["ability"])] if "ability" in s else [])
    print("--shot"); print(",".join(v))
PY
)
    rm -rf "${data:?}"/*
    "$bin" sim --level "$i" --data-dir "$data" "${args[@]}" >"$out/$(printf '%03d' "$i").trace"
done
rm -rf "${data:?}"/*
"$bin" --data-dir "$data" --screenshot "$out/menu.png" --at 4
for page in maps map2 sound quit; do
    rm -rf "${data:?}"/*
    "$bin" --data-dir "$data" --menu "$page" --screenshot "$out/menu_$page.png" --at 3
done
rm -rf "${data:?}"/*
"$bin" --data-dir "$data" --screenshot "$out/gallery.png" --gallery
rm -rf "${data:?}"/*
"$bin" sim --level 25 --data-dir "$data" --shot -1.932,-0.518,1.5 --until 3.45 \
    --screenshot "$out/level.png" >/dev/null
rm -rf "${data:?}"/*
"$bin" --data-dir "$data" --level 1 --screenshot "$out/level1.png" --at 5
# The results panel, its coins on their way to the counter and at rest.
for t in 9.3 9.9 16; do
    rm -rf "${data:?}"/*
    "$bin" sim --level 1 --seed 1 --data-dir "$data" --shot -2.49,-0.218 --until "$t" \
        --screenshot "$out/results$t.png" >/dev/null
done
echo "$n traces and the pictures in $out"
