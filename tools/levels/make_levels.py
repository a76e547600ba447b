#!/usr/bin/env python3
"""The building kit of the level scripts: a layout under construction and its pieces.

Every structure is built from a few pieces (posts, planks, huts, stacks) that stand on the
ground (top at y = -7), on the terrain or on each other, so every piece is placed exactly
on what holds it and the structures settle without a jolt. tools/levels/map1.py builds
map 1 with it; the old layouts below it are kept only as examples.
"""
import json
import math

GROUND = -7.0
# Half heights of what stands on something: blocks by shape, enemies by type, the tank.
HALF = {"tabla": 0.25, "corta": 0.25, "cuadrado": 0.5, "circulo": 0.5, "triangulo": 0.5}
# Enemies by type, from their catalogue footprint: a circle of half its width for 0, 1 and 3
# (radius 0.5, 0.7, 0.65), a 1 x 1.1 box for 2. A big toad placed by a small one's radius
# starts sunk into what holds it and pops up, shoving the posts beside it.
ENEMY_HALF = {0: 0.5, 1: 0.7, 2: 0.55, 3: 0.65}
ENEMY_BODY_HALF_W = {0: 0.5, 1: 0.7, 2: 0.5, 3: 0.65}
ENEMY_HALF_W = {0: 0.5, 1: 0.7, 2: 0.55, 3: 0.65}  # what the start view frames
TANK_HALF = 0.72  # its 1 x 1.2 picture at the resting scale 1.2; the body is kinematic
GAP = 0.01  # what stands on something starts a hair above it

# The start view, framed for a 16:9 screen: the camera's y is fixed at -0.7 and the view is
# sizeCamera high on each side of it, sizeCamera x ASPECT wide.
ASPECT = 1.777
CAM_Y = -0.7
RIGHT_MARGIN = 1.6  # beyond the right-most piece
LEFT_EDGE = -20.0  # shows the slingshot and the last waiting bird (-19.2)
TOP_MARGIN = 2.5
SIZE_MIN, SIZE_MAX = 10.0, 16.0  # the player's zoom range
SLING_X = -13.0
SLING_REACH = SLING_X - 1.0 + SIZE_MIN * ASPECT  # right-most camera x that shows it at zoom 10

MAT = {"madera": 0, "piedra": 5, "hielo": 10}
SHAPE = {"tabla": 0, "corta": 1, "cuadrado": 2, "circulo": 3, "triangulo": 4}
LENGTH = {"tabla": 4.0, "corta": 2.0}

# Birds by ability: the character that carries each one.
BIRD = {0: 0, 1: 1, 2: 2, 3: 3, 4: 4, 5: 2}

# Terrain tops: (template, x from, x to, top y).
MESETA = ("terrain_meseta", 9.0, 25.0, -3.0)
RAMPA = ("terrain_rampa", 16.0, 22.0, -4.0)


def r(v):
    v = round(v, 3)
    return int(v) if v == int(v) else v


