#!/usr/bin/env python3
"""Maps 2 to 4 (levels 43-168): writes them, measures them and draws their contact sheets.

    python3 tools/levels/maps.py write                 # assets/levels/043..168.json, container
    python3 tools/levels/maps.py still 43-84           # nothing moves or dies in 9 s unshot
    python3 tools/levels/maps.py random 43-84 [-n 300] # random player: win and 3-star share
    python3 tools/levels/maps.py stars 43-84           # search a three-star run, write replays
    python3 tools/levels/maps.py like                  # likeness of the levels of each map
    python3 tools/levels/maps.py sheet 2               # docs/levels/map2.png

`--bin` picks the game binary (default build/tirachinas).
"""
import argparse
import concurrent.futures as cf
import json
import math
import os
import random
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import kit  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
FIRST = 43
MAPS = {2: (43, 84), 3: (85, 126), 4: (127, 168), 5: (169, 210), 6: (211, 252), 7: (253, 294)}
SEED = 1
# ImageMagick; the one in /usr/bin, since a stand-in may come first on the PATH.
CONVERT = "/usr/bin/convert" if os.path.exists("/usr/bin/convert") else "convert"


def map_modules():
    import importlib
    mods = []
    for k in sorted(MAPS):
        try:
            mods.append(importlib.import_module(f"map{k}"))
        except ModuleNotFoundError:
            break
    return mods


def ordered(mod):
    """A map's level builders in play order: its ORDER (names, easiest first) when it has
    one, else the order of the file."""
    order = getattr(mod, "ORDER", None)
    if not order:
        return list(mod.LEVELS)
    by_name = {fn.__name__: fn for fn in mod.LEVELS}
    assert sorted(order) == sorted(by_name), f"{mod.__name__}: ORDER must name every level"
    return [by_name[n] for n in order]


MATERIAL = {"madera": 0, "piedra": 5, "hielo": 10}


def tuned(layout, tune):
    """A level's layout with its map's difficulty tuning: `swap` changes one material for
    another, `tanks` drops that many tanks from the end, `loose` lets fixed roofs move, `unfix` every fixed piece,
    `anchor` fixes what stands below a height, `birds` gives other birds (launch order)."""
    swap = {MATERIAL[a]: MATERIAL[b] for a, b in tune.get("swap", {}).items()}
    for blk in layout["posicioneses"]:
        kind = blk["tipoDeBloque"]
        mat, shape = kind - kind % 5, kind % 5
        blk["tipoDeBloque"] = swap.get(mat, mat) + shape
        if tune.get("loose") and blk["isKinematic"] and blk["rotacionesObjectosZ"] == 0:
            blk["isKinematic"] = False
        if tune.get("unfix"):
            blk["isKinematic"] = False
    if "anchor" in tune:
        # Pieces below this height stand fixed: the tower breaks above them, not at its foot.
        for blk in layout["posicioneses"]:
            if blk["posicionesObjectos"][1] < kit.GROUND + tune["anchor"]:
                blk["isKinematic"] = True
    if "birds" in tune:
        slots = [{"tipoDePersonaje": kit.BIRD[a], "tipoDeHabilidad": a}
                 for a in reversed(tune["birds"])]
        layout["tipoDePersonajes"] = slots
    drop = tune.get("tanks", 0)
    if drop:
        layout["posicionesTanques"] = layout["posicionesTanques"][:-drop]
    return layout


def cmd_write(args):
    layouts = []
    for mod in map_modules():
        tune = getattr(mod, "TUNE", {})
        for fn in ordered(mod):
            layouts.append(tuned(fn().json(), tune.get(fn.__name__, {})))
    layouts[-1]["ultimoNivel"] = True
    kit.write(ASSETS, FIRST, layouts)
    last = FIRST + len(layouts) - 1
    cpath = os.path.join(ASSETS, "container.json")
    with open(cpath) as f:
        text = f.read()
    head = text[: text.index('"niveles"')]
    names = [f"levels/{n:03d}.json" for n in range(1, last + 1)]
    lines = ",\n".join(f'    "{n}"' for n in names)
    with open(cpath, "w") as f:
        f.write(head + '"niveles": [\n' + lines + "\n  ]\n}\n")
    for n in range(FIRST, last + 1):
        d = layout(n)
        pieces = len(d["posicioneses"]) + len(d["posicionesEnemigos"]) + len(d["posicionesTanques"])
        print(f"{n}: {pieces} pieces, {len(d['posicionesEnemigos'])} enemies, "
              f"size {d['sizeCamera']}, cam {d['camaraInicial'][0]} left {d['limiteIzquierdaCamera']}")
    print(f"levels {FIRST}-{last} written")


