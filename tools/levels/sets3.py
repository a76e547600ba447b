"""Set pieces of map 3: bunker complexes of fixed stone, halls, gates and sealed cells.

Like the kit's pieces, each stands on what is below it (`b`, the bottom) and returns the
height of its top, so that they stack. Fixed (`kin`) stone is the map's element: no hit moves
it, a hard head-on hit breaks a piece, and a blast clears it.
"""
from kit import GAP, G, M, MESETA, P, RAMPA

BAY = 4.0  # post to post under a long plank whose ends meet on the posts
MT = MESETA[3]
RT = RAMPA[3]


def slope(terrain, x):
    """Height of a terrain's surface at x (the ground where it has none)."""
    if terrain is MESETA:
        if 4 <= x <= 9:
            return G + (x - 4) * 0.8
        if 9 < x < 25:
            return MT
        if 25 <= x <= 30:
            return MT - (x - 25) * 0.8
    if terrain is RAMPA:
        if 6 <= x <= 16:
            return G + (x - 6) * 0.3
        if 16 < x <= 22:
            return RT
    return G


def pillar(v, x, b, mat, n, kin=False):
    for _ in range(n):
        b = v.cube(x, b, mat, kin=kin)
    return b


def casemate(v, x0, b, kinds, high=1, roof=P, sealed=True, pitch=3):
    """Cells side by side, `pitch` units each, walls of fixed stone between them, a roof of
    cubes (fixed when sealed) over all; None leaves a cell empty."""
    n = len(kinds)
    for i in range(n + 1):
        pillar(v, x0 + pitch * i, b, P, high, kin=True)
    for i, k in enumerate(kinds):
        if k is not None:
            v.enemy(x0 + pitch * i + pitch / 2, b, k)
    top = b + high * (1 + GAP)
    for c in range(pitch * n + 1):
        v.cube(x0 + c, top, roof, kin=sealed)
    return top + 1 + GAP


def hall(v, x0, b, mat, bays, tall=True, kin=False, deck=None, inside=()):
    """Posts BAY apart with long planks meeting on them; inside[i] are the enemies of bay i."""
    xs = [x0 + BAY * i for i in range(bays + 1)]
    for x in xs:
        top = v.post(x, b, mat, tall, kin)
    for i in range(bays):
        mid = (xs[i] + xs[i + 1]) / 2
        v.plank(mid, top, deck or mat, kin=kin)
        kinds = inside[i] if i < len(inside) else ()
        for j, k in enumerate(kinds):
            v.enemy(mid + (j - (len(kinds) - 1) / 2) * 1.3, b, k)
    return top + 0.5 + GAP


def gate(v, x, b, mat, high, lintel=None, kin=False, inside=()):
    """Two pillars of cubes under a long plank: an arch to shoot through or over."""
    for s in (-1, 1):
        top = pillar(v, x + s * 1.5, b, mat, high, kin)
    for j, k in enumerate(inside):
        v.enemy(x + (j - (len(inside) - 1) / 2) * 1.2, b, k)
    return v.plank(x, top, lintel or mat, kin=kin)


def storeys(v, x, b, floors, wide=True):
    """A house of storeys, each (material, tall posts, enemies inside, fixed)."""
    for mat, tall, kinds, kin in floors:
        dx = 1.7 if wide else 0.8
        top = v.post(x - dx, b, mat, tall, kin)
        v.post(x + dx, b, mat, tall, kin)
        for j, k in enumerate(kinds):
            v.enemy(x + (j - (len(kinds) - 1) / 2) * 1.2, b, k)
        b = v.plank(x, top, mat, long=wide, kin=kin)
    return b


def crown(v, x0, x1, b, mat, step=2.0):
    """Triangles along a top from x0 to x1."""
    n = int(round((x1 - x0) / step)) + 1
    for i in range(n):
        v.tri(x0 + i * step, b, mat)
    return b + 1 + GAP


def crenels(v, x0, x1, b, mat, step=2.0, kin=False):
    n = int(round((x1 - x0) / step)) + 1
    for i in range(n):
        v.cube(x0 + i * step, b, mat, kin=kin)
    return b + 1 + GAP
