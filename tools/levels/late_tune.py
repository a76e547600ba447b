#!/usr/bin/env python3
"""Difficulty of maps 5 to 7 from the level bot: each level gets the step (late.STEPS) that
brings its untuned random-player win rate nearest its place on the map's curve (its place in
the map's ORDER, easiest first).

    python3 tools/levels/late_tune.py BOT.jsonl...   # the bot's figures of the untuned levels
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
# What each step multiplies the win rate by, as the bot measured it.
FACTOR = [1.0, 0.7, 0.4, 0.2, 0.1]


def target(m, i):
    a, b = CURVE[m]
    return a * (b / a) ** (i / 41)


def main():
    rows = {}
    for p in sys.argv[1:]:
        rows.update(maps.read_bot(p))
    steps = {}
    mods = {int(mod.__name__[3:]): mod for mod in maps.map_modules()}
    for m in (5, 6, 7):
        first = maps.MAPS[m][0]
        for i, fn in enumerate(maps.ordered(mods[m])):
            n = int(fn.__name__[1:])  # untuned figures are in the file's order
            if n not in rows:
                continue
            rate = max(rows[n]["random"]["winRate"], 0.005)
            want = target(m, i)
            k = min(range(len(FACTOR)), key=lambda k: abs(math.log(rate * FACTOR[k] / want)))
            steps[fn.__name__] = k
            print(f"{first + i} {fn.__name__}: untuned {rate * 100:4.0f}% want {want * 100:4.0f}% "
                  f"step {k}")
    with open(os.path.join(HERE, "late_tune.json"), "w") as f:
        json.dump(dict(sorted(steps.items())), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
