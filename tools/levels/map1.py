#!/usr/bin/env python3
"""Writes the 42 levels of map 1 (assets/levels/001.json to 042.json).

Each level is one set piece of its own, built from the pieces of make_levels.Level (every
piece stands exactly on what holds it). The map grows from a dozen pieces to about sixty,
mixes materials from level 6 on, and brings in the five abilities one by one, each with its
bird first in the queue and a structure where it shines.

Framing: one view shows the waiting birds, the slingshot and every piece at 16:9, so the
start view and the aiming view are the same, within the player's zoom range and small
enough that a small enemy is at least 4% of the screen's height; the tallest structure
reaches 40% of the view's height above the ground.

    python3 tools/levels/map1.py [--out assets] [--only 1-5]
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import make_levels as ml  # noqa: E402

G = ml.GROUND
M, P, H = "madera", "piedra", "hielo"
MESETA, RAMPA = ml.MESETA, ml.RAMPA

ASPECT = ml.ASPECT
LEFT_EDGE = ml.LEFT_EDGE  # the last waiting bird's far side
RIGHT_MARGIN = 1.5
SIZE_MIN = 10.0
SIZE_MAX = 12.5  # a small enemy (1 unit) is 4% of the view's 2 x size
HUD_SHARE = 0.42  # the top bar covers the upper part of the view: keep the structure below it
TALL_SHARE = 0.4
BAY = 4.04  # posts this far apart carry long planks that meet on them


class Map1Level(ml.Level):
    shift = 0.0  # moves the whole level sideways (not for levels on terrain)

    def json(self):
        if self.shift:
            assert not self.terrain
            for rec, key in ((self.blocks, "posicionesObjectos"), (self.enemies, "posicionesEnemigos"),
                             (self.tanks, "posicionesTanques"), (self.decor, "posicionesObjectos")):
                for e in rec:
                    e[key][0] = ml.r(e[key][0] + self.shift)
            self.extent = [self.extent[0] + self.shift, self.extent[1] + self.shift]
            self.shift = 0.0
        return super().json()

    def framing(self):
        right = self.extent[1] + RIGHT_MARGIN + 0.01  # the camera x is rounded down
        size = max(SIZE_MIN, (right - LEFT_EDGE) / 2 / ASPECT,
                   (self.top - ml.CAM_Y) / (1 - HUD_SHARE))
        size = math.ceil(size * 100) / 100
        self.problems = []
        if size > SIZE_MAX:
            self.problems.append(f"view size {size}: too wide or too tall")
        top = max(b["posicionesObjectos"][1] + (0.5 if b["tipoDeBloque"] % 5 > 1 else (
            2 if b["rotacionesObjectosZ"] == 90 and b["tipoDeBloque"] % 5 == 0 else
            1 if b["rotacionesObjectosZ"] == 90 else 0.25)) for b in self.blocks)
        if top - G < TALL_SHARE * 2 * size:
            self.problems.append(f"blocks' top {top:.2f} under 40% of the view ({2 * size:.2f})")
        cam = math.floor((LEFT_EDGE + size * ASPECT) * 100) / 100
        return cam, cam, size

    # ---- set pieces ----
    def cell(self, x, b, kind=0, mat=P, high=2, fixed=True):
        """A box round one enemy: walls `high` cubes. Fixed: a roof of three fixed cubes, a
        cell only a bomb, a blast or several hard hits open. "walls": fixed walls under a
        loose board, open from above. Loose: a box that a good hit knocks over."""
        d = ml.ENEMY_BODY_HALF_W[kind] + 0.55
        for dx in (-d, d):
            for r in range(high):
                self.cube(x + dx, b + r * 1.01, mat, kin=bool(fixed))
        self.enemy(x, b, kind)
        if fixed != True:  # noqa: E712 (the walls alone may be fixed)
            return self.plank(x, b + high * 1.01, M, long=False)
        for dx in (-d, 0, d):
            self.cube(x + dx, b + high * 1.01, mat, kin=True)
        return b + (high + 1) * 1.01

    def tower(self, x, b, floors, wide=False, tall=False, roof=None):
        """Huts stacked one on another: floors is a list of (material, enemies inside)."""
        for mat, inside in floors:
            b = self.hut(x, b, mat, wide=wide, tall=tall, roof=roof, inside=inside)
        return b

    def column(self, x, b, mats):
        return self.stack(x, b, mats)

    def wall(self, x0, b, mat, cols, rows):
        """A wall of cubes, cols wide and rows high, from x0 to the right."""
        top = b
        for c in range(cols):
            top = self.stack(x0 + c * 1.0, b, [mat] * rows)
        return top

    def footed_pier(self, x, b, foot, mats):
        """A pier on a footing two cubes wide: the cubes of `mats` stand on its middle."""
        self.cube(x - 0.5, b, foot)
        b = self.cube(x + 0.5, b, foot)
        return self.stack(x, b, mats)

    def crenels(self, x0, x1, b, mat):
        """Battlements: a cube every two units along a top."""
        n = int(round((x1 - x0) / 2)) + 1
        for i in range(n):
            self.cube(x0 + i * (x1 - x0) / max(1, n - 1), b, mat)
        return b + 1 + ml.GAP

    def colonnade(self, x0, b, mat, bays, deck=None, tall=True):
        """Posts joined by long planks that meet on the posts: an aqueduct's arches."""
        xs = [x0 + i * BAY for i in range(bays + 1)]
        top = b
        for x in xs:
            top = self.post(x, b, mat, tall=tall)
        for i in range(bays):
            self.plank((xs[i] + xs[i + 1]) / 2, top, deck or mat)
        return top + 0.5 + ml.GAP