class Level:
    def __init__(self, birds, ground=1, terrain=None):
        # birds: abilities in launch order (the game launches slot 3 first).
        assert len(birds) == 4
        self.birds = birds
        self.ground = ground
        self.terrain = terrain
        self.blocks, self.enemies, self.tanks, self.decor = [], [], [], []
        self.top = GROUND
        self.extent = [1e9, -1e9]

    def _grow(self, x, half_w, top):
        self.extent = [min(self.extent[0], x - half_w), max(self.extent[1], x + half_w)]
        self.top = max(self.top, top)

    # ---- pieces; `b` is the height of what the piece stands on ----
    def block(self, x, b, mat, shape, upright=False, kin=False, frozen=False):
        if upright:
            h = LENGTH[shape] / 2
            w = 0.25
        else:
            h = HALF[shape]
            w = LENGTH.get(shape, 1.0) / 2
        y = b + h + GAP
        self.blocks.append(
            {"posicionesObjectos": [r(x), r(y), 0], "rotacionesObjectosZ": 90 if upright else 0,
             "sizeObjectos": [1, 1, 1], "isKinematic": kin, "tipoDeBloque": MAT[mat] + SHAPE[shape],
             "congelarRotacionZ": frozen})
        self._grow(x, w, y + h)
        return y + h

    def post(self, x, b, mat, tall=False, kin=False):
        return self.block(x, b, mat, "tabla" if tall else "corta", upright=True, kin=kin)

    def plank(self, x, b, mat, long=True, kin=False, frozen=False):
        return self.block(x, b, mat, "tabla" if long else "corta", kin=kin, frozen=frozen)

    def cube(self, x, b, mat, kin=False):
        return self.block(x, b, mat, "cuadrado", kin=kin)

    def ball(self, x, b, mat):
        return self.block(x, b, mat, "circulo")

    def tri(self, x, b, mat):
        return self.block(x, b, mat, "triangulo")

    def enemy(self, x, b, kind=0, kin=False):
        y = b + ENEMY_HALF[kind] + GAP
        self.enemies.append(
            {"posicionesEnemigos": [r(x), r(y), 0], "tipoDeEnemigo": kind, "isKinematic": kin})
        self._grow(x, ENEMY_HALF_W[kind], y + 0.75)
        return y + ENEMY_HALF[kind]

    def tank(self, x, b):
        y = b + TANK_HALF + GAP
        self.tanks.append({"posicionesTanques": [r(x), r(y), 0], "rotacionTanques": 0})
        self._grow(x, 0.6, y + TANK_HALF)
        return y + TANK_HALF

    def deco(self, x, kind, b=GROUND):
        half = {0: 0.5, 1: 0.45, 2: 0.57, 3: 0.61, 4: 0.37}[kind]
        self.decor.append({"posicionesObjectos": [r(x), r(b + half), 0], "rotacionObjectosZ": 0,
                           "sizeObjectos": [1, 1, 1], "tipoDeSprite": kind})

    # ---- assemblies ----
    def hut(self, x, b, mat, wide=False, roof=None, tall=False, inside=(0,), kin=False):
        """Two posts and a roof plank; enemies of the kinds `inside` sit between the posts."""
        # A narrow hut's posts stand clear of the widest enemy inside it.
        dx = 1.7 if wide else max([0.8] + [ENEMY_BODY_HALF_W[k] + 0.25 + GAP for k in inside])
        top = self.post(x - dx, b, mat, tall, kin)
        self.post(x + dx, b, mat, tall, kin)
        n = len(inside)
        for i, kind in enumerate(inside):
            self.enemy(x + (i - (n - 1) / 2) * 1.2, b, kind)
        return self.plank(x, top, roof or mat, long=wide, kin=kin)

    def stack(self, x, b, mats):
        """Cubes one on another, bottom first."""
        for m in mats:
            b = self.cube(x, b, m)
        return b

    def pyramid(self, x, b, mat, rows):
        for row in range(rows):
            n = rows - row
            for i in range(n):
                self.cube(x + (i - (n - 1) / 2) * 1.0, b, mat)
            b += 1.0 + GAP
        return b

    # ---- output ----
    def framing(self):
        """(camaraInicial x, limiteIzquierdaCamera, sizeCamera) for the start view.

        The start view is the right-most one and must show every piece with a margin. The
        left limit must bring the waiting birds into view at the level's size and the
        slingshot at the closest zoom of the player's range. While the player aims, the
        camera follows the bird on the slingshot as far as the left limit, so where one view
        can show both the slingshot and every piece, the left limit is that view itself.
        """
        right = self.extent[1] + RIGHT_MARGIN
        tall = self.top + TOP_MARGIN - CAM_Y
        size = max(SIZE_MIN, tall, (right - LEFT_EDGE) / 2 / ASPECT + 0.01)
        if size > SIZE_MAX:
            size = max(SIZE_MAX, tall)
        size = math.ceil(size * 100) / 100
        half_w = size * ASPECT
        cam = math.ceil((right - half_w) * 100) / 100
        reach = min(LEFT_EDGE + half_w, SLING_REACH)
        left = cam if cam <= reach else math.floor(reach * 100) / 100
        return cam, left, size

    def json(self):
        cam, left, size = self.framing()
        slots = [{"tipoDePersonaje": BIRD[a], "tipoDeHabilidad": a} for a in reversed(self.birds)]
        return {
            "posicioneses": self.blocks,
            "posicionesEnemigos": self.enemies,
            "posicionesTanques": self.tanks,
            "posicionesObjectos": self.decor,
            "camaraInicial": [r(cam), 0, 0],
            "limiteIzquierdaCamera": r(left),
            "sizeCamera": r(size),
            "numeroDeSuelo": self.ground,
            "posicionHonda": [r(SLING_X), -5.7, 0],
            "posicionesPajaros": [[-15.6, -6.5, 0], [-16.8, -6.5, 0], [-18, -6.5, 0],
                                  [-19.2, -6.5, 0]],
            "tipoDePersonajes": slots,
            "prefapRelieve": self.terrain[0] if self.terrain else "",
            "colorFondo": [1, 1, 1, 1],
            "ultimoNivel": False,
        }


