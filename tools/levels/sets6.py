#!/usr/bin/env python3
"""Castle pieces of map 6 (ramparts): curtain walls of loose cubes with merlons, towers of
cubes, stacked tower rooms, halls with pointed roofs, gatehouses and sealed stone cells.

Every piece returns the height of its top, so pieces stack as in the kit.

    python3 tools/levels/sets6.py      # pieces, view size and fill of every level of map 6
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402
from kit import GAP, P  # noqa: E402

COURSE = 1.0 + GAP  # one row of cubes
SIZE_MAX = 12.5  # a small enemy stays 4% of the screen's height
FILL = 0.8  # the tallest block reaches 40% of the view's height: 0.8 x sizeCamera


def wall(v, x0, cols, b, mat, rows, crown=None, kin=False, foot=0):
    """A curtain of cubes from x0 to the right, `cols` across and `rows` up, with merlons at
    both ends and every second cube between; the lowest `foot` courses (all with `kin`) stand
    fixed, which keeps the physics of a big wall cheap. Returns the height of the wall walk."""
    for r in range(rows):
        for c in range(cols):
            v.cube(x0 + c, b + r * COURSE, mat, kin=kin or r < foot)
    top = b + rows * COURSE
    if crown:
        at = list(range(0, cols, 2))
        if cols - 1 - at[-1] >= 2:
            at.append(cols - 1)
        for c in at:
            v.cube(x0 + c, top, crown)
    return top


def tower(v, x, b, mat, rows, wide=2, cap=None, kind=None, capmat=None, foot=0):
    """A tower of cubes `wide` across on a fixed footing `foot` courses high. cap "merlons": a
    cube on each edge (an enemy between them when the tower is three wide), "roof": a point on
    every column, "nest": a lookout, a plank with a merlon each side of the enemy."""
    x0 = x - (wide - 1) / 2
    top = wall(v, x0, wide, b, mat, rows, foot=foot)
    cm = capmat or mat
    if cap == "merlons":
        v.cube(x0, top, cm)
        v.cube(x0 + wide - 1, top, cm)
        if kind is not None:
            v.enemy(x, top, kind)
        return top + COURSE
    if cap == "roof":
        for c in range(wide):
            v.tri(x0 + c, top, cm)
        return top + COURSE
    if cap == "nest":  # a plank with a merlon each side of the enemy, which cannot roll off
        b = v.plank(x, top, cm)
        d = kit.ENEMY_HALF_W[kind if kind is not None else 0] + 0.56
        v.cube(x - d, b, cm)
        v.cube(x + d, b, cm)
        if kind is not None:
            v.enemy(x, b, kind)
        return b + COURSE
    if kind is not None:
        return v.enemy(x, top, kind)
    return top


def lookout(v, x, b, mat, rows, kind=0, gap=0.3, foot=0):
    """A tower of cubes two wide whose top course parts into a notch `gap` wide with the
    enemy sunk in it: a round enemy on a flat top rolls off at the slightest tilt, in the
    notch it stays until a hit moves the cubes."""
    x0 = x - 0.5
    top = wall(v, x0, 2, b, mat, rows - 1, foot=foot)
    for c, s in ((0, -1), (1, 1)):
        v.cube(x0 + c + s * gap / 2, top, mat, kin=rows - 1 < foot)
    top += COURSE
    r = kit.ENEMY_HALF[kind]
    sink = r - (r * r - gap * gap / 4) ** 0.5
    return v.enemy(x, top - sink, kind)


def room(v, x, b, mat, kind=0, high=2, floor=None, kin=False):
    """A tower room: a column of cubes each side of an enemy, a long plank over it."""
    dx = kit.ENEMY_HALF_W[kind if kind is not None else 0] + 0.56
    for s in (-1, 1):
        for r in range(high):
            v.cube(x + s * dx, b + r * COURSE, mat, kin=kin)
    if kind is not None:
        v.enemy(x, b, kind)
    return v.plank(x, b + high * COURSE, floor or mat, kin=kin)


def roof(v, x, b, mat, n=3):
    """A pointed roof of `n` triangles on a plank."""
    for i in range(n):
        v.tri(x + (i - (n - 1) / 2) * 1.2, b, mat)
    return b + COURSE


def donjon(v, x, b, floors, top=None, high=2):
    """Tower rooms stacked: floors are (material, enemy kind or None); a pointed roof."""
    for mat, kind in floors:
        b = room(v, x, b, mat, kind, high)
    return roof(v, x, b, top) if top else b


def hall(v, x, b, storeys, top=None):
    """Wide storeys of tall posts and long planks, an enemy in each; a pointed roof."""
    for mat, kind in storeys:
        t = v.post(x - 1.7, b, mat, tall=True)
        v.post(x + 1.7, b, mat, tall=True)
        if kind is not None:
            v.enemy(x, b, kind)
        b = v.plank(x, t, mat)
    return roof(v, x, b, top) if top else b


def gatehouse(v, x, b, mat, rows, kind=0, lintel=None, wide=1, crown=None, foot=0):
    """Two piers of cubes either side of a gateway with an enemy in it, a lintel across;
    piers two wide carry a merlon on their outer column. The lowest `foot` courses stand
    fixed."""
    for s in (-1, 1):
        for c in range(wide):
            for r in range(rows):
                v.cube(x + s * (1.56 + c), b + r * COURSE, mat, kin=r < foot)
    if kind is not None:
        v.enemy(x, b, kind)
    top = v.plank(x, b + rows * COURSE, lintel or mat)
    if wide > 1:
        for s in (-1, 1):
            v.cube(x + s * 2.56, b + rows * COURSE, crown or mat)
    return top


def cell(v, x, b, kind=0, high=1, thick=2):
    """A sealed cell of fixed stone, its walls and roof `thick` cubes deep: no hit breaks
    through it, only a bomb or a blast reaches the enemy inside."""
    d = kit.ENEMY_HALF_W[kind] + 0.56
    for s in (-1, 1):
        for t in range(thick):
            for r in range(high):
                v.cube(x + s * (d + t), b + r * COURSE, P, kin=True)
    v.enemy(x, b, kind)
    w = d + thick - 1
    for row in range(thick):
        for i in range(2 * thick + 1):
            v.cube(x - w + i * w / thick, b + (high + row) * COURSE, P, kin=True)
    return b + (high + thick) * COURSE


def hall_on_cell(v, x, b, kind=2, mat=kit.H, k=0, top=None, posts=1.3):
    """A hall standing in the tray of a sealed cell's roof: a fixed merlon at each edge keeps
    a bird that brings the hall down lying on the roof, close enough for its blast."""
    t = cell(v, x, b, kind)
    w = kit.ENEMY_HALF_W[kind] + 0.56 + 1
    for s in (-1, 1):
        v.cube(x + s * w, t, P, kin=True)
    p = v.post(x - posts, t, mat, tall=True)
    v.post(x + posts, t, mat, tall=True)
    if k is not None:
        v.enemy(x, t, k)
    p = v.plank(x, p, mat)
    return roof(v, x, p, top) if top else p


def boulder(v, x, b, mat):
    v.ball(x, b, mat)
    return b + COURSE


def problems(v):
    """What breaks the framing rules: the view too wide or tall, the structure too low."""
    cam, left, size = v.framing()
    out = []
    if size > SIZE_MAX:
        out.append(f"view size {size}")
    top = kit.GROUND
    for blk in v.blocks:
        shape = blk["tipoDeBloque"] % 5
        up = blk["rotacionesObjectosZ"] == 90
        h = 0.5 if shape > 1 else (2 if up and shape == 0 else 1 if up else 0.25)
        top = max(top, blk["posicionesObjectos"][1] + h)
    if top - kit.GROUND < FILL * size:
        out.append(f"top {top:.2f} under {FILL * size + kit.GROUND:.2f}")
    if v.pieces() > 80:
        out.append(f"{v.pieces()} pieces")
    return size, top, out


def main():
    import maps
    mod = __import__("map6")
    for i, fn in enumerate(maps.ordered(mod)):
        v = fn()
        size, top, bad = problems(v)
        mats = {b["tipoDeBloque"] // 5 for b in v.blocks}
        print(f"{211 + i} {fn.__name__}: {v.pieces()} pieces, {len(v.enemies)} enemies, "
              f"size {size}, top {top:.2f}, {len(mats)} materials"
              + ("  PROBLEM " + "; ".join(bad) if bad else ""))


if __name__ == "__main__":
    main()
