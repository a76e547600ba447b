#!/usr/bin/env python3
"""Finds a winning run for levels by playing them headless with `tirachinas sim`.

A beam search over shots: for the next bird it tries a grid of pulls (angle x stretch) and,
for a bird with an ability, a few press times, keeps the best few runs (most enemies dead,
then most points) and goes on from each of them. The first run that wins is written to
assets/replays/NNN.json, the file the replay test plays back.

    python3 tools/levels/find_shots.py 1 2 5-9 [--bin build/rel/tirachinas] [--beam 3]
    python3 tools/levels/find_shots.py --check 1-43    # replay the recorded runs only
"""
import argparse
import concurrent.futures as cf
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from maps import grid, sim  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
SEED = 1


def layout(level):
    with open(os.path.join(ASSETS, "container.json")) as f:
        names = json.load(f)["niveles"]
    with open(os.path.join(ASSETS, names[level - 1])) as f:
        return json.load(f)


def candidates(ability, fine):
    """Pulls as (dx, dy): the bird flies away from the pull."""
    angles = range(-10, 71, 3 if fine else 5)
    stretches = (2.5, 2.1, 1.8, 1.5, 1.3) if fine else (2.5, 2.0, 1.6)
    times = [None] if ability == 0 else [0.3, 0.5, 0.7, 0.9, 1.1, 1.4, 1.8]
    if ability == 5:
        times += [2.4, 3.2]  # goes off where it lies
    return grid(angles, stretches, times)


def rank(end):
    if end is None:
        return (-1, 0, 0)
    return (end["outcome"] == "won", -end["enemies"], end["score"])


def search(binary, level, beam, jobs, fine):
    L = layout(level)
    # Slot 3 is launched first.
    abilities = [s["tipoDeHabilidad"] for s in reversed(L["tipoDePersonajes"])]
    runs = [([], None)]
    with cf.ThreadPoolExecutor(jobs) as pool:
        for k in range(4):
            until = 2.7 + 4.6 * (k + 1) + (8 if k == 3 else 5)
            tried = []
            for prefix, _ in runs:
                cands = candidates(abilities[k], fine)
                futs = {pool.submit(sim, binary, level, prefix + [c], until): c for c in cands}
                for f in cf.as_completed(futs):
                    tried.append((rank(f.result()), prefix + [futs[f]], f.result()))
            tried.sort(key=lambda t: t[0], reverse=True)
            best = tried[0]
            print(f"level {level} shot {k + 1}: best {best[0]} of {len(tried)}", flush=True)
            if best[0][0]:
                return best[1]
            seen, runs = set(), []
            for r, shots, end in tried:
                key = r
                if key in seen:
                    continue
                seen.add(key)
                runs.append((shots, end))
                if len(runs) == beam:
                    break
    return None


def parse_levels(specs):
    out = []
    for s in specs:
        if "-" in s:
            a, b = s.split("-")
            out += range(int(a), int(b) + 1)
        else:
            out.append(int(s))
    return out


def replay_path(level):
    return os.path.join(ASSETS, "replays", f"{level:03d}.json")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("levels", nargs="+")
    ap.add_argument("--bin", default=os.path.join(ROOT, "build", "rel", "tirachinas"))
    ap.add_argument("--beam", type=int, default=3)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    ap.add_argument("--fine", action="store_true", help="a denser grid of pulls")
    ap.add_argument("--check", action="store_true", help="only replay the recorded runs")
    ap.add_argument("--force", action="store_true", help="search even if a recorded run wins")
    args = ap.parse_args()
    os.makedirs(os.path.join(ASSETS, "replays"), exist_ok=True)
    failed = []
    for level in parse_levels(args.levels):
        path = replay_path(level)
        if os.path.exists(path) and not args.force:
            with open(path) as f:
                rec = json.load(f)
            end = sim(args.bin, level, rec["shots"])
            ok = end is not None and end["outcome"] == "won"
            print(f"level {level}: recorded run {'wins' if ok else 'FAILS'} {end}", flush=True)
            if ok or args.check:
                if not ok:
                    failed.append(level)
                continue
        if args.check:
            print(f"level {level}: no recorded run")
            failed.append(level)
            continue
        shots = search(args.bin, level, args.beam, args.jobs, args.fine)
        if shots is None:
            print(f"level {level}: NO WIN FOUND", flush=True)
            failed.append(level)
            continue
        end = sim(args.bin, level, shots)
        if end is None or end["outcome"] != "won":
            print(f"level {level}: the found run does not win on its own: {end}")
            failed.append(level)
            continue
        with open(path, "w") as f:
            json.dump({"level": level, "seed": SEED, "shots": shots}, f)
            f.write("\n")
        print(f"level {level}: won with {len(shots)} shots, score {end['score']}", flush=True)
    if failed:
        print("failed:", " ".join(map(str, failed)))
        raise SystemExit(1)


if __name__ == "__main__":
    main()