def dump(level):
    """One record a line, as the hand-written layouts have them."""
    out = ["{"]
    items = list(level.items())
    for k, (key, value) in enumerate(items):
        comma = "," if k + 1 < len(items) else ""
        if isinstance(value, list) and value and isinstance(value[0], dict):
            out.append(f'  "{key}": [')
            for i, rec in enumerate(value):
                out.append("    " + json.dumps(rec) + ("," if i + 1 < len(value) else ""))
            out.append("  ]" + comma)
        else:
            out.append(f'  "{key}": {json.dumps(value)}{comma}')
    out.append("}")
    return "\n".join(out) + "\n"


G = GROUND
M, P, H = "madera", "piedra", "hielo"
LEVELS = []


def level(fn):
    LEVELS.append(fn)
    return fn


# ---------------------------------------------------------------- first steps: the pull
@level
def l01():
    L = Level([0, 0, 0, 0], ground=1)
    top = L.hut(12, G, M)
    L.enemy(18, G)
    L.cube(20, G, M)
    L.deco(4, 0)
    L.deco(24, 4)
    L.deco(-9, 3)
    return L


@level
def l02():
    L = Level([0, 0, 0, 0], ground=1)
    top = L.hut(12, G, M)
    L.enemy(12, top)
    L.hut(17, G, M)
    L.deco(3, 4)
    L.deco(22, 0)
    return L


@level
def l03():  # ice shatters at a touch
    L = Level([0, 0, 0, 0], ground=1)
    top = L.hut(13, G, H, wide=True, inside=(0, 0))
    L.tri(13, top, H)
    L.stack(19, G, [H, H])
    L.enemy(19, G + 2.02)
    L.deco(6, 1)
    return L


@level
def l04():  # the yellow bird: speed up in the air
    L = Level([1, 0, 1, 0], ground=1)
    top = L.hut(20, G, M, inside=(0,))
    top = L.hut(20, top, M, inside=(0,))
    L.ball(20, top, M)
    L.deco(10, 2)
    L.deco(28, 0)
    return L


@level
def l05():  # stone stands up to plain hits
    L = Level([1, 0, 1, 0], ground=1)
    top = L.hut(14, G, P, wide=True, roof=M, inside=(2, 0))
    L.cube(12.5, top, M)
    L.cube(15.5, top, M)
    L.enemy(14, top, 0)
    L.deco(6, 4)
    L.deco(22, 1)
    return L


@level
def l06():  # first ramp; tank beside the fort
    L = Level([0, 1, 0, 1], ground=1, terrain=RAMPA)
    t = RAMPA[3]
    top = L.hut(19, t, M, inside=(0,))
    L.enemy(19, top)
    L.tank(25, G)
    L.enemy(26.5, G)
    L.deco(28.5, 0)
    return L


@level
def l07():  # a tank that chains
    L = Level([0, 1, 0, 0], ground=1)
    L.tank(16, G)
    L.tank(17.25, G)
    L.enemy(18.5, G, 1)
    L.hut(21, G, M, inside=(0,))
    L.deco(8, 2)
    return L


@level
def l08():  # bombs from the black bird
    L = Level([2, 0, 2, 1], ground=1)
    top = L.hut(16, G, P, wide=True, roof=P, inside=(0, 0))
    L.tri(15, top, P)
    L.tri(17, top, P)
    L.enemy(22, G, 2)
    L.deco(26, 1)
    return L


