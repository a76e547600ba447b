"""Set pieces of map 5 (boulders), bigger than the shared ones: halls of storeys with balls on
their roofs, stairs of shelves that pass a ball down, racks, galleries and sealed stone cells.
Every piece returns the height of its top, as the kit's do.
"""
import kit
from kit import ENEMY_HALF_W, P, cup


def spread(n, step):
    return [(i - (n - 1) / 2) * step for i in range(n)]


def hall(v, x, b, floors, crown=(), cups=None, footing=None):
    """Wide storeys of tall posts and long planks. floors: (material, enemy kinds, roof
    material or None). crown: balls along the top roof; cups: (material, ball) for a cup in
    the middle of the top roof. footing: (material, kind), a cage that the hall stands on,
    its enemy safe from what falls unless the cage gives."""
    if footing:
        b = (crate(v, x, b, footing[0]) if footing[1] is None
             else kit.cage(v, x, b, footing[0], kind=footing[1]))
    for mat, kinds, roof in floors:
        top = v.post(x - 1.7, b, mat, tall=True)
        v.post(x + 1.7, b, mat, tall=True)
        for dx, k in zip(spread(len(kinds), 1.3), kinds):
            v.enemy(x + dx, b, k)
        b = v.plank(x, top, roof or mat)
    if cups:
        mat, ball = cups
        cup(v, x, b, mat, ball)
    for dx, m in zip(spread(len(crown), 1.25), crown):
        v.ball(x + dx, b, m)
    return b + (1.01 if crown or cups else 0)


def perch(v, x, b, mat, ball=P, tall=False):
    """Two short posts and a short plank, a ball on it."""
    top = v.post(x - 0.8, b, mat, tall)
    v.post(x + 0.8, b, mat, tall)
    top = v.plank(x, top, mat, long=False)
    if ball:
        v.ball(x, top, ball)
        return top + 1.01
    return top


def spire(v, x, b, mats, kinds=(), ball=None):
    """Slim storeys of short posts and short planks, an enemy inside the storeys named; a
    ball on top sits in a cup (a bare one rolls off a swaying tower)."""
    for i, m in enumerate(mats):
        if i < len(kinds) and kinds[i] is not None:
            v.enemy(x, b, kinds[i])
        top = v.post(x - 0.8, b, m)
        v.post(x + 0.8, b, m)
        b = v.plank(x, top, m, long=False)
    if ball:
        return cup(v, x, b, mats[-1], ball)
    return b


def column(v, x, b, mats, kinds=(), ball=None, stiff=0):
    """Slim storeys of tall posts and short planks. The posts of the lowest `stiff` storeys
    cannot turn: a tall column on them cannot rack and creep, yet a hit still knocks it down."""
    for i, m in enumerate(mats):
        if i < len(kinds) and kinds[i] is not None:
            v.enemy(x, b, kinds[i])
        for dx in (-0.75, 0.75):
            top = v.block(x + dx, b, m, "tabla", upright=True, frozen=i < stiff)
        b = v.plank(x, top, m, long=False)
    if ball:
        return cup(v, x, b, mats[-1], ball)
    return b


def pillar(v, x, b, mats, ball=None):
    """Cubes one on another, a ball balanced on top."""
    for m in mats:
        b = v.cube(x, b, m)
    if ball:
        v.ball(x, b, ball)
        return b + 1.01
    return b


def rack(v, x, b, mat, balls, stop=None):
    """A long plank on three cubes, one or two balls on it between two end cubes."""
    for dx in (-1.5, 0, 1.5):
        v.cube(x + dx, b, mat)
    top = v.plank(x, b + 1.01, mat)
    for s in (-1, 1):
        v.cube(x + s * 1.6, top, stop or mat)
    for dx, m in zip(spread(len(balls), 1.02), balls):
        v.ball(x + dx, top, m)
    return top + 1.01


def stair(v, x, b, mat, steps, ball=P, step=2.2, kinds=()):
    """Shelves rising to the right, each a short storey higher, a ball on every step: knock
    the high one and it falls on the next."""
    tops = []
    for i in range(steps):
        c = x + i * step
        t = b
        for _ in range(i + 1):
            top = v.post(c - 0.8, t, mat)
            v.post(c + 0.8, t, mat)
            if t == b and i < len(kinds) and kinds[i] is not None:
                v.enemy(c, b, kinds[i])
            t = v.plank(c, top, mat, long=False)
        if ball:
            v.ball(c, t, ball)
        tops.append(t)
    return max(tops) + (1.01 if ball else 0)


def gallery(v, x, b, mat, spans, deck=None, balls=(), kinds=()):
    """Spans of long planks on tall posts side by side, enemies under, balls on the deck."""
    top = kit.bridge(v, x, b, mat, spans, deck=deck)
    for i, k in enumerate(kinds):
        if k is not None:
            v.enemy(x + 2 + 4.1 * i, b, k)
    for i, m in balls:
        v.ball(x + 2 + 4.1 * i, top, m)
    return top + (1.01 if balls else 0)


def cell(v, x, b, kind=0, high=1, roof=3, thick=1):
    """An enemy shut in fixed stone: walls and a roof that no hit moves; only a bomb, a blast
    or several hard hits open it. thick=2: walls and roof two cubes deep, that no hit opens."""
    d = ENEMY_HALF_W[kind] + 0.55
    if thick > 1:
        d += 0.01
        for sgn in (-1, 1):
            for t in range(thick):
                for r in range(high):
                    v.cube(x + sgn * (d + t), b + r * 1.01, P, kin=True)
        v.enemy(x, b, kind)
        w = d + thick - 1
        for row in range(thick):
            for i in range(2 * thick + 1):
                v.cube(x - w + i * w / thick, b + (high + row) * 1.01, P, kin=True)
        return b + (high + thick) * 1.01
    for s in (-1, 1):
        for r in range(high):
            v.cube(x + s * d, b + r * 1.01, P, kin=True)
    v.enemy(x, b, kind)
    for dx in spread(roof, d):
        v.cube(x + dx, b + high * 1.01, P, kin=True)
    return b + (high + 1) * 1.01


def plinth(v, x, b, mat, n, rows=1, kin=False):
    """A footing of cubes, n across and `rows` high (fixed: a footing that stays put)."""
    for _ in range(rows):
        for dx in spread(n, 1.0):
            v.cube(x + dx, b, mat, kin=kin)
        b += 1.01
    return b


def wall(v, x, b, mat, high, ball=None):
    """A column of cubes, a ball on top."""
    return pillar(v, x, b, [mat] * high, ball)


def battlements(v, x, b, mat, balls=()):
    """Two cubes on a roof's ends, or a boulder cupped in its middle (a free ball rolls off a
    swaying roof)."""
    if balls:
        return cup(v, x, b, mat, balls[0])
    for sgn in (-1, 1):
        v.cube(x + sgn * 1.5, b, mat)
    return b + 1.01


def crate(v, x, b, mat, ball=P, high=2, long=True):
    """A cage that holds a boulder instead of an enemy: break a wall and it rolls out."""
    dx = ENEMY_HALF_W[0] + 0.56
    for sgn in (-1, 1):
        t = b
        for _ in range(high):
            t = v.cube(x + sgn * dx, t, mat)
    v.ball(x, b, ball)
    return v.plank(x, t, mat, long=long)