def L(birds, terrain=None):
    return Map1Level(birds, ground=1, terrain=terrain)


LEVELS = []


def level(fn):
    LEVELS.append(fn)
    return fn


# ------------------------------------------------------------- 1-4: the pull, wood and ice
@level
def l01():  # the gate: a wooden arch with a lookout on top
    v = L([0, 0, 0, 0])
    top = v.hut(8.5, G, M, wide=True, tall=True, inside=(0,))
    v.stack(7.4, top, [M, M])
    v.stack(9.6, top, [M, M])
    v.enemy(8.5, top)
    v.tri(8.5, v.plank(8.5, top + 2.02, M, long=False), M)
    v.enemy(11.6, v.stack(11.6, G, [M, M]))
    v.cube(12.6, G, M)
    v.deco(2, 0)
    v.deco(-9, 3)
    return v


@level
def l02():  # the stilt house: two storeys on long legs
    v = L([0, 0, 0, 0])
    top = v.hut(7, G, M, wide=True, tall=True, inside=(0,))
    top = v.hut(7, top, M, wide=True, tall=True, inside=(0,))
    v.tri(5.6, top, M)
    v.tri(8.4, top, M)
    v.enemy(7, top)
    v.enemy(11.5, v.stack(11.5, G, [M, M, M]))
    v.deco(1, 4)
    return v


@level
def l03():  # ice shatters at a touch: a glass tower on long legs
    v = L([0, 0, 0, 0])
    top = v.tower(4.5, G, [(H, (0,)), (H, (0,))], wide=True, tall=True)
    v.enemy(4.5, top)
    v.tri(3.2, top, H)
    v.tri(5.8, top, H)
    v.deco(-1, 1)
    return v


@level
def l04():  # the ice pyramid with a wooden perch on its top
    v = L([0, 0, 0, 0])
    b = G
    for n in (5, 4, 3, 2):
        for i in range(n):
            v.cube(7.5 + i - (n - 1) / 2, b, M if n > 5 else H)
        b += 1.01
    top = v.hut(7.5, b, M, tall=True, inside=(0,))
    v.enemy(7.5, top)
    v.enemy(4.3, G)
    v.deco(1.5, 0)
    return v


@level
def l05():  # the long barn: a fast, heavy bird ploughs through both bays
    v = L([1, 0, 1, 0])
    v.shift = -1.5
    top = v.colonnade(1.5, G, M, 2)
    for x, mat in ((3.52, M), (7.56, H)):
        v.tri(x, v.hut(x, top, mat, inside=(0,)), M)
    v.stack(2.3, G, [M, M])
    v.enemy(3.52, G)
    v.cube(6.5, G, M)
    v.enemy(8.2, G, 1)
    v.stack(11.7, G, [M, M, M])
    v.deco(-4, 4)
    return v


# ------------------------------------------------------------- 6-8: stone, see-saw, tank
@level
def l06():  # the keep: stone walls below, a wooden hall on top, battlements
    v = L([0, 1, 0, 0])
    top = v.stack(6, G, [P, P, P])
    v.stack(9, G, [P, P, P])
    top = v.plank(7.5, top, M)
    top = v.hut(7.5, top, M, wide=True, tall=True, inside=(0,))
    v.cube(6.0, top, P)
    v.cube(9.0, top, P)
    v.enemy(7.5, top)
    v.enemy(12, v.stack(12, G, [P, M]))
    v.deco(0, 1)
    return v