@level
def l09():
    L = Level([0, 2, 1, 2], ground=1)
    top = L.hut(14, G, M)
    top = L.hut(14, top, H)
    L.enemy(14, top)
    top = L.hut(20, G, H, inside=(3,))
    L.ball(20, top, H)
    L.deco(5, 4)
    return L


@level
def l10():  # a stack of ice with a boss on top
    L = Level([1, 0, 2, 0], ground=1)
    top = L.pyramid(16, G, H, 3)
    L.enemy(16, top, 3)
    L.enemy(19.5, G)
    L.enemy(12.5, G)
    L.deco(23, 0)
    L.deco(7, 3)
    return L


# ---------------------------------------------------------------- the mesa
@level
def l11():
    L = Level([0, 1, 2, 0], ground=2, terrain=MESETA)
    t = MESETA[3]
    top = L.hut(14, t, M, inside=(0,))
    L.enemy(14, top)
    L.hut(20, t, H, inside=(2,))
    L.deco(28, 0)
    return L


@level
def l12():  # the blue bird splits in three
    L = Level([3, 0, 3, 1], ground=2)
    for x in (13, 16, 19):
        top = L.post(x, G, M, tall=True)
        L.enemy(x, top)
    L.plank(14.5, G, M, long=False)
    L.deco(23, 4)
    return L


@level
def l13():
    L = Level([3, 1, 3, 0], ground=2)
    top = L.hut(14, G, H, wide=True, inside=(0, 0))
    top = L.hut(14, top, H, inside=(1,))
    L.tri(14, top, H)
    L.tank(20, G)
    L.enemy(21.5, G)
    L.deco(8, 1)
    return L


@level
def l14():  # stone stands, wood falls
    L = Level([1, 3, 2, 0], ground=2, terrain=MESETA)
    t = MESETA[3]
    top = L.hut(12, t, P, inside=(2,))
    top = L.hut(18, t, M, wide=True, inside=(0, 0))
    top = L.hut(18, top, M, inside=(3,))
    L.deco(28, 2)
    return L


@level
def l15():  # green bird: a ring of darts
    L = Level([4, 0, 4, 1], ground=2)
    for x, b in ((14, G), (18, G), (22, G)):
        top = L.post(x, b, H, tall=True)
        L.enemy(x, top)
    L.enemy(16, G)
    L.enemy(20, G)
    L.deco(26, 0)
    return L


@level
def l16():
    L = Level([4, 3, 1, 0], ground=2)
    top = L.hut(15, G, M, inside=(0,))
    top = L.hut(15, top, M, inside=(0,))
    top = L.hut(15, top, M, inside=(0,))
    L.tri(15, top, M)
    L.deco(22, 4)
    L.deco(9, 1)
    return L


@level
def l17():  # the black bird goes off
    L = Level([5, 0, 5, 1], ground=2)
    top = L.hut(17, G, P, wide=True, roof=P, inside=(2, 2))
    top = L.hut(17, top, P, inside=(0,))
    L.block(17, top, P, "circulo")
    L.deco(24, 1)
    return L


@level
def l18():
    L = Level([5, 3, 1, 0], ground=2, terrain=RAMPA)
    t = RAMPA[3]
    L.hut(19, t, P, inside=(2,))
    L.tank(24.5, G)
    L.tank(25.75, G)
    L.hut(29, G, M, inside=(0,))
    L.deco(33, 0)
    return L


@level
def l19():  # kinematic shields: over the top, not through
    L = Level([1, 2, 0, 2], ground=2)
    L.post(13, G, P, tall=True, kin=True)
    L.enemy(15, G)
    L.hut(17.5, G, M, inside=(1,))
    L.post(20.5, G, P, tall=True, kin=True)
    L.enemy(22.5, G, 3)
    L.deco(26, 4)
    return L


@level
def l20():
    L = Level([5, 4, 2, 0], ground=2)
    top = L.hut(14, G, H, wide=True, roof=M, inside=(0, 0))
    L.tank(17.6, G)
    top = L.hut(21, G, P, wide=True, roof=P, inside=(3, 2))
    L.pyramid(21, top, H, 2)
    L.deco(28, 1)
    return L


