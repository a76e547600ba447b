#!/usr/bin/env python3
"""Measures variants of map 4's levels side by side with the random player, in a scratch copy
of the content (the shipped levels stay as they are).

    python3 tools/levels/try4.py VARIANTS.py [--runs 200] [--bin build/rel/tirachinas]

VARIANTS.py defines VARIANTS: a list of (label, builder, tune), builder a function that returns
a kit.Level, tune a maps.tuned() table. A label that starts with a level number measures the
variant in that level's place (the random player's draws depend on the place); others go to
places 127 on.
"""
import argparse
import concurrent.futures as cf
import json
import os
import runpy
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import kit  # noqa: E402
import maps  # noqa: E402

SCRATCH = "/tmp/try4-content"
FIRST = 127


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("variants")
    ap.add_argument("--runs", type=int, default=200)
    ap.add_argument("--search", default="none", help="quick: also the best run and no-ability")
    ap.add_argument("--bin", default=os.path.join(maps.ROOT, "build", "rel", "tirachinas"))
    a = ap.parse_args()
    variants = runpy.run_path(a.variants)["VARIANTS"]
    assert len(variants) <= 42
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen",
               SDL_RENDER_DRIVER="software")

    def slot(i):
        head = variants[i][0].split()[0]
        return int(head) if head.isdigit() else FIRST + i

    def measure(i):
        _, build, tune = variants[i]
        root = f"{SCRATCH}-{i}"
        shutil.rmtree(root, ignore_errors=True)
        os.makedirs(os.path.join(root, "levels"))
        for name in os.listdir(maps.ASSETS):
            if name != "levels":
                os.symlink(os.path.join(maps.ASSETS, name), os.path.join(root, name))
        src = os.path.join(maps.ASSETS, "levels")
        for name in os.listdir(src):
            os.symlink(os.path.join(src, name), os.path.join(root, "levels", name))
        path = os.path.join(root, "levels", f"{slot(i):03d}.json")
        os.remove(path)
        with open(path, "w") as f:
            f.write(kit.dump(maps.tuned(build().json(), tune)))
        out = os.path.join(root, "bot.jsonl")
        subprocess.run([a.bin, "bot", "--content", root, "--level", str(slot(i)), "--runs",
                        str(a.runs), "--seed", "1", "--search", a.search, "--threads", "1",
                        "--out", out], env=env, check=True, stdout=subprocess.DEVNULL)
        with open(out) as f:
            return json.loads(f.readline())

    with cf.ThreadPoolExecutor(2) as pool:
        results = list(pool.map(measure, range(len(variants))))
    for i, (label, build, tune) in enumerate(variants):
        d = results[i]
        rnd = d["random"]
        lay = maps.tuned(build().json(), tune)
        pieces = len(lay["posicioneses"]) + len(lay["posicionesEnemigos"]) + len(
            lay["posicionesTanques"]) + len(lay.get("posicionesObjectos", []))
        print(f"{label:24s} win {100 * rnd['winRate']:5.1f}  3s {100 * rnd['threeStarShare']:5.1f}"
              f"  wins {round(rnd['winRate'] * rnd['runs']):3d}  enemies "
              f"{len(lay['posicionesEnemigos'])}  pieces {pieces}  still "
              f"{'ok' if d['standStill']['ok'] else 'NO'}", end="")
        if "best" in d:
            b, n = d["best"], d.get("noAbility", {})
            print(f"  best {b.get('stars')}* {b.get('birds')}b wb "
                  f"{100 * b.get('winningBirdWinShare', 0):.1f} noab {n.get('won')}", end="")
        print()


if __name__ == "__main__":
    main()