@level
def l07():  # the see-saw between two towers: knock a tower onto one end
    v = L([0, 1, 0, 1])
    v.shift = -2
    top = v.plank(8, v.stack(8, G, [P, P]), M)
    v.enemy(6.3, top)
    v.enemy(9.7, top)
    v.tri(3.5, v.tower(3.5, G, [(M, ()), (H, ()), (H, (0,))]), H)
    v.tri(12.5, v.tower(12.5, G, [(H, ()), (M, ()), (H, ())]), H)
    v.deco(-3, 2)
    return v


@level
def l08():  # the powder store: a tank in a shed under a tall lookout
    v = L([0, 0, 1, 0])
    v.post(6.2, G, M)
    top = v.post(8.8, G, M)
    v.tank(7.5, G)
    top = v.plank(7.5, top, P)
    top = v.hut(7.5, top, M, wide=True, tall=True, inside=(0, 0))
    v.tri(7.5, top, P)
    v.tri(2.5, v.hut(2.5, G, M, inside=(0,)), P)
    v.stack(11.8, G, [P, M])
    v.deco(-3, 0)
    return v


# ------------------------------------------------------------- 9: the black bird's bomb
@level
def l09():  # the chimney: a stone shaft with guards at its bottom; drop the bomb in
    v = L([2, 0, 2, 0])
    top = v.stack(4.5, G, [P] * 6)
    v.stack(8.5, G, [P] * 6)
    v.enemy(5.6, G)
    v.enemy(7.2, G, 1)
    top = v.plank(6.5, top, M)
    v.hut(6.5, top, M, inside=(0,))
    v.enemy(11.5, v.stack(11.5, G, [M, M, H]))
    v.deco(0, 4)
    return v


@level
def l10():  # the bridge: a deck on stone piers, a guard above and below each span
    v = L([0, 1, 2, 0])
    for x in (3, 3 + BAY, 3 + 2 * BAY):
        top = v.footed_pier(x, G, P, [P, M, H])
    for i, (mat, kind) in enumerate(((H, 0), (M, 1))):
        x = 3 + (i + 0.5) * BAY
        v.plank(x, top, M)
        t = v.hut(x, top + 0.51, mat, inside=(kind,))
        if i == 0:
            v.enemy(x, t, 2)  # a helmet's box cannot roll off the roof as the piers settle
        else:
            v.tri(x, t, mat)
    v.deco(-2, 2)
    return v


@level
def l11():  # the ice needle: a thin tower of ice floors and wooden slabs
    v = L([1, 0, 2, 0])
    v.shift = 1.5
    top = v.tower(9, G, [(H, (0,)), (M, ()), (M, (0,)), (M, ())])
    v.tri(9, top, H)
    v.hut(5, G, M, inside=(2,))
    v.stack(12.3, G, [H, H, M])
    v.deco(1, 3)
    return v


@level
def l12():  # twin towers joined by a sky bridge with a hut on it
    v = L([0, 1, 2, 1])
    v.shift = 4
    for x, tri_x in ((5.5, 4.9), (9.5, 10.1)):
        top = v.tower(x, G, [(P, (0,)), (M, ())])
        v.tri(tri_x, top, P)
    top = v.plank(7.5, top, M)
    v.tri(7.5, v.hut(7.5, top, M, inside=(1,)), H)
    v.deco(13.5, 0)
    return v


# ------------------------------------------------------------- 13: the blue bird's split
@level
def l13():  # three perches, low, middle and high, one behind the other
    v = L([3, 0, 3, 1])
    v.hut(4, G, M, inside=(0,))
    v.hut(7.5, G, M, wide=True, tall=True, inside=(0,))
    top = v.hut(11.5, G, H, tall=True, inside=())
    v.enemy(11.5, v.hut(11.5, top, M, tall=True, inside=(0,)), 2)
    v.stack(1.5, G, [M, M])
    v.stack(13.8, G, [H, H, H])
    v.deco(-3, 1)
    return v