# ---------------------------------------------------------------- towers and chains
@level
def l21():
    L = Level([1, 0, 3, 1], ground=3)
    for x in (13, 17, 21):
        top = L.hut(x, G, M, inside=(0,))
    L.plank(15, top, M)
    L.plank(19, top, M)
    L.enemy(15, top + 0.51)
    L.enemy(19, top + 0.51, 2)
    L.deco(26, 0)
    L.deco(6, 3)
    return L


@level
def l22():  # chain of tanks under a bridge
    L = Level([0, 1, 3, 2], ground=3)
    for x in (14.2, 15.5, 18.5, 19.8):
        L.tank(x, G)
    for x in (13, 17, 21):
        top = L.post(x, G, P, tall=True)
    L.plank(15, top, P)
    L.plank(19, top, P)
    L.enemy(15, top + 0.51, 1)
    L.enemy(19, top + 0.51, 0)
    L.deco(25, 1)
    return L


@level
def l23():
    L = Level([3, 4, 5, 1], ground=3, terrain=MESETA)
    t = MESETA[3]
    top = L.hut(13, t, H, inside=(0,))
    top = L.hut(13, top, H, inside=(0,))
    top = L.hut(21, t, P, inside=(2,))
    top = L.hut(21, top, P, inside=(2,))
    L.tank(17, t)
    L.deco(28, 2)
    return L


@level
def l24():  # stone balls shrug off blasts
    L = Level([5, 1, 2, 0], ground=3)
    top = L.hut(16, G, P, wide=True, roof=P, inside=(0, 0))
    L.ball(14.8, top, P)
    L.ball(17.2, top, P)
    L.enemy(16, top, 3)
    L.tank(21, G)
    L.tank(22.25, G)
    L.enemy(24, G, 1)
    L.deco(27, 0)
    return L


@level
def l25():
    L = Level([4, 2, 3, 1], ground=3)
    top = L.stack(13, G, [P, P, P])
    L.enemy(13, top, 2)
    top = L.hut(17, G, M, wide=True, inside=(0, 0))
    top = L.hut(17, top, M, wide=True, inside=(0, 1))
    L.stack(21, G, [H, H, H])
    L.enemy(21, G + 3.03)
    L.deco(25, 4)
    return L


@level
def l26():  # floating ledge held in place
    L = Level([1, 3, 1, 5], ground=3)
    top = L.plank(16, G + 4, P, kin=True)
    L.enemy(15, top)
    L.enemy(17, top, 2)
    L.hut(16, G, M, inside=(0,))
    L.hut(22, G, H, inside=(3,))
    L.deco(27, 1)
    return L


@level
def l27():
    L = Level([2, 2, 1, 0], ground=3, terrain=RAMPA)
    t = RAMPA[3]
    top = L.hut(19, t, P, roof=M, inside=(2,))
    top = L.hut(19, top, M, inside=(0,))
    L.tri(19, top, M)
    L.tank(12, G)
    L.enemy(13.3, G)
    L.enemy(25, G, 1)
    L.deco(29, 2)
    return L


@level
def l28():
    L = Level([3, 5, 4, 1], ground=3)
    for x in (13, 16.5, 20):
        top = L.hut(x, G, H, inside=(0,))
        top = L.hut(x, top, H, inside=(0,))
    L.deco(25, 0)
    return L


@level
def l29():  # frozen planks keep their line
    L = Level([1, 2, 3, 0], ground=3)
    top = L.post(13, G, M, tall=True)
    L.post(16.4, G, M, tall=True)
    top = L.plank(14.7, top, P, frozen=True)
    L.enemy(14.7, top, 1)
    L.enemy(14.7, G)
    top = L.hut(21, G, P, inside=(2,))
    L.ball(21, top, H)
    L.deco(26, 4)
    L.deco(8, 3)
    return L


@level
def l30():
    L = Level([5, 5, 1, 3], ground=3)
    top = L.hut(15, G, P, wide=True, roof=P, inside=(2, 2))
    top = L.hut(15, top, P, wide=True, roof=P, inside=(3, 0))
    L.tri(14, top, P)
    L.tri(16, top, P)
    L.deco(22, 1)
    return L


