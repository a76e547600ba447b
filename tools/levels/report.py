#!/usr/bin/env python3
"""Measures every level of a content folder with the level bot and reports it.

    python3 tools/levels/report.py [--content assets] [--bin build/rel/tirachinas]
                                   [--runs 200] [--search quick] [--update-replays]
                                   [--levels 62,82,137]

Writes:
  CONTENT/levels/metrics.json   every level's figures, and the cheap check figures that
                                tests/levels/metrics_test.cpp compares with a fresh bot run
  build/levels/report.md        the table
  build/levels/report.png       win rate and three-star share along each map
  build/levels/bot.jsonl        the bot's own output
  build/levels/replays/         each level's best run, in the format of assets/replays/
With --update-replays, the best runs that win from a fresh scene also go to CONTENT/replays/.
With --levels, only those levels are measured again and their entries replaced in metrics.json.

    python3 tools/levels/report.py --from-metrics [--content assets]

plays nothing: it remakes docs/levels/ (bot_1-N.jsonl, table.md, report.png, difficulty.png)
and the README's per-map rows of pieces, win rate and three-star share from the stored
CONTENT/levels/metrics.json.
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "build", "levels")
LEVELS_PER_MAP = 42
# What the test runs again: a few random attempts and the stand-still check per level.
CHECK = {"runs": 4, "seed": 1, "search": "none"}


def fnv1a(data):
    """64-bit FNV-1a of a file's bytes, as the test computes it."""
    h = 0xCBF29CE484222325
    for b in data:
        h = ((h ^ b) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return f"{h:016x}"


def bot(binary, content, runs, seed, search, out, replays=None, only=None, threads=None):
    """The bot's rows by level: of every level, or of the levels `only` names."""
    rows = {}
    for pick in [["--level", str(n)] for n in only] if only else [["--all"]]:
        cmd = [binary, "bot", *pick, "--content", content, "--runs", str(runs), "--seed",
               str(seed), "--search", search, "--out", out]
        if replays:
            cmd += ["--replays", replays]
        if threads:
            cmd += ["--threads", str(threads)]
        print("+", " ".join(cmd), flush=True)
        subprocess.run(cmd, check=True)
        with open(out) as f:
            rows.update({r["level"]: r for r in map(json.loads, f)})
    return rows


def check_figures(r):
    x = r["random"]
    return {"winRate": x["winRate"], "threeStarShare": x["threeStarShare"],
            "meanBirds": x["meanBirds"], "meanScore": x["meanScore"],
            "standsStill": r["standStill"]["ok"]}


def pct(v):
    return f"{round(v * 100)}%"


def three_star_share(m):
    """A level the random player never wins has no share of three-star wins."""
    r = m["random"]
    return r["threeStarShare"] if r["winRate"] > 0 else float("nan")


def table(levels):
    head = ("| level | win | 3★ of wins | birds | score | best run | 1st-bird grid wins "
            "| winning-bird grid wins | without abilities | stands still |")
    rows = [head, "|" + "---|" * 10]
    for m in levels:
        r, b, n = m["random"], m.get("best"), m.get("noAbility")
        if b and b["won"]:
            best = f"{b['score']} {b['stars']}★ {b['birds']} birds" + (
                "" if b["replayWins"] else " (not from a fresh scene)")
        else:
            best = f"no win ({b['enemiesLeft']} left)" if b else "-"
        without = (f"{n['stars']}★ {n['birds']} birds" if n["won"] else "no win") if n else "-"
        rows.append(f"| {m['level']} | {pct(r['winRate'])} | {pct(r['threeStarShare'])} | "
                    f"{r['meanBirds']:.2f} | {r['meanScore']:.0f} | {best} | "
                    f"{pct(b['firstBirdWinShare']) if b else '-'} | "
                    f"{pct(b['winningBirdWinShare']) if b else '-'} | {without} | "
                    f"{'yes' if m['standStill']['ok'] else 'NO: ' + '; '.join(m['standStill']['problems'])} |")
    return "\n".join(rows) + "\n"


def plot(levels, path):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    maps = (len(levels) + LEVELS_PER_MAP - 1) // LEVELS_PER_MAP
    fig, axes = plt.subplots(maps, 1, figsize=(12, 3.2 * maps), squeeze=False)
    for k in range(maps):
        ax = axes[k][0]
        part = levels[k * LEVELS_PER_MAP:(k + 1) * LEVELS_PER_MAP]
        xs = [m["level"] for m in part]
        ax.plot(xs, [m["random"]["winRate"] * 100 for m in part], "o-", label="win rate (random player)")
        ax.plot(xs, [three_star_share(m) * 100 for m in part], "s--",
                label="three stars, share of wins")
        lost = [m["level"] for m in part if m.get("best") and not m["best"]["won"]]
        if lost:
            ax.plot(lost, [0] * len(lost), "rx", markersize=10, label="no win found")
        ax.set_ylim(-5, 105)
        ax.set_ylabel("%")
        ax.set_title(f"map {k + 1}")
        ax.set_xticks(xs)
        ax.tick_params(axis="x", labelsize=7)
        ax.grid(alpha=0.3)
        ax.legend(loc="upper right", fontsize=8)
    axes[-1][0].set_xlabel("level")
    fig.tight_layout()
    fig.savefig(path, dpi=100)


# A row of the README's per-map tables: map, pieces, win rate of the first and last levels.
README_ROW = re.compile(r"^\| (\d+) \| \d+–\d+ \| [\d.]+–[\d.]+% →.*$", re.M)


def map_row(k, levels, content):
    """The README's row of map k: pieces (decor too) from the level files, the random
    player's win rate over the first three and last three levels, the three-star share."""
    def figure(x):
        return f"{100 * x:.1f}".rstrip("0").rstrip(".")

    def pieces(m):
        with open(os.path.join(content, m["file"])) as f:
            d = json.load(f)
        return sum(len(d[key]) for key in ("posicioneses", "posicionesEnemigos",
                                           "posicionesTanques", "posicionesObjectos"))

    part = levels[(k - 1) * LEVELS_PER_MAP:k * LEVELS_PER_MAP]
    counts = [pieces(m) for m in part]
    wins = [m["random"]["winRate"] for m in part]
    shares = [v for v in map(three_star_share, part) if v == v]
    first, last = wins[:3], wins[-3:]
    return (f"| {k} | {min(counts)}–{max(counts)} | {figure(min(first))}–{figure(max(first))}% "
            f"→ {figure(min(last))}–{figure(max(last))}% | {figure(min(shares))}–"
            f"{figure(max(shares))}%, median {100 * statistics.median(shares):.1f}% |")


def from_metrics(content):
    """Remakes the docs of the bot's figures from CONTENT/levels/metrics.json, playing nothing."""
    import maps
    path = os.path.join(content, "levels", "metrics.json")
    with open(path) as f:
        levels = sorted(json.load(f)["levels"], key=lambda m: m["level"])
    docs = os.path.join(ROOT, "docs", "levels")
    last = levels[-1]["level"]
    # Only the bot's own figures: the check figures and the digest are the test's.
    with open(os.path.join(docs, f"bot_1-{last}.jsonl"), "w") as f:
        for m in levels:
            f.write(json.dumps({k: v for k, v in m.items()
                                if k not in ("file", "fnv1a", "check")}) + "\n")
    with open(os.path.join(docs, "table.md"), "w") as f:
        f.write(f"# The level bot's table, levels 1-{last}\n\n"
                f"From `{os.path.relpath(path, ROOT)}`.\n\n" + table(levels))
    plot(levels, os.path.join(docs, "report.png"))
    maps.difficulty_plot({m["level"]: m for m in levels}, os.path.join(docs, "difficulty.png"))
    readme = os.path.join(ROOT, "README.md")
    with open(readme) as f:
        text = f.read()
    text = README_ROW.sub(lambda row: map_row(int(row.group(1)), levels, content), text)
    with open(readme, "w") as f:
        f.write(text)
    print(f"wrote {docs}/ and the per-map rows of {readme} from {path}")
    return 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--content", default=os.path.join(ROOT, "assets"))
    ap.add_argument("--bin", default=os.path.join(ROOT, "build", "rel", "tirachinas"))
    ap.add_argument("--runs", type=int, default=200)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--search", default="quick", choices=["quick", "fine"])
    ap.add_argument("--update-replays", action="store_true")
    ap.add_argument("--threads", type=int, help="the bot's threads (default: every core)")
    ap.add_argument("--levels", type=lambda v: [int(n) for n in v.split(",")],
                    help="measure only these levels, keep the stored figures of the others")
    ap.add_argument("--from-metrics", action="store_true",
                    help="play nothing: remake docs/levels/ and the README's per-map rows "
                         "from the stored metrics.json")
    args = ap.parse_args()
    content = os.path.abspath(args.content)
    if args.from_metrics:
        return from_metrics(content)
    os.makedirs(OUT, exist_ok=True)
    replays = os.path.join(OUT, "replays")
    shutil.rmtree(replays, ignore_errors=True)
    os.makedirs(replays)

    full = bot(args.bin, content, args.runs, args.seed, args.search,
               os.path.join(OUT, "bot.jsonl"), replays, args.levels, args.threads)
    check = bot(args.bin, content, CHECK["runs"], CHECK["seed"], CHECK["search"],
                os.path.join(OUT, "check.jsonl"), None, args.levels, args.threads)
    with open(os.path.join(content, "container.json")) as f:
        files = json.load(f)["niveles"]
    stored = {}
    if args.levels:
        with open(os.path.join(content, "levels", "metrics.json")) as f:
            old = json.load(f)
        if old["full"] != {"runs": args.runs, "seed": args.seed, "search": args.search}:
            sys.exit(f"--levels needs the stored settings {old['full']}")
        stored = {m["level"]: m for m in old["levels"]}
    levels = []
    for n, name in enumerate(files, 1):
        if args.levels and n not in args.levels:
            levels.append(stored[n])
            continue
        with open(os.path.join(content, name), "rb") as f:
            digest = fnv1a(f.read())
        m = {"level": n, "file": name, "fnv1a": digest, "check": check_figures(check[n])}
        for key in ("random", "best", "noAbility", "standStill"):
            if key in full[n]:
                m[key] = full[n][key]
        levels.append(m)
    metrics = {
        "about": "Written by tools/levels/report.sh; tests/levels/metrics_test.cpp runs the "
                 "check again on a few levels and compares.",
        "full": {"runs": args.runs, "seed": args.seed, "search": args.search},
        "check": CHECK,
        "levels": levels,
    }
    path = os.path.join(content, "levels", "metrics.json")
    with open(path, "w") as f:
        json.dump(metrics, f, indent=1, ensure_ascii=False)
        f.write("\n")
    md = table(levels)
    with open(os.path.join(OUT, "report.md"), "w") as f:
        f.write(md)
    plot(levels, os.path.join(OUT, "report.png"))
    if args.update_replays:
        for m in levels:
            if args.levels and m["level"] not in args.levels:
                continue
            if m.get("best", {}).get("replayWins"):
                shutil.copy(os.path.join(replays, f"{m['level']:03d}.json"),
                            os.path.join(content, "replays", f"{m['level']:03d}.json"))
    print(md)
    print(f"wrote {path}, {OUT}/report.md, {OUT}/report.png")
    unwon = [m["level"] for m in levels if m.get("best") and not m["best"]["won"]]
    moving = [m["level"] for m in levels if not m["standStill"]["ok"]]
    if unwon:
        print("no win found for levels:", " ".join(map(str, unwon)))
    if moving:
        print("levels that do not stand still:", " ".join(map(str, moving)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