@level
def l14():  # huts on the mesa: a village on the hill
    v = L([0, 0, 3, 1], terrain=MESETA)
    t = MESETA[3]
    v.tri(11, v.tower(11, t, [(H, (0,)), (H, (0,))]), M)
    top = v.hut(15.5, t, M, wide=True, inside=())
    v.hut(15.5, top, H, inside=(0,))
    v.stack(12.8, t, [P, P])
    v.hut(1.5, G, M, inside=(0,))
    v.deco(19, 0, t)
    return v


@level
def l15():  # dominoes: tall towers in a row, each one falls on the next
    v = L([1, 0, 3, 0])
    v.shift = 4.5
    for i, x in enumerate((2.5, 5.4, 8.3, 11.2)):
        mats = ((P, P), (P, M), (M, P), (P, M))[i]
        inside = [((), (0,)), ((), (0,)), ((), (2,)), ((), (0,))][i]
        top = v.hut(x, G, mats[0], tall=True, inside=inside[0], kin=i == 0)
        v.hut(x, top, mats[1], tall=True, inside=inside[1])
    v.deco(-3, 4)
    return v


@level
def l16():  # the first fortress: two stone towers, a gate, a keep, battlements
    v = L([0, 2, 1, 0])
    v.shift = -1.5
    for x0 in (4.5, 9.5):  # stepped towers: two cubes wide below, the inner column above
        v.wall(x0, G, P, 2, 2)
    v.stack(5.5, G + 2.02, [P, M])
    top = v.stack(9.5, G + 2.02, [P, M])
    v.enemy(6.8, G)
    v.enemy(8.2, G)
    top = v.plank(7.5, top, M)
    v.tri(7.5, v.hut(7.5, top, M, inside=(3,)), M)
    v.cube(4.5, G + 2.02, M)
    v.cube(10.5, G + 2.02, M)
    v.stack(2, G, [P, P])
    v.stack(13, G, [P, P])
    v.cube(2, G + 2.02, M)
    v.cube(13, G + 2.02, M)
    v.deco(-3, 1)
    return v


# ------------------------------------------------------------- 17: the green bird's darts
@level
def l17():  # the ice cages: guards boxed in on every side; burst between them
    v = L([4, 0, 4, 4])
    v.cell(7.75, G, 0, high=1, fixed="walls")
    for x in (3.5, 12):
        top = v.hut(x, G, P, wide=True, tall=True, inside=())
        v.tri(x, v.hut(x, top, M, inside=(0,)), M)
        v.cube(x - 1.57, top, M)
        v.cube(x + 1.57, top, M)
    v.deco(14.6, 4)
    return v


@level
def l18():  # the hilltop: a tower on the ramp with boulders on its roofs
    v = L([0, 1, 3, 0], terrain=RAMPA)
    t = RAMPA[3]
    top = v.tower(17.3, t, [(P, (1,)), (M, (0,)), (H, ())])
    v.enemy(17.3, top, 2)
    v.hut(4.2, G, M, inside=(0,))
    v.stack(1.8, G, [H, H])
    v.deco(-2, 2)
    return v


@level
def l19():  # the aqueduct: three tiers of arches
    v = L([0, 3, 1, 2])
    top = v.colonnade(1, G, P, 4, M)
    top2 = v.colonnade(1 + BAY / 2, top, M, 3, H, tall=False)
    v.tri(9.08, v.hut(9.08, top2, H, inside=(0,)), H)
    v.cell(3.02, G, 0, high=1, fixed="walls")
    v.stack(15.14, G, [P, P])
    v.enemy(12.08, top, 1)
    v.deco(-3, 0)
    return v


@level
def l20():  # the tank trap: a stone deck over a row of tanks
    v = L([2, 0, 1, 0])
    top = v.colonnade(3.6, G, P, 2)
    v.tank(5.62, G)
    v.tank(9.66, G)
    v.wall(-1, G, P, 1, 6)
    for r in range(6):
        v.blocks[-1 - r]["isKinematic"] = True
    v.enemy(5.62, top, 1)
    v.enemy(9.66, top, 2)
    v.tri(7.64, v.hut(7.64, top, P, inside=(0,)), M)
    v.stack(4.3, top, [P, P, P])
    v.stack(10.9, top, [P, P, P])
    v.stack(13.3, G, [M, H, M])
    v.deco(-3, 3)
    return v


