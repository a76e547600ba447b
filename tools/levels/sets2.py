"""Set pieces of map 2 (ice cages and chained tanks), sized as rooms and floors of buildings.

Built on kit's pieces; every helper returns the height of its top so pieces stack. The level
class frames like map 1: one view from the last waiting bird to the structure, a small
enemy at least 4% of the screen's height, the tallest piece at 40% of the view's height.
"""
import math

import kit
from kit import ENEMY_HALF_W, GAP, P

BAY = 4.04  # posts this far apart carry long planks that meet on them
HUD_SHARE = 0.42
RIGHT_MARGIN = 1.5


class Map2Level(kit.Level):
    cap = None  # at most this many enemies: loose ones go first, the caged ones stay
    holding = False

    def enemy(self, x, b, kind=0, kin=False):
        if not self.holding:
            self.loose = getattr(self, "loose", []) + [len(self.enemies)]
        return super().enemy(x, b, kind, kin)

    def json(self):
        drop = len(self.enemies) - (self.cap or len(self.enemies))
        loose = getattr(self, "loose", [])
        if drop > 0:
            gone = set(loose[len(loose) - min(drop, len(loose)):])
            self.enemies = [e for i, e in enumerate(self.enemies) if i not in gone]
            self.loose = []
        return super().json()

    def framing(self):
        right = self.extent[1] + RIGHT_MARGIN + 0.01
        size = max(kit.SIZE_MIN, (right - kit.LEFT_EDGE) / 2 / kit.ASPECT,
                   (self.top - kit.CAM_Y) / (1 - HUD_SHARE))
        size = math.ceil(size * 100) / 100
        cam = math.floor((kit.LEFT_EDGE + size * kit.ASPECT) * 100) / 100
        return cam, cam, size


def bays(x0, n):
    """Centres of n bays of a colonnade starting at x0."""
    return [x0 + BAY * (i + 0.5) for i in range(n)]


def colonnade(L, x0, b, mat, n, deck=None, tall=True, kin=False, piers=False):
    """Posts BAY apart joined by long planks meeting on them: a floor of n rooms. With
    `piers` the posts are stacks of cubes as high, so the hall reads as masonry."""
    top = b
    for i in range(n + 1):
        m = mat[i] if isinstance(mat, (list, tuple)) else mat
        if piers:
            top = b
            for _ in range(4 if tall else 2):
                top = L.cube(x0 + i * BAY, top, m, kin=kin)
        else:
            top = L.post(x0 + i * BAY, b, m, tall=tall, kin=kin)
    for i, c in enumerate(bays(x0, n)):
        d = deck[i] if isinstance(deck, (list, tuple)) else (deck or mat)
        L.plank(c, top, d if isinstance(d, str) else mat, kin=kin)
    return top + 0.5 + GAP


def gables(L, xs, b, mat):
    for x in xs:
        L.tri(x, b, mat)
    return b + 1 + GAP


def sealed(L, x, b, kind=0, high=2):
    # Held: the enemy cap drops loose enemies, never a sealed one.
    L.holding = True
    top = kit.sealed(L, x, b, kind, high)
    L.holding = False
    return top


def stilts(L, x, b, mat, tall=True):
    """A short deck on two posts: a perch for a cage or a tank."""
    top = L.post(x - 0.75, b, mat, tall=tall)
    L.post(x + 0.75, b, mat, tall=tall)
    return L.plank(x, top, mat, long=False)


def depot(L, x, b, n, mat, roof=None):
    """A row of n tanks under a roof of long planks on posts: a fuse in a shed."""
    span = 1.25 * (n - 1)
    x0 = x - span / 2
    for i in range(n):
        L.tank(x0 + 1.25 * i, b)
    top = L.post(x0 - 1.0, b, mat)
    L.post(x0 + span + 1.0, b, mat)
    return L.plank(x, top, roof or mat, long=span + 2 > 2.5)


def room(L, x, b, mat, kind=0, high=2, roof=None, kin=False):
    """An ice cage narrow enough to be one room of a colonnade: cube walls, a short roof.
    With kind None the cage stands empty (a decoy that still blocks and bursts)."""
    d = ENEMY_HALF_W[kind or 0] + 0.56
    t = b
    for s in (-1, 1):
        t = b
        for _ in range(high):
            t = L.cube(x + s * d, t, mat, kin=kin)
    if kind is not None:
        L.holding = True
        L.enemy(x, b, kind)
        L.holding = False
    return L.plank(x, t, roof or mat, long=False, kin=kin)


def pair(L, c, b):
    """Two tanks side by side in one bay."""
    L.tank(c - 0.62, b)
    return L.tank(c + 0.62, b)


def fill(L, c, b, what, cage=kit.H):
    """One room's contents by a short name: r/h/k room with a toad, helmet or king (R: three
    cubes high), t a tank pair, T one tank, e/h/b/k a loose enemy, s a sealed stone cell,
    w a cube pair, '' nothing; a
    trailing _ makes a sealed cell one cube high. Returns the top of what stands in the room."""
    kinds = {"e": 0, "b": 1, "h": 2, "k": 3}
    if not what:
        return b
    if what[0] in "rR":
        kind = kinds.get(what[1:], 0) if len(what) > 1 else 0
        return room(L, c, b, cage, kind, high=3 if what[0] == "R" else 2)
    if what == "t":
        return pair(L, c, b)
    if what == "T":
        return L.tank(c, b)
    if what[0] == "s":
        low = what.endswith("_")  # a cell one cube high
        k = what[1:].rstrip("_")
        return sealed(L, c, b, kinds.get(k, 0) if k else 0, high=1 if low else 2)
    if what == "w":
        L.cube(c - 0.7, b, cage)
        return L.cube(c + 0.7, b, cage)
    return L.enemy(c, b, kinds[what])


def house(L, x0, b, floors, cage=kit.H):
    """Floors of a colonnade building, bottom up: (post material, deck material, the
    contents of each room, tall posts?). A floor may be narrower than the one under it:
    (.., offset in bays) as a fifth item, and piers of cubes for posts as a sixth. Returns the top and the x of its first post."""
    for f in floors:
        mat, deck, rooms = f[0], f[1], f[2]
        tall = f[3] if len(f) > 3 else True
        x = x0 + BAY * (f[4] if len(f) > 4 else 0)
        for i, (c, what) in enumerate(zip(bays(x, len(rooms)), rooms)):
            fill(L, c, b, what, cage[i % len(cage)] if isinstance(cage, (list, tuple)) else cage)
        b = colonnade(L, x, b, mat, len(rooms), deck=deck, tall=tall,
                      piers=len(f) > 5 and f[5])
    return b


def vault(L, x, b, kind=0):
    """A strongroom of fixed stone two cubes thick, under a double roof: a hit or a tank's
    blast beside it only chips it; the bomb or the blast opens it."""
    d = ENEMY_HALF_W[kind] + 0.56
    for s in (-1, 1):
        for c in (d, d + 1.01):
            for r in range(2):
                L.cube(x + s * c, b + r * (1 + GAP), P, kin=True)
    L.holding = True
    L.enemy(x, b, kind)
    L.holding = False
    n, w = 5, d + 1.01
    for layer in (2, 3):
        for i in range(n):
            L.cube(x - w + i * 2 * w / (n - 1), b + layer * (1 + GAP), P, kin=True)
    return b + 4 * (1 + GAP)