# ---------------------------------------------------------------- the hard end
@level
def l31():
    L = Level([1, 3, 4, 2], ground=4)
    top = L.hut(12, G, M, inside=(0,))
    top = L.hut(12, top, M, inside=(0,))
    L.tank(17, G)
    L.tank(18.25, G)
    L.tank(19.5, G)
    top = L.hut(23, G, P, wide=True, inside=(2, 3))
    L.deco(28, 0)
    return L


@level
def l32():
    L = Level([3, 3, 1, 5], ground=4, terrain=MESETA)
    t = MESETA[3]
    top = L.hut(12, t, H, inside=(0,))
    top = L.hut(17, t, M, wide=True, inside=(0, 1))
    top = L.hut(17, top, M, inside=(0,))
    L.hut(22, t, H, inside=(2,))
    L.deco(28, 1)
    return L


@level
def l33():  # a wall that does not move
    L = Level([2, 5, 2, 1], ground=4)
    top = L.post(13, G, P, tall=True, kin=True)
    top = L.post(13, top, P, kin=True)
    L.hut(17, G, M, wide=True, inside=(0, 2))
    L.enemy(21, G, 1)
    L.tank(22.3, G)
    L.deco(26, 2)
    return L


@level
def l34():
    L = Level([4, 1, 3, 4], ground=4)
    for x in (13, 17, 21, 25):
        top = L.post(x, G, H, tall=True)
        L.ball(x, top, H)
    for x in (15, 19, 23):
        L.enemy(x, G, [0, 3, 1][int(x) % 3])
    L.deco(29, 4)
    return L


@level
def l35():
    L = Level([1, 5, 2, 3], ground=4, terrain=RAMPA)
    t = RAMPA[3]
    top = L.hut(19, t, P, roof=P, inside=(2,))
    top = L.hut(19, top, M, inside=(0,))
    L.enemy(19, top)
    L.tank(26, G)
    L.enemy(27.3, G, 3)
    L.hut(31, G, H, inside=(1,))
    L.deco(35, 0)
    return L


@level
def l36():
    L = Level([5, 2, 4, 1], ground=4)
    top = L.hut(15, G, P, wide=True, roof=P, inside=(2, 2))
    top = L.hut(15, top, M, wide=True, roof=M, inside=(0, 0))
    top = L.hut(15, top, H, inside=(3,))
    L.deco(22, 1)
    L.deco(8, 0)
    return L


@level
def l37():
    L = Level([3, 1, 5, 4], ground=4)
    L.post(12, G, P, tall=True, kin=True)
    top = L.hut(16, G, M, inside=(0,))
    L.tank(18.5, L.cube(18.5, G, P, kin=True))
    top = L.hut(21, G, H, inside=(1,))
    top = L.hut(21, top, H, inside=(0,))
    L.post(25, G, P, tall=True, kin=True)
    L.enemy(27, G, 2)
    L.deco(31, 4)
    return L


@level
def l38():
    L = Level([2, 4, 1, 5], ground=4, terrain=MESETA)
    t = MESETA[3]
    for x in (12, 16, 20):
        top = L.hut(x, t, [M, P, H][int(x) % 3], inside=(0,))
    L.plank(14, top, P)
    L.plank(18, top, P)
    L.enemy(14, top + 0.51, 3)
    L.enemy(18, top + 0.51, 2)
    L.deco(28, 2)
    return L


@level
def l39():
    L = Level([1, 3, 5, 2], ground=4)
    top = L.hut(13, G, P, wide=True, roof=P, inside=(0, 0))
    L.tank(16.4, G)
    L.tank(17.6, L.cube(17.6, G, P, kin=True))
    top = L.hut(21, G, P, wide=True, roof=P, inside=(2, 1))
    L.enemy(26, G, 3)
    L.deco(29, 0)
    return L


@level
def l40():
    L = Level([4, 5, 3, 1], ground=4)
    top = L.hut(14, G, M, inside=(0,))
    top = L.hut(14, top, M, inside=(0,))
    top = L.hut(14, top, M, inside=(0,))
    top = L.hut(20, G, P, inside=(2,))
    top = L.hut(20, top, P, inside=(2,))
    L.ball(20, top, P)
    L.deco(25, 1)
    return L