# ------------------------------------------------------------- 21: the blast
@level
def l21():  # the bunker: a squat stone box with a guard in each bay; go off on its roof
    v = L([5, 0, 5, 0])
    v.shift = -0.8
    xs = [4.5, 4.5 + BAY, 4.5 + 2 * BAY]
    for x in xs:
        top = v.footed_pier(x, G, P, [P, H])
    v.plank((xs[0] + xs[1]) / 2, top, M)
    top = v.plank((xs[1] + xs[2]) / 2, top, P)
    v.enemy(6.5, G, 1)
    v.enemy(10.56, G, 2)
    v.tri(xs[1], v.hut(xs[1], top, M, wide=True, tall=True, inside=(0,)), M)
    v.cube(xs[0] + 0.5, top, M)
    v.cube(xs[2] - 0.5, top, M)
    v.deco(0, 1)
    return v


# ------------------------------------------------------------- 22-30: bigger set pieces
@level
def l22():  # the lighthouse on the mesa, with the keepers' cottages
    v = L([1, 0, 3, 0], terrain=MESETA)
    t = MESETA[3]
    top = v.tower(16, t, [(P, (0,)), (M, ()), (H, (0,))])
    v.tri(16, top, H)
    top = v.hut(11.5, t, M, wide=True, inside=(1,))
    v.cube(10.5, top, P)
    v.cube(12.5, top, P)
    top = v.hut(20.5, t, P, wide=True, inside=())
    v.tri(20.5, v.hut(20.5, top, M, inside=()), M)
    v.tri(1.5, v.hut(1.5, G, M, inside=()), M)
    v.deco(-3, 3)
    return v


@level
def l23():  # two pagodas: storeys that narrow towards the top, wedges on the eaves
    v = L([0, 1, 2, 3])
    for x, mats, kinds in ((6, (M, M, M), ((0,), (0,), ())), (14, (H, M, M), ((1,), (), (0,)))):
        if x > 10:
            top = v.cell(x, G, 1)
        else:
            top = v.hut(x, G, mats[0], wide=True, tall=True, inside=kinds[0])
            v.tri(x - 1.6, top, P)
            v.tri(x + 1.6, top, P)
        top = v.hut(x, top, mats[1], tall=True, inside=kinds[1])
        v.tri(x, v.hut(x, top, mats[2], inside=kinds[2]), P)
    v.deco(-3, 0)
    return v


@level
def l24():  # the castle gate: two stone towers, an ice portcullis, the keep over the arch
    v = L([1, 2, 3, 0])
    for x0 in (4, 13):
        v.wall(x0, G, P, 2, 2)
        top = v.wall(x0, G + 2.02, M, 2, 3)
    v.stack(9, G, [P, P, H, H, H])
    for b in v.blocks:  # the towers' and the pier's footings stand
        b["isKinematic"] = b["posicionesObjectos"][1] < G + 2
    v.plank(6.98, top, M)
    top = v.plank(11.02, top, M)
    v.tri(9, v.hut(9, top, M, wide=True, tall=True, inside=(3,)), H)
    v.cube(4, top - 0.51, P)
    v.cube(14, top - 0.51, P)
    v.post(5.9, G, M, tall=True)
    v.post(12.1, G, M, tall=True)
    v.enemy(7.2, G)
    v.enemy(10.8, G, 2)
    v.deco(-3, 2)
    return v


@level
def l25():  # ice cages on stilts, the middle one highest
    v = L([0, 3, 1, 4])
    for x, floors in ((4, 1), (10, 2), (16, 1)):
        top = v.hut(x, G, P, tall=True, inside=())
        for f in range(floors):
            top = v.hut(x, top, H, inside=(0,) if f == floors - 1 and x < 14 else ())
        v.tri(x, top, H)
    v.cell(7, G, 0, fixed="walls")
    v.stack(13, G, [M, M])
    v.deco(-3, 4)
    return v


@level
def l26():  # the scaffold: posts and boards narrowing upwards, a guard in some cells
    v = L([0, 1, 3, 2])
    v.shift = 2.5
    xs = [5 + i * 2.04 for i in range(5)]
    b = G
    cells = {0: ((3, 2),), 1: ((1, 3),), 2: ((0, 0),)}
    for row, (pm, bm) in enumerate(((P, P), (M, M), (H, M))):
        for x in xs:
            t = v.post(x, b, pm, kin=row == 0 and x == xs[0])
        mids = [(xs[i] + xs[i + 1]) / 2 for i in range(len(xs) - 1)]
        for m in mids:
            v.plank(m, t, bm, long=False)
        for i, kind in cells[row]:
            v.enemy(mids[i], b, kind)
        b = t + 0.51
        xs = mids
    for x in xs:
        v.tri(x, b, P)
    v.deco(0, 1)
    return v


