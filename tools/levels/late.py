"""Set pieces of maps 5 to 7 (levels 169-294), on top of the kit's.

Map 5 brings boulders: stone and wooden balls resting on shelves, perches and cups that roll
down on the enemies when what holds them is knocked. Map 6 brings ramparts: walls of loose
cubes with battlements, gates and keeps with pointed roofs. Map 7 brings the war chief, a big
enemy in a great hall of every material, guarded by all the pieces before.
"""
import kit
from kit import G, H, M, P, Level

LEVELS = {5: [], 6: [], 7: []}


def level(m):
    def wrap(fn):
        LEVELS[m].append(fn)
        return fn
    return wrap


# ---------------------------------------------------------------- map 5: boulders
def perch(v, x, b, mat, ball=P, tall=False):
    """Two posts and a short plank, a ball resting on it."""
    top = v.post(x - 0.8, b, mat, tall)
    v.post(x + 0.8, b, mat, tall)
    top = v.plank(x, top, mat, long=False)
    v.ball(x, top, ball)
    return top + 1.01


def shelf(v, x, b, mat, balls=(P,), tall=True, kinds=()):
    """A long plank on tall posts with balls on it and enemies under it."""
    top = v.post(x - 1.7, b, mat, tall)
    v.post(x + 1.7, b, mat, tall)
    for i, k in enumerate(kinds):
        v.enemy(x + (i - (len(kinds) - 1) / 2) * 1.2, b, k)
    top = v.plank(x, top, mat)
    n = len(balls)
    for i, bm in enumerate(balls):
        v.ball(x + (i - (n - 1) / 2) * 1.3, top, bm)
    return top + 1.01


# ---------------------------------------------------------------- map 6: ramparts
def rampart(v, x, b, mat, wide, high, crown=None):
    """A wall of cubes `wide` across and `high` up, battlements on top."""
    for row in range(high):
        for i in range(wide):
            v.cube(x + (i - (wide - 1) / 2) * 1.0, b, mat)
        b += 1.01
    if crown:
        n = (wide + 1) // 2
        for i in range(n):
            v.cube(x + (i - (n - 1) / 2) * 2.0, b, crown)
        return b + 1.01
    return b


def gate(v, x, b, mat, high=2, kind=0, lintel=None):
    """Two stacks of cubes with a long plank across and an enemy in the gateway."""
    for s in (-1, 1):
        t = b
        for _ in range(high):
            t = v.cube(x + s * 1.5, t, mat)
    if kind is not None:
        v.enemy(x, b, kind)
    return v.plank(x, t, lintel or mat)


def keep(v, x, b, mats, kinds, roof=M):
    """Storeys of tall posts and long planks, a pointed roof of three triangles."""
    b = kit.skyscraper(v, x, b, mats, kinds)
    for dx in (-1.2, 0, 1.2):
        v.tri(x + dx, b, roof)
    return b + 1.01


def spire(v, x, b, mat, storeys, kind=0, cap=None):
    """Slim storeys of short posts and short planks, an enemy on top (with a point: inside the
    top storey, the point on its roof)."""
    mats = mat if isinstance(mat, list) else [mat] * storeys
    for i, m in enumerate(mats):
        if cap and kind is not None and i == len(mats) - 1:
            v.enemy(x, b, kind)
        top = v.post(x - 0.8, b, m)
        v.post(x + 0.8, b, m)
        b = v.plank(x, top, m, long=False)
    if cap:
        return v.tri(x, b, cap)
    if kind is not None:
        b = v.enemy(x, b, kind)
    return b


# ---------------------------------------------------------------- map 7: the war chief
def hall(v, x, b, mats, chief=3, guards=(0,), roof=P):
    """A great hall: a wide storey for the chief, guards on the storeys above, a roof."""
    top = v.post(x - 1.7, b, mats[0], tall=True)
    v.post(x + 1.7, b, mats[0], tall=True)
    v.enemy(x, b, chief)
    b = v.plank(x, top, roof)
    return kit.skyscraper(v, x, b, mats[1:], guards)


def throne(v, x, b, mat, chief=3):
    """The chief on a dais of cubes under a canopy."""
    for dx in (-1, 0, 1):
        t = v.cube(x + dx, b, mat)
    return kit.hut(v, x, t, mat, inside=(chief,), tall=True, dx=1.15)


