#!/usr/bin/env python3
"""A contact sheet of a map's start views: docs/levels/mapN.png.

Takes each level's start view with the game's own screenshot (`tirachinas --screenshot
--level N`, a 16:9 picture once everything has settled) and lays them out in rows, in level
order. Plain Python: a PNG reader and writer of the game's own 8-bit RGB(A) output.

    python3 tools/levels/contact_sheet.py 1 [--bin build/rel/tirachinas] [--out docs/levels/map1.png]
"""
import argparse
import concurrent.futures as cf
import json
import os
import struct
import subprocess
import tempfile
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
PER_MAP = 42
COLS = 6
W, H = 480, 270
GAP = 6


def read_png(path):
    """(width, height, rows of RGB bytes) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat = 8, b""
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), f"{path}: only 8-bit RGB(A)"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        i = y * (stride + 1)
        ft, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        if ft == 1:
            for x in range(bpp, stride):
                line[x] = (line[x] + line[x - bpp]) & 255
        elif ft == 2:
            for x in range(stride):
                line[x] = (line[x] + prev[x]) & 255
        elif ft == 3:
            for x in range(stride):
                left = line[x - bpp] if x >= bpp else 0
                line[x] = (line[x] + ((left + prev[x]) >> 1)) & 255
        elif ft == 4:
            for x in range(stride):
                a = line[x - bpp] if x >= bpp else 0
                b, c = prev[x], prev[x - bpp] if x >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[x] = (line[x] + pred) & 255
        rows.append(line)
        prev = line
    if bpp == 4:
        rows = [bytearray(b for x in range(w) for b in r[x * 4:x * 4 + 3]) for r in rows]
    return w, h, rows


def write_png(path, w, h, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def shoot(binary, level, path):
    with tempfile.TemporaryDirectory() as data:
        subprocess.run([binary, "--screenshot", path, "--level", str(level), "--at", "8",
                        "--size", f"{W}x{H}", "--data-dir", data, "--content",
                        os.path.join(ROOT, "assets")], check=True, capture_output=True)
    return read_png(path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("map", type=int)
    ap.add_argument("--bin", default=os.path.join(ROOT, "build", "rel", "tirachinas"))
    ap.add_argument("--out")
    ap.add_argument("--jobs", type=int, default=8)
    args = ap.parse_args()
    with open(os.path.join(ROOT, "assets", "container.json")) as f:
        count = len(json.load(f)["niveles"])
    first = (args.map - 1) * PER_MAP + 1
    levels = [n for n in range(first, first + PER_MAP) if n <= count]
    out = args.out or os.path.join(ROOT, "docs", "levels", f"map{args.map}.png")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp, cf.ProcessPoolExecutor(args.jobs) as pool:
        shots = list(pool.map(shoot, [args.bin] * len(levels), levels,
                              [os.path.join(tmp, f"{n}.png") for n in levels]))
    rows_n = (len(shots) + COLS - 1) // COLS
    sw, sh = COLS * W + (COLS + 1) * GAP, rows_n * H + (rows_n + 1) * GAP
    sheet = [bytearray(b"\x30\x30\x30" * sw) for _ in range(sh)]
    for k, (w, h, rows) in enumerate(shots):
        x0 = GAP + (k % COLS) * (W + GAP)
        y0 = GAP + (k // COLS) * (H + GAP)
        for y in range(min(h, H)):
            sheet[y0 + y][x0 * 3:(x0 + min(w, W)) * 3] = rows[y][:min(w, W) * 3]
    write_png(out, sw, sh, sheet)
    print(f"{out}: {len(shots)} levels")


if __name__ == "__main__":
    main()