@level
def l27():  # the balance: a stone column with a long balcony on each side
    v = L([2, 1, 0, 4])
    top = v.wall(9.5, G, P, 2, 5)
    top = v.plank(10, top, M)
    v.enemy(8.3, top, 2)  # helmets: boxes stay on the balcony ends as the column settles
    v.enemy(11.7, top, 2)
    v.tri(10, v.hut(10, top, M, inside=(3,)), M)
    v.tri(4.5, v.cell(4.5, G, 0, high=3, fixed="walls"), H)
    v.tri(15.5, v.hut(15.5, G, M, wide=True, inside=()), H)
    v.stack(14, G + 2.52, [M])
    v.deco(-3, 3)
    return v


@level
def l28():  # the mill: a stone base full of powder, wooden storeys over it
    v = L([1, 0, 3, 2])
    top = v.hut(10, G, P, wide=True, tall=True, inside=())
    v.tank(9.35, G)
    v.tank(10.65, G)
    top = v.hut(10, top, M, inside=())
    top = v.hut(10, top, P, inside=(0,))
    v.tri(10, top, M)
    v.tri(3.5, v.cell(3.5, G, 0, fixed="walls"), M)
    v.tri(16.5, v.hut(16.5, G, M, inside=(0,)), M)
    v.stack(13.3, G, [P, P])
    v.deco(-3, 0)
    return v


@level
def l29():  # the strongrooms: guards behind fixed stone walls under wooden lids
    v = L([5, 0, 5, 5])
    for x0 in (5, 12):
        for r in range(2):
            v.cube(x0, G + r * 1.01, P, kin=True)
            v.cube(x0 + 4, G + r * 1.01, P, kin=True)
        v.enemy(x0 + 2, G, 3 if x0 < 10 else 0)
    top = v.plank(7, G + 2.02, M)
    top = v.hut(7, top, H, tall=True, inside=(0,))
    v.tri(7, v.hut(7, top, M, inside=()), H)
    top = v.plank(14, G + 2.02, H)
    top = v.hut(14, top, P, tall=True, inside=())
    v.tri(14, v.hut(14, top, H, inside=()), M)
    v.deco(0, 1)
    return v


@level
def l30():  # the stairway: a stepped pyramid, a guard on every landing, a shrine on top
    v = L([0, 1, 0, 3])
    for row in range(5):
        b = G + row * 1.01
        for i in range(8 - row):
            v.cube(6 + row + i, b, (P, M)[row % 2])
        if row < 4:
            if row in (0, 2):
                v.enemy(5.98 + row, b + 1.01, (0, 0, 2, 0)[row])
    v.tri(11.5, v.cell(11.5, G + 5.05, 3, fixed="walls"), H)
    v.deco(-3, 2)
    return v


# ------------------------------------------------------------- 31-42: the hard end
@level
def l31():  # the firing range: three targets at one height, one behind the other
    v = L([0, 3, 1, 3])
    for x, mats in ((7, (P, H, M)), (12, (M, P, H)), (17, (H, M, P))):
        top = v.plank(x, v.stack(x, G, [P, P, P]), mats[0], long=False)
        top = v.cell(x, top, 0, fixed="walls")
        top = v.hut(x, top, mats[2], inside=())
        v.tri(x, top, mats[0])
    v.deco(0, 4)
    return v


@level
def l32():  # the hill fort: a palisade on the mesa's brow, a keep, a watchtower
    v = L([0, 1, 2, 3], terrain=MESETA)
    t = MESETA[3]
    for x in (9.6, 10.4, 11.2):
        v.post(x, t, M, tall=True)
    top = v.hut(15.5, t, P, wide=True, inside=(1,))
    top = v.hut(15.5, top, M, wide=True, inside=(0,))
    v.tri(14.5, top, P)
    v.tri(16.5, top, P)
    top = v.tower(20.5, t, [(H, ()), (M, ())])
    v.tri(20.5, top, H)
    v.stack(12.6, t, [P, P])
    v.hut(1.5, G, M, inside=(0,))
    v.deco(-3, 2)
    return v