@level
def l41():
    L = Level([5, 3, 4, 2], ground=4, terrain=RAMPA)
    t = RAMPA[3]
    top = L.hut(18.5, t, P, roof=P, inside=(3,))
    L.tank(20.9, t)
    for i in range(3):
        L.tank(24 + i * 1.25, G)
    top = L.hut(30, G, M, wide=True, inside=(0, 1))
    top = L.hut(30, top, H, inside=(2,))
    L.deco(34, 0)
    return L


@level
def l42():  # the fortress
    L = Level([5, 4, 3, 2], ground=4)
    L.post(12, G, P, tall=True, kin=True)
    top = L.hut(16, G, P, wide=True, roof=P, inside=(2, 2))
    top = L.hut(16, top, M, wide=True, roof=M, inside=(0, 1))
    L.tri(16, top, H)
    L.tank(20.7, G)
    L.tank(21.95, G)
    top = L.hut(25, G, H, wide=True, inside=(3, 0))
    L.deco(29, 2)
    L.deco(7, 4)
    return L


# ---------------------------------------------------------------- map 2 opens here
@level
def l43():
    L = Level([1, 0, 2, 3], ground=2)
    top = L.hut(14, G, M, inside=(0,))
    L.enemy(14, top)
    top = L.hut(19, G, H, inside=(1,))
    L.deco(24, 0)
    return L


# ---------------------------------------------------------------- outposts
# Enemies away from the main structure, so that one lucky bird does not clear a level: a
# ledge held high in the air, a hut out on the right, a bunker of fixed stone.
def ledge(L, x, y, kind=0):
    top = L.plank(x, y, P, long=False, kin=True)
    L.enemy(x, top, kind)


def far_hut(L, x, mat, kind=0):
    top = L.hut(x, G, mat, inside=(kind,))
    L.tri(x, top, mat)


def bunker(L, x, kind=2):
    L.hut(x, G, P, inside=(kind,), kin=True)


OUTPOSTS = {
    12: [(ledge, 6, -1)],
    13: [(far_hut, 34, M)],
    14: [(ledge, 5, 0, 3)],
    15: [(far_hut, 33, H, 1)],
    16: [(ledge, 6, -1.5)],
    17: [(bunker, 33)],
    18: [(ledge, 8, 1)],
    19: [(far_hut, 33, M, 2)],
    20: [(ledge, 6, 0), (far_hut, 34, H)],
    21: [(ledge, 5, 1, 3), (far_hut, 33, P)],
    22: [(ledge, 6, 0), (bunker, 33, 0)],
    23: [(ledge, 4, 1), (far_hut, 35, M, 1)],
    24: [(ledge, 6, -0.5, 2), (far_hut, 34, H)],
    25: [(ledge, 5, 1), (bunker, 33, 3)],
    26: [(far_hut, 33, P, 2)],
    27: [(ledge, 5, 0), (far_hut, 35, H)],
    28: [(ledge, 6, 1, 1), (bunker, 33)],
    29: [(ledge, 6, 0, 3), (far_hut, 33, M)],
    30: [(ledge, 5, 1), (far_hut, 33, H, 1)],
    31: [(ledge, 6, 1), (bunker, 34, 1)],
    32: [(ledge, 5, 2, 3), (far_hut, 35, P)],
    33: [(ledge, 6, 0), (bunker, 33, 3)],
    34: [(ledge, 7, 2), (far_hut, 35, P, 2)],
    35: [(ledge, 6, 1, 1), (bunker, 37)],
    36: [(ledge, 6, 1), (far_hut, 30, P), (bunker, 35, 3)],
    37: [(ledge, 5, 2, 2), (bunker, 34, 0)],
    38: [(ledge, 4, 2), (far_hut, 34, P, 1)],
    39: [(ledge, 7, 2, 3), (bunker, 34)],
    40: [(ledge, 6, 2), (far_hut, 30, H, 1), (bunker, 35, 0)],
    41: [(ledge, 7, 2, 1), (bunker, 38, 3)],
    42: [(ledge, 6, 2, 3), (bunker, 33), (far_hut, 38, P, 1)],
}


def main():
    # Map 1 is designed in map1.py on this module's pieces; writing these old layouts over it
    # would lose that work.
    raise SystemExit("levels 1 to 42 are written by tools/levels/map1.py; this file is its kit")


if __name__ == "__main__":
    main()