def layout(level):
    with open(os.path.join(ASSETS, "levels", f"{level:03d}.json")) as f:
        return json.load(f)


def abilities(level):
    return [s["tipoDeHabilidad"] for s in reversed(layout(level)["tipoDePersonajes"])]


def shot_arg(shot):
    s = f"{shot['pull'][0]},{shot['pull'][1]}"
    if "ability" in shot:
        s += f",{shot['ability']}"
    return s


def sim(binary, level, shots, until=None, seed=SEED):
    with tempfile.TemporaryDirectory() as data:
        cmd = [binary, "sim", "--level", str(level), "--seed", str(seed), "--data-dir", data,
               "--content", ASSETS]
        for s in shots:
            cmd += ["--shot", shot_arg(s)]
        if until is not None:
            cmd += ["--until", f"{until:.2f}"]
        p = subprocess.run(cmd, capture_output=True, text=True)
    if p.returncode != 0:
        return None
    last = None
    for line in p.stdout.splitlines():
        try:
            e = json.loads(line)
        except ValueError:
            continue
        if e.get("ev") == "end":
            last = e
    return last


def parse_levels(specs):
    out = []
    for s in specs:
        if "-" in s:
            a, b = s.split("-")
            out += range(int(a), int(b) + 1)
        else:
            out.append(int(s))
    return out


def cmd_still(args):
    bad = []
    with cf.ThreadPoolExecutor(args.jobs) as pool:
        ends = dict(zip(args.levels, pool.map(lambda n: sim(args.bin, n, [], 9), args.levels)))
    for n, end in ends.items():
        want = len(layout(n)["posicionesEnemigos"])
        if end is None or end["score"] != 0 or end["enemies"] != want:
            bad.append(n)
            print(f"{n}: MOVES {end}")
    print("still:", "all" if not bad else f"{len(bad)} fail: {bad}")


def random_shot(rng, ability):
    a = math.radians(rng.uniform(-10, 70))
    s = rng.uniform(1.0, 2.5)
    shot = {"pull": [round(-s * math.cos(a), 3), round(-s * math.sin(a), 3)]}
    if ability and rng.random() < 0.7:
        shot["ability"] = round(rng.uniform(0.3, 1.8), 2)
    return shot


def random_runs(binary, level, n, jobs):
    ab = abilities(level)
    rng = random.Random(level)
    plans = [[random_shot(rng, ab[k]) for k in range(4)] for _ in range(n)]
    with cf.ThreadPoolExecutor(jobs) as pool:
        ends = list(pool.map(lambda p: sim(binary, level, p[1], seed=p[0] + 1),
                             enumerate(plans)))
    wins = [e for e in ends if e and e["outcome"] == "won"]
    three = sum(1 for e in wins if e["stars"] == 3)
    two = sum(1 for e in wins if e["stars"] >= 2)
    # The best three-star win, its shots cut to those launched, for a replay.
    best = None
    for i, e in enumerate(ends):
        if e and e["outcome"] == "won" and e["stars"] == 3 and (
                best is None or e["score"] > best[0]):
            best = (e["score"], i + 1, plans[i][:4 - e["spawn"]])
    return (len(wins) / n, (three / len(wins) if wins else 0), (two / len(wins) if wins else 0),
            best)


def cmd_random(args):
    rows = {}
    for n in args.levels:
        w, s3, s2, best = random_runs(args.bin, n, args.n, args.jobs)
        rows[n] = (w, s3, s2)
        if args.record and best:
            record(args.bin, n, best[2], best[1])
        print(f"{n}: win {w * 100:5.1f}%  3-star {s3 * 100:5.1f}%  2+star {s2 * 100:5.1f}%",
              flush=True)
    if args.out:
        old = {}
        if os.path.exists(args.out):
            with open(args.out) as f:
                old = json.load(f)
        old.update({str(k): {"win": v[0], "three": v[1], "two": v[2]} for k, v in rows.items()})
        with open(args.out, "w") as f:
            json.dump(old, f, indent=1, sort_keys=True)