@level
def l33():  # twin bridges over a pit of tanks
    v = L([0, 0, 5, 2])
    xs = [2 + i * BAY for i in range(5)]
    for x in xs:
        top = v.stack(x, G, [P, P, P, P])
        for r in range(4):
            v.blocks[-1 - r]["isKinematic"] = x != xs[4]
    for i in range(4):
        v.plank((xs[i] + xs[i + 1]) / 2, top, (M, H, M, M)[i])
    top += 0.51
    for x in (7.3, 8.8, 15.4, 16.9):
        v.tank(x, G)
    for x, mat, kind in ((xs[1], H, 0), (xs[3], M, 1)):
        v.tri(x, v.hut(x, top, mat, tall=True, inside=(kind,) if kind == 0 else ()), P)
    v.enemy(4.02, G, 2)
    v.enemy(12.1, G)
    v.deco(-3, 0)
    return v


@level
def l34():  # the ice palace: glass halls over a sealed stone core
    v = L([2, 4, 5, 2])
    xs = [3 + i * BAY for i in range(5)]
    top = v.colonnade(3, G, H, 4)
    v.cell(9.16, G, 0, high=1)  # a small guard: the big one did not fit under the fixed roof
    for i, x in enumerate([(xs[k] + xs[k + 1]) / 2 for k in range(4)]):
        t = v.hut(x, top, (H, M)[i % 2], tall=True, inside=((0,), (), (), ())[i])
        v.tri(x, t, (P, H)[i % 2])
    v.stack(5.02, G, [P, P])
    v.stack(17.14, G, [P, P])
    v.deco(-3, 1)
    return v


@level
def l35():  # the shelter: a guard sealed under a fixed stone roof with a timber one over it, one in the hut above it
    v = L([3, 0, 5, 0])
    for x in (5, 9.5, 14, 18.5):
        for c in (0, 1):
            for r in range(3):
                v.cube(x + c, G + r * 1.01, P if x < 12 else M, kin=True)
    for layer in range(2):
        for c in range(15):
            v.cube(5 + c, G + (3 + layer) * 1.01, M if layer else P, kin=layer == 0)
    v.enemy(7.75, G, 0)
    for x, mat in ((10, M), (16.75, H)):
        v.tri(x, v.hut(x, G + 5.05, mat, tall=True, inside=(2,) if x < 11 else ()), M)
    v.deco(1, 3)
    return v


@level
def l36():  # the tall tower on a sealed cellar, stone statues on either side
    v = L([1, 5, 2, 5])
    top = v.cell(11, G, 2, high=1)
    top = v.hut(11, top, M, tall=True, inside=())
    top = v.hut(11, top, H, inside=())
    v.tri(11, top, P)
    for x in (4.5, 17.5):
        top = v.stack(x, G, [P, P, P])
        v.ball(x, top, P)
    v.cell(7.3, G, 0, fixed="walls")
    v.tri(14.6, v.hut(14.6, G, H, inside=()), M)
    v.deco(-3, 4)
    return v


@level
def l37():  # the courtyard: an ice tower and an ice cage round a yard, a sealed shrine in its middle
    v = L([5, 2, 5, 3])
    top = v.hut(6, G, H, inside=())
    v.tri(6, v.hut(6, top, H, inside=(0,)), P)
    v.tri(16, v.hut(16, v.cell(16, G, 0, mat=H, fixed="walls"), H, inside=()), P)
    top = v.colonnade(8.98, G, P, 1, H)
    v.cell(11, G, 0, high=1)
    v.tri(11, v.hut(11, top, H, wide=True, tall=True, inside=()), M)
    v.stack(3, G, [M, M])
    v.stack(19.3, G, [M, M])
    v.deco(-3, 0)
    return v


@level
def l38():  # the ramp fortress: a sealed hall on the slope's top, boulders on its roof
    v = L([1, 5, 3, 2], terrain=RAMPA)
    t = RAMPA[3]
    v.wall(16.5, t, P, 1, 3)
    v.wall(21, t, P, 1, 3)
    for b in v.blocks:
        b["isKinematic"] = True
    top = v.plank(18.75, t + 3.03, P, kin=True)
    v.enemy(18.75, t, 3)
    top = v.hut(18.75, top, M, wide=True, inside=(0,))
    v.ball(17.5, top, P)
    v.ball(20, top, P)
    v.tri(4.5, v.tower(4.5, G, [(M, (0,)), (H, ())]), M)
    v.hut(1.5, G, H, inside=())
    v.stack(-1, G, [P, M])
    v.deco(-3, 2)
    return v


