"""Set pieces of map 4: towers tall enough to fill the screen's height, on footings of cubes.

Each returns the height of its top, as the pieces of kit.py do, so they stack.
"""
import kit
from kit import P


def footing(v, x, b, half, rows, mats=(P,)):
    """`rows` rows of cubes, `half` cubes each side of x."""
    for row in range(rows):
        m = mats[row % len(mats)]
        for i in range(2 * half):
            v.cube(x + i - half + 0.5, b, m)
        b += 1.01
    return b


def crown(v, x, b, kind, mat):
    """What tops a tower: "tri" a gable, "bat" two merlons, "spire" a cube and a gable,
    "crest" three gables."""
    if kind == "tri":
        return v.tri(x, b, mat)
    if kind == "bat":  # an enemy on the roof stands between the merlons
        v.cube(x - 1.5, b, mat)
        v.cube(x + 1.5, b, mat)
        return b
    if kind == "spire":
        return v.tri(x, v.cube(x, b, mat), mat)
    if kind == "crest":
        for dx in (-1.5, 0, 1.5):
            top = v.tri(x + dx, b, mat)
        return top
    return b


def highrise(v, x, b, mats, kinds, rows=1, fmats=(P,), top=None, cap=None, cap_mat=None,
             rooms=(), room_mat=None):
    """A skyscraper: storeys of tall posts and long planks on a footing four cubes wide.
    kinds: the enemy of each storey (None: empty); rooms: storeys whose enemy sits in a hut
    of its own; top: an enemy on the roof; cap: a crown (see `crown`)."""
    b = footing(v, x, b, 2, rows, fmats)
    for i, (m, k) in enumerate(zip(mats, kinds)):
        t = v.post(x - 1.7, b, m, tall=True)
        v.post(x + 1.7, b, m, tall=True)
        if i in rooms:
            kit.hut(v, x, b, room_mat or m, inside=(k,) if k is not None else ())
        elif k is not None:
            v.enemy(x, b, k)
        b = v.plank(x, t, m)
    b = crown(v, x, b, cap, cap_mat or mats[-1])
    if top is not None:
        b = v.enemy(x, b, top)
    return b


def column(v, x, b, mats, kind=0, rows=1, fmats=(P,), cap=None):
    """A slim tower: tall posts and short planks on a footing two cubes wide, an enemy on
    top or else a gable of `cap`."""
    b = footing(v, x, b, 1, rows, fmats)
    for m in mats:
        t = v.post(x - 0.75, b, m, tall=True)
        v.post(x + 0.75, b, m, tall=True)
        b = v.plank(x, t, m, long=False)
    if kind is not None:
        return v.enemy(x, b, kind)
    return v.tri(x, b, cap) if cap else b


def rooted_column(v, x, b, mats, **kw):
    """A column whose lowest course of cubes stands fixed: on a loose footing the pieces'
    entry can leave it a hair askew, and its top plank then creeps for a minute."""
    n0 = len(v.blocks)
    top = column(v, x, b, mats, **kw)
    for blk in v.blocks[n0:n0 + 2]:
        blk["isKinematic"] = True
    return top


def stilts(v, x, b, mats, kind=0, rows=1, fmats=(P,), cap=None):
    """Storeys of short posts and short planks: slim and easy to tip; an enemy on top or
    else a gable of `cap`."""
    b = footing(v, x, b, 1, rows, fmats)
    for m in mats:
        t = v.post(x - 0.8, b, m)
        v.post(x + 0.8, b, m)
        b = v.plank(x, t, m, long=False)
    if kind is not None:
        return v.enemy(x, b, kind)
    return v.tri(x, b, cap) if cap else b


def hall(v, x, b, mat, bays, kinds=(), tall=True, roof=None):
    """Bays side by side, each a pair of posts under a long plank, from x to the right;
    kinds: (bay, enemy kind) inside."""
    step = 4.1
    for i in range(bays):
        c = x + step * i
        t = v.post(c - 1.7, b, mat, tall)
        v.post(c + 1.7, b, mat, tall)
        v.plank(c, t, roof or mat)
    for i, kind in kinds:
        v.enemy(x + step * i, b, kind)
    return t + 0.51


def pillar(v, x, b, mats):
    """A stack of cubes."""
    for m in mats:
        b = v.cube(x, b, m)
    return b


def sealed(v, x, b, kind=0, high=1, thick=False):
    """An enemy in fixed stone: walls of `high` cubes and a roof of two layers of three fixed
    cubes, that only a bomb or a blast opens. Thick: a second wall on the slingshot's side and
    a third roof layer, for a cell in the open that hard hits alone would break."""
    d = kit.ENEMY_HALF_W[kind] + 0.56
    for s in (-1, 1):
        t = b
        for _ in range(high):
            t = v.cube(x + s * d, t, P, kin=True)
    if thick:
        pillar_top = b
        for _ in range(high + 3):
            pillar_top = v.cube(x - d - 1.02, pillar_top, P, kin=True)
    v.enemy(x, b, kind)
    for layer in range(3 if thick else 2):
        for dx in (-d, 0, d):
            top = v.cube(x + dx, t, P, kin=True)
        t = top
    return t