def record(binary, n, shots, seed, only_better=True):
    """Writes the run as level n's replay when it wins with three stars (and, with
    only_better, when it scores more than the recorded one)."""
    path = os.path.join(ASSETS, "replays", f"{n:03d}.json")
    end = sim(binary, n, shots, seed=seed)
    if not end or end["outcome"] != "won" or end["stars"] < 3:
        return False
    if only_better and os.path.exists(path):
        with open(path) as f:
            old = json.load(f)
        prev = sim(binary, n, old["shots"], seed=old.get("seed", SEED))
        if prev and prev["outcome"] == "won" and prev["stars"] == 3 and prev["score"] >= end["score"]:
            return False
    with open(path, "w") as f:
        json.dump({"level": n, "seed": seed, "shots": shots}, f)
        f.write("\n")
    return True


def grid(angles, stretches, times):
    """Every pull of the angles (degrees) and stretches, with each ability time (None: no
    press)."""
    out = []
    for a in angles:
        for s in stretches:
            t = math.radians(a)
            pull = [round(-s * math.cos(t), 3), round(-s * math.sin(t), 3)]
            for tm in times:
                shot = {"pull": pull}
                if tm is not None:
                    shot["ability"] = tm
                out.append(shot)
    return out


def candidates(ability, fine):
    angles = range(-12, 72, 2 if fine else 4)
    stretches = (2.5, 2.25, 2.0, 1.75, 1.5, 1.25) if fine else (2.5, 2.1, 1.7, 1.3)
    times = [None] if ability == 0 else [0.35, 0.6, 0.85, 1.1, 1.4, 1.8]
    if ability == 5:
        times += [2.6]
    return grid(angles, stretches, times)


def rank(end):
    if end is None:
        return (0, 0, -99, 0)
    won = end["outcome"] == "won"
    return (won, end["stars"] if won else 0, -end["enemies"], end["score"])


def star_search(binary, level, beam, jobs, fine):
    ab = abilities(level)
    runs = [[]]
    best = None
    with cf.ThreadPoolExecutor(jobs) as pool:
        for k in range(4):
            until = 2.7 + 4.6 * (k + 1) + (8 if k == 3 else 5)
            tried = []
            for prefix in runs:
                cands = candidates(ab[k], fine)
                futs = {pool.submit(sim, binary, level, prefix + [c], until): c for c in cands}
                for f in cf.as_completed(futs):
                    tried.append((rank(f.result()), prefix + [futs[f]]))
            tried.sort(key=lambda t: t[0], reverse=True)
            if best is None or tried[0][0] > best[0]:
                best = tried[0]
            if best[0][0] and best[0][1] == 3:
                return best[1]
            seen, runs = set(), []
            for rk, shots in tried:
                if rk[0] or rk in seen:
                    continue
                seen.add(rk)
                runs.append(shots)
                if len(runs) == beam:
                    break
    return best[1] if best and best[0][0] else None


def cmd_stars(args):
    failed = []
    for n in args.levels:
        path = os.path.join(ASSETS, "replays", f"{n:03d}.json")
        if os.path.exists(path) and not args.force:
            with open(path) as f:
                rec = json.load(f)
            end = sim(args.bin, n, rec["shots"])
            if end and end["outcome"] == "won" and end["stars"] == 3:
                print(f"{n}: recorded three-star run holds", flush=True)
                continue
        shots = star_search(args.bin, n, args.beam, args.jobs, args.fine)
        end = sim(args.bin, n, shots) if shots else None
        if not end or end["outcome"] != "won":
            print(f"{n}: NO WIN FOUND", flush=True)
            failed.append(n)
            continue
        with open(path, "w") as f:
            json.dump({"level": n, "seed": SEED, "shots": shots}, f)
            f.write("\n")
        print(f"{n}: won, {end['stars']} stars, score {end['score']}, {len(shots)} shots",
              flush=True)
        if end["stars"] < 3:
            failed.append(n)
    print("stars: done" if not failed else f"short of three stars: {failed}")