@level
def l39():  # the citadel: an outer wall, a powder room, a loose cell and a sealed one
    v = L([2, 5, 5, 3])
    v.wall(2.5, G, P, 1, 3)
    v.wall(19.5, G, P, 1, 3)
    v.cube(2.5, G + 3.03, M)
    v.cube(19.5, G + 3.03, M)
    v.cell(5.3, G, 0, fixed=False)
    for x in (8.2, 9.6):
        v.tank(x, G)
    top = v.hut(8.9, G, P, wide=True, inside=())
    v.tri(8.9, v.hut(8.9, top, M, inside=()), H)
    top = v.cell(14.5, G, 2, high=1)
    top = v.hut(14.5, top, M, tall=True, inside=())
    v.tri(14.5, v.hut(14.5, top, H, inside=()), P)
    v.stack(17.5, G, [M, M])
    v.deco(-3, 1)
    return v


@level
def l40():  # the double keep: two stone keeps, a lookout on the far one, a sealed hall between
    v = L([0, 5, 2, 5])
    v.shift = 2
    for x0, mat, kind in ((4, M, 0), (13, H, 1)):
        top = v.wall(x0, G, P, 2, 6)
        v.tri(x0 + 0.5, v.hut(x0 + 0.5, top, mat, inside=(kind,) if x0 > 10 else ()), P)
    top = v.cell(9, G, 2, high=1)
    v.tri(9, top, H)
    v.deco(-3, 0)
    return v


@level
def l41():  # the fortified bridge: sealed bays under a double deck, gatehouses on top
    v = L([1, 0, 5, 5])
    xs = [2 + i * BAY for i in range(5)]
    for x in xs:
        top = v.stack(x, G, [P, P, P])
        for r in range(3):
            v.blocks[-1 - r]["isKinematic"] = True
    for i in range(4):
        v.plank((xs[i] + xs[i + 1]) / 2, top, P, kin=i in (0, 3))
    for i in (0, 3):
        v.plank((xs[i] + xs[i + 1]) / 2, top + 0.51, P, kin=True)
    top += 0.51
    for x, b, mats, kind in (((xs[0] + xs[1]) / 2, top + 0.51, (M, H), ()), (xs[2], top, (H, M), (3,)),
                             ((xs[3] + xs[4]) / 2, top + 0.51, (M, H), ())):
        t = v.hut(x, b, mats[0], inside=())
        v.tri(x, v.hut(x, t, mats[1], inside=kind), P)
    v.tank(12.1, G)
    v.stack(8.06, G, [M, M])
    v.enemy(4.02, G)
    v.cell(-0.6, G, 0)
    v.deco(-3, 3)
    return v


@level
def l42():  # the castle: curtain walls, battlements, a sealed cell, a powder bay, the great keep
    v = L([0, 5, 2, 0])
    for x0 in (1.5, 19):
        top = v.wall(x0, G, P, 2, 5)
        v.cube(x0, top, P)
        v.cube(x0 + 1, top, P)
    v.wall(9.02, G, M, 1, 3)
    v.wall(16.5, G, M, 1, 3)
    v.cube(9.02, G + 3.03, P)
    v.cube(16.5, G + 3.03, P)
    top = v.colonnade(7.0, G, P, 2, H)
    v.cell(4.75, G, 0, high=1)
    v.enemy(12.9, v.stack(12.9, G, [H]), 2)
    v.stack(11.85, G, [H, H])
    v.tank(14.2, G)
    top = v.hut(11.04, top, H, wide=True, tall=True, inside=(3,))
    v.tri(10.04, top, P)
    v.tri(12.04, top, P)
    v.deco(-3, 2)
    return v


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "..", "assets"))
    ap.add_argument("--only", help="levels to write, e.g. 1-5")
    args = ap.parse_args()
    out = os.path.normpath(args.out)
    only = None
    if args.only:
        a, _, b = args.only.partition("-")
        only = range(int(a), int(b or a) + 1)
    for i, fn in enumerate(LEVELS):
        n = i + 1
        if only and n not in only:
            continue
        v = fn()
        data = v.json()
        name = os.path.join(out, "levels", f"{n:03d}.json")
        with open(name, "w") as f:
            f.write(ml.dump(data))
        print(f"{n:3d} {fn.__doc__ or ''}: {len(v.blocks)} blocks, {len(v.enemies)} enemies, "
              f"{len(v.tanks)} tanks, size {data['sizeCamera']} top {v.top:.2f} right {v.extent[1]:.1f}"
              + ("  PROBLEM: " + "; ".join(v.problems) if v.problems else ""))


if __name__ == "__main__":
    main()
