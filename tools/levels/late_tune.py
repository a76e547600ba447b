#!/usr/bin/env python3
"""Difficulty of maps 5 to 7 from the level bot: each level's step (late.STEPS) moves its
random-player win rate toward its place on the map's curve, easiest first.

    python3 tools/levels/late_tune.py BOT.jsonl...   # updates late_tune.json, prints the curve
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import maps  # noqa: E402

# Win rate of a map's first and last levels: each map starts below the one before it and
# above that map's end, and the last one ends hard.
CURVE = {5: (0.40, 0.05), 6: (0.32, 0.04), 7: (0.26, 0.025)}
# A step multiplies the win rate by about this much.
FACTOR = 0.6


def target(m, i):
    a, b = CURVE[m]
    return a * (b / a) ** (i / 41)


def main():
    rows = {}
    for p in sys.argv[1:]:
        rows.update(maps.read_bot(p))
    path = os.path.join(HERE, "late_tune.json")
    steps = json.load(open(path)) if os.path.exists(path) else {}
    mods = {int(mod.__name__[3:]): mod for mod in maps.map_modules()}
    for m in (5, 6, 7):
        first = maps.MAPS[m][0]
        fns = [(first + i, fn) for i, fn in enumerate(maps.ordered(mods[m])) if first + i in rows]
        # Each level's place on the curve is its rank by win rate, as `maps.py order` sorts.
        fns.sort(key=lambda t: -rows[t[0]]["random"]["winRate"])
        for i, (n, fn) in enumerate(fns):
            rate = max(rows[n]["random"]["winRate"], 0.005)
            want = target(m, i)
            move = math.log(rate / want) / math.log(1 / FACTOR)
            k = steps.get(fn.__name__, 0)
            # Half a step of slack either way; never below the easier variant or past the last.
            if abs(move) > 0.7:
                k = max(-1, min(len(__import__("late").STEPS) - 1, k + int(round(move * 0.8))))
            steps[fn.__name__] = k
            print(f"{n} {fn.__name__}: win {rate * 100:4.0f}% want {want * 100:4.0f}% step {k}")
    with open(path, "w") as f:
        json.dump(dict(sorted(steps.items())), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