def cmd_like(args):
    worst = 0
    for m, (a, b) in MAPS.items():
        if args.map and m not in args.map:
            continue
        levels = [n for n in range(a, b + 1)
                  if os.path.exists(os.path.join(ASSETS, "levels", f"{n:03d}.json"))]
        data = {n: layout(n) for n in levels}
        for i in levels:
            for j in levels:
                if j <= i:
                    continue
                s = kit.likeness(data[i], data[j])
                worst = max(worst, s)
                if s > 0.5:
                    print(f"map {m}: {i} and {j} share {s * 100:.0f}%")
    print(f"highest likeness {worst * 100:.0f}%")


def read_bot(path):
    rows = {}
    with open(path) as f:
        for line in f:
            line = line.strip()
            if line:
                r = json.loads(line)
                rows[r["level"]] = r
    return rows


def cmd_order(args):
    """Puts a map's levels in the order of the bot's random-player win rate, easiest first,
    and writes that order into the map's file."""
    import importlib
    rows = read_bot(args.bot)
    mod = importlib.import_module(f"map{args.map}")
    fns = ordered(mod)
    a = MAPS[args.map][0]
    rate = {fn.__name__: rows[a + i]["random"]["winRate"] for i, fn in enumerate(fns)}
    names = sorted(rate, key=lambda n: -rate[n])
    for pinned in reversed(args.first or []):
        names.remove(pinned)
        names.insert(0, pinned)
    path = os.path.join(HERE, f"map{args.map}.py")
    with open(path) as f:
        text = f.read()
    lines = ["ORDER = ["]
    for i in range(0, len(names), 8):
        lines.append("    " + ", ".join(f'"{n}"' for n in names[i:i + 8]) + ",")
    lines.append("]")
    block = "\n".join(lines) + "\n"
    if "\nORDER = [" in text:
        # In place, so that the comment above it and whatever follows it stay.
        start = text.index("\nORDER = [") + 1
        end = text.index("\n]\n", start) + 3
        text = text[:start] + block + text[end:]
    else:
        text = (text.rstrip("\n") + "\n\n\n# Play order, easiest first, from the level bot's "
                "random player.\n" + block)
    with open(path, "w") as f:
        f.write(text)
    for n in names:
        print(n, f"{rate[n] * 100:.0f}%")


def cmd_plot(args):
    rows = {}
    for path in args.bot:
        rows.update(read_bot(path))
    difficulty_plot(rows, args.out)
    print(args.out)


def difficulty_plot(rows, out):
    """The bot's random-player win rate (blue) and three-star share (orange) along the levels
    of `rows` (the bot's figures by level), with the maps' bounds, as a PNG."""
    levels = sorted(rows)
    w, h, pad = 1400, 420, 40
    x0, x1 = levels[0], levels[-1]

    def px(n):
        return pad + (n - x0) * (w - 2 * pad) / max(1, x1 - x0)

    def py(v):
        return h - pad - v * (h - 2 * pad)
    draw = []
    for k in range(1, 8):
        n = 42 * k + 0.5
        if x0 < n < x1:
            draw.append(f"line {px(n):.1f},{pad} {px(n):.1f},{h - pad}")
    for v in (0.1, 0.5, 1.0):
        draw.append(f"line {pad},{py(v):.1f} {w - pad},{py(v):.1f}")
    cmd = [CONVERT, "-size", f"{w}x{h}", "xc:white", "-stroke", "#bbbbbb", "-fill", "none"]
    for d in draw:
        cmd += ["-draw", d]
    for key, colour in (("threeStarShare", "#e08a00"), ("winRate", "#1f5fbf")):
        pts = " ".join(f"{px(n):.1f},{py(rows[n]['random'][key]):.1f}" for n in levels)
        cmd += ["-stroke", colour, "-strokewidth", "2", "-draw", f"polyline {pts}"]
    cmd += ["-stroke", "none", "-fill", "black", "-pointsize", "14"]
    for k in range(7):
        mid = 42 * k + 21
        if x0 <= mid <= x1:
            cmd += ["-draw", f"text {px(mid) - 20:.1f},{pad - 10} 'map {k + 1}'"]
    cmd += ["-draw", f"text {pad},{h - 12} 'levels {x0}-{x1}: random-player win rate (blue), "
            f"three-star share of its wins (orange); lines at 10%, 50%, 100%'"]
    # No time stamps: the same figures give the same file.
    cmd += ["-define", "png:exclude-chunks=date,time", out]
    subprocess.run(cmd, check=True)


