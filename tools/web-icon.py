#!/usr/bin/env python3
"""Draws the page's app icon (a red bird before a slingshot, on a night-blue tile) as a PNG of
SIZE x SIZE pixels: usage web-icon.py SIZE OUT.png. Python's standard library only."""
import math
import struct
import sys
import zlib

SKY_TOP, SKY_BOTTOM = (0x1B, 0x15, 0x30), (0x3A, 0x5A, 0x9A)
WOOD, BAND = (0x8B, 0x5A, 0x2B), (0x3D, 0x21, 0x12)
RED, DARK_RED = (0xD9, 0x3A, 0x2B), (0x9E, 0x22, 0x18)
WHITE, BLACK, BEAK = (0xFF, 0xFF, 0xFF), (0x1A, 0x1A, 0x1A), (0xF2, 0xB6, 0x32)


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def colour_at(x, y):
    """The picture at (x, y) in [0, 1]^2, y down; the last shape that covers it wins."""
    t = y
    c = tuple(int(a + (b - a) * t) for a, b in zip(SKY_TOP, SKY_BOTTOM))
    # The slingshot: a stem and two arms, with the band between the arms.
    if segment_distance(x, y, 0.30, 0.92, 0.30, 0.66) < 0.045:
        c = WOOD
    for ax in (0.17, 0.43):
        if segment_distance(x, y, 0.30, 0.68, ax, 0.46) < 0.038:
            c = WOOD
    if segment_distance(x, y, 0.17, 0.47, 0.43, 0.47) < 0.014:
        c = BAND
    # The bird, flying up to the right.
    bx, by, r = 0.62, 0.40, 0.22
    d = math.hypot(x - bx, y - by)
    if d < r:
        c = RED if y < by + 0.08 else DARK_RED
    if math.hypot(x - 0.70, y - 0.34) < 0.065:
        c = WHITE
    if math.hypot(x - 0.72, y - 0.34) < 0.03:
        c = BLACK
    # The beak: a triangle pointing right.
    if 0.80 < x < 0.93 and abs(y - 0.43) < (0.93 - x) * 0.45:
        c = BEAK
    # The brow, for a determined look.
    if segment_distance(x, y, 0.63, 0.27, 0.77, 0.30) < 0.018:
        c = BLACK
    return c


def png(size):
    ss = 3  # samples per pixel side: smooth edges
    rows = bytearray()
    for j in range(size):
        rows.append(0)
        for i in range(size):
            acc = [0, 0, 0]
            for sj in range(ss):
                for si in range(ss):
                    c = colour_at((i + (si + 0.5) / ss) / size, (j + (sj + 0.5) / ss) / size)
                    for k in range(3):
                        acc[k] += c[k]
            rows.extend(int(a / (ss * ss)) for a in acc)

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack('>IIBBBBB', size, size, 8, 2, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) +
            chunk(b'IDAT', zlib.compress(bytes(rows), 9)) + chunk(b'IEND', b''))


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit('usage: web-icon.py SIZE OUT.png')
    with open(sys.argv[2], 'wb') as f:
        f.write(png(int(sys.argv[1])))
