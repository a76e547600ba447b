#!/usr/bin/env python3
"""Puts the level bot's figures for some levels into assets/levels/metrics.json, as
report.sh writes them, without measuring the other levels again; every level's file hash is
taken afresh, so only levels whose files are unchanged may keep their old figures.

    python3 tools/levels/late_metrics.py FULL.jsonl CHECK.jsonl
FULL: `bot` with report.sh's full settings; CHECK: `bot --runs 4 --search none`.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import report  # noqa: E402


def rows(path):
    with open(path) as f:
        return {r["level"]: r for r in map(json.loads, filter(str.strip, f))}


def main():
    full, check = rows(sys.argv[1]), rows(sys.argv[2])
    assets = os.path.join(report.ROOT, "assets")
    path = os.path.join(assets, "levels", "metrics.json")
    with open(path) as f:
        metrics = json.load(f)
    old = {m["level"]: m for m in metrics["levels"]}
    with open(os.path.join(assets, "container.json")) as f:
        files = json.load(f)["niveles"]
    levels = []
    for n, name in enumerate(files, 1):
        with open(os.path.join(assets, name), "rb") as f:
            digest = report.fnv1a(f.read())
        if n in full:
            m = {"level": n, "file": name, "fnv1a": digest,
                 "check": report.check_figures(check[n])}
            for key in ("random", "best", "noAbility", "standStill"):
                if key in full[n]:
                    m[key] = full[n][key]
        else:
            m = dict(old[n], file=name, fnv1a=digest)
        levels.append(m)
    metrics["levels"] = levels
    with open(path, "w") as f:
        json.dump(metrics, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print(f"wrote {path}: {len(levels)} levels, {len(full)} measured now")


if __name__ == "__main__":
    main()