def cmd_reach(args):
    """Stars a player gets with the bot's best run capped at two stars, added up level by
    level, against the bound that opens each next map."""
    rows = {}
    for path in args.bot:
        rows.update(read_bot(path))
    total = 0
    for n in sorted(rows):
        b = rows[n]["best"]
        total += min(2, b["stars"]) if b["won"] else 0
        if n % 42 == 0:
            k = n // 42 + 1
            print(f"after level {n}: {total} stars; map {k} opens at {70 * (k - 1)}"
                  if k <= 7 else f"after level {n}: {total} stars")


def cmd_sheet(args):
    a, b = MAPS[args.map]
    out = os.path.join(ROOT, "docs", "levels")
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        def shoot(n):
            f = os.path.join(tmp, f"{n:03d}.png")
            env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy",
                       SDL_RENDER_DRIVER="software")
            subprocess.run([args.bin, "--screenshot", f, "--at", "6", "--size", "480x270",
                            "--level", str(n), "--data-dir", tmp, "--content", ASSETS],
                           env=env, capture_output=True)
            subprocess.run([CONVERT, f, "-fill", "white", "-undercolor", "#0008",
                            "-pointsize", "22", "-gravity", "northwest", "-annotate", "+6+4",
                            str(n), f])
            return f
        with cf.ThreadPoolExecutor(args.jobs) as pool:
            files = list(pool.map(shoot, range(a, b + 1)))
        rows = []
        for i in range(0, len(files), 6):
            row = os.path.join(tmp, f"row{i}.png")
            subprocess.run([CONVERT] + files[i:i + 6] + ["+append", row], check=True)
            rows.append(row)
        dest = os.path.join(out, f"map{args.map}.png")
        subprocess.run([CONVERT] + rows + ["-append", dest], check=True)
    print(dest)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--bin", default=os.path.join(ROOT, "build", "tirachinas"))
    ap.add_argument("--jobs", type=int, default=8)
    sub = ap.add_subparsers(dest="cmd", required=True)
    sub.add_parser("write")
    for name in ("still", "random", "stars"):
        p = sub.add_parser(name)
        p.add_argument("levels", nargs="+")
        if name == "random":
            p.add_argument("-n", type=int, default=300)
            p.add_argument("--out", help="merge the figures into this JSON file")
            p.add_argument("--record", action="store_true",
                           help="keep the best three-star win as the replay")
        if name == "stars":
            p.add_argument("--beam", type=int, default=3)
            p.add_argument("--fine", action="store_true")
            p.add_argument("--force", action="store_true")
    p = sub.add_parser("like")
    p.add_argument("map", type=int, nargs="*")
    p = sub.add_parser("order")
    p.add_argument("map", type=int, choices=sorted(MAPS))
    p.add_argument("bot", help="the bot's JSON lines for the map's levels as they are now")
    p.add_argument("--first", nargs="*", help="levels that open the map whatever their rate")
    p = sub.add_parser("plot")
    p.add_argument("out")
    p.add_argument("bot", nargs="+")
    p = sub.add_parser("reach")
    p.add_argument("bot", nargs="+")
    p = sub.add_parser("sheet")
    p.add_argument("map", type=int, choices=sorted(MAPS))
    args = ap.parse_args()
    if hasattr(args, "levels"):
        args.levels = parse_levels(args.levels)
    {"write": cmd_write, "still": cmd_still, "random": cmd_random, "stars": cmd_stars,
     "like": cmd_like, "order": cmd_order, "plot": cmd_plot, "reach": cmd_reach,
     "sheet": cmd_sheet}[args.cmd](args)


if __name__ == "__main__":
    main()
