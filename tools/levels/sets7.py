"""Set pieces of map 7 (levels 253-294): the war chiefs' buildings.

Halls of several bays and storeys whose long planks meet on shared posts, curtain walls with
battlements, towers of cubes, thrones on daises under canopies, keeps with pointed roofs and
cells of fixed stone that only a bomb or a blast opens. Each returns the height of its top.
"""
import math

import kit
import late
from kit import GAP, M, P, wall

BAY = 4.04  # posts this far apart carry long planks that meet on them
CHIEF = 3


class Level7(kit.Level):
    # How much of the building stands fixed (set from the level bot): every piece whose height
    # step is at or under `fix`, and between two steps the rightmost share of the next step's
    # pieces, so that a hit breaks the building above instead of felling it whole.
    fix = 0.0
    # At most this many enemies (the chiefs stay): fewer enemies, fewer points for each win,
    # so three stars need a win with the first birds.
    most = None

    def steps(self):
        return sorted(set(step(b) for b in self.blocks if not b["isKinematic"]))

    def json(self):
        if self.most is not None:
            while len(self.enemies) > self.most:
                guards = [e for e in self.enemies if e["tipoDeEnemigo"] != CHIEF]
                if not guards:
                    break
                self.enemies.remove(guards[-1])
        if self.fix:
            lows = [0.0] + self.steps()
            below = max(s for s in lows if s <= self.fix + 1e-9)
            above = [s for s in lows if s > below]
            band = []
            for b in self.blocks:
                h = step(b)
                if h <= below + 1e-9:
                    b["isKinematic"] = True
                elif above and abs(h - above[0]) < 1e-9:
                    band.append(b)
            if above and band:
                share = (self.fix - below) / (above[0] - below)
                band.sort(key=lambda b: -b["posicionesObjectos"][0])
                for b in band[:round(share * len(band))]:
                    b["isKinematic"] = True
        return super().json()


def step(block):
    """A block's height step: its centre's height above the ground."""
    return round(block["posicionesObjectos"][1] - kit.GROUND + 0.01, 2)


def enemies(v, x, b, kinds, step=1.3):
    kinds = kinds if isinstance(kinds, (tuple, list)) else (kinds,)
    n = len(kinds)
    for i, k in enumerate(kinds):
        v.enemy(x + (i - (n - 1) / 2) * step, b, k)


def arcade(v, x0, b, mat, bays, deck=None, kinds=None, tall=True, kin=False):
    """A row of posts BAY apart joined by long planks: one storey of a hall. kinds maps a bay
    to the enemies standing in it."""
    xs = [x0 + i * BAY for i in range(bays + 1)]
    for x in xs:
        top = v.post(x, b, mat, tall, kin)
    for i in range(bays):
        c = (xs[i] + xs[i + 1]) / 2
        if kinds and kinds.get(i) is not None:
            enemies(v, c, b, kinds[i])
        v.plank(c, top, deck or mat, kin=kin)
    return top + 0.5 + GAP


def great_hall(v, x0, b, storeys, bays=2):
    """Storeys of arcades: (material, deck material, {bay: enemy kinds})."""
    for mat, deck, kinds in storeys:
        b = arcade(v, x0, b, mat, bays, deck, kinds)
    return b


def sealed(v, x, b, kind=CHIEF, mat=P, high=1):
    # Walls at least as tall as the enemy: a roof that presses on it keeps the solver busy.
    high = max(high, math.ceil((2 * kit.ENEMY_HALF[kind] + GAP) / 1.01))
    return kit.sealed(v, x, b, kind, high, mat)


def dais(v, x, b, mat, chief=CHIEF, canopy=M, cap=None, tall=True):
    """The throne: the chief on three cubes under a canopy of tall posts, a point on top."""
    for dx in (-1, 0, 1):
        t = v.cube(x + dx, b, mat)
    top = kit.hut(v, x, t, canopy, inside=(chief,), tall=tall, dx=0.95)
    if cap:
        top = v.tri(x, top, cap)
    return top


def keep(v, x, b, storeys, roof=M):
    """Wide storeys of tall posts and long planks, (material, enemy kind or None), and a
    pointed roof of three triangles."""
    b = kit.skyscraper(v, x, b, [m for m, _ in storeys], [k for _, k in storeys])
    for dx in (-1.2, 0, 1.2):
        v.tri(x + dx, b, roof)
    return b + 1 + GAP


def turret(v, x, b, mat, rows, cap=None, width=2):
    """A tower of cubes `width` across with a point or a cube on each top."""
    x0 = x - (width - 1) / 2
    top = wall(v, x0, b, mat, width, rows)
    if cap:
        for i in range(width):
            v.tri(x0 + i, top, cap)
        top += 1 + GAP
    return top


def cell_cage(v, x, b, mat, kind=CHIEF, high=2, roof=None):
    return kit.cage(v, x, b, mat, kind=kind, high=high, roof=roof)


def bastion(v, x, b, mat, rows, width=2, crown=None, kind=None):
    """A tower of cubes with battlements (a cube on each corner) and a guard between them."""
    x0 = x - (width - 1) / 2
    top = wall(v, x0, b, mat, width, rows)
    if crown:
        v.cube(x0, top, crown)
        v.cube(x0 + width - 1, top, crown)
        if kind is not None and width >= 3:
            v.enemy(x, top, kind)
        return top + 1 + GAP
    if kind is not None:
        return v.enemy(x, top, kind)
    return top


def footed_spire(v, x, b, mats, foot=P, cap=None, kind=None):
    """A slim tower of short posts and short planks on two cubes of its own: it stands apart
    and falls alone."""
    for dx in (-0.8, 0.8):
        t = v.cube(x + dx, b, foot)
    return late.spire(v, x, t, mats, len(mats), kind=kind, cap=cap)
