"""Building kit for the levels of maps 2 to 7: a layout under construction, the set pieces the
maps share and the check of the rules they share (`python3 tools/levels/mapN.py`).

Every piece stands on the ground (top at y = -7), on a terrain top or on another piece and is
put a hair above what holds it, so that a structure settles without a jolt. A set piece
returns the height of its top, so pieces stack: `top = hut(...); cage(L, x, top, ...)`.
"""
import json
import math
import os

GROUND = -7.0
HALF = {"tabla": 0.25, "corta": 0.25, "cuadrado": 0.5, "circulo": 0.5, "triangulo": 0.5}
# Enemies by type: footprint radius (box half height for the helmet, 2).
ENEMY_HALF = {0: 0.5, 1: 0.7, 2: 0.55, 3: 0.65}
ENEMY_HALF_W = {0: 0.5, 1: 0.7, 2: 0.5, 3: 0.65}
TANK_HALF = 0.72
GAP = 0.01

ASPECT = 1.777
CAM_Y = -0.7
RIGHT_MARGIN = 1.6
LEFT_EDGE = -20.0  # the last waiting bird (-19.2) with its picture
TOP_MARGIN = 0.4
HUD_SHARE = 0.4  # of the upper half of the view
SIZE_MIN, SIZE_MAX = 10.0, 16.0
SLING_X = -13.0
SLING_REACH = SLING_X - 1.0 + SIZE_MIN * ASPECT

MAT = {"madera": 0, "piedra": 5, "hielo": 10}
SHAPE = {"tabla": 0, "corta": 1, "cuadrado": 2, "circulo": 3, "triangulo": 4}
LENGTH = {"tabla": 4.0, "corta": 2.0}
M, P, H = "madera", "piedra", "hielo"
G = GROUND

# The character that carries each ability.
BIRD = {0: 0, 1: 1, 2: 2, 3: 3, 4: 4, 5: 2}

# Terrain tops of the two terrain templates: (template, flat from, flat to, top y).
MESETA = ("terrain_meseta", 9.0, 25.0, -3.0)
RAMPA = ("terrain_rampa", 16.0, 22.0, -4.0)


def r(v):
    v = round(v, 3)
    return int(v) if v == int(v) else v


class Level:
    def __init__(self, birds, ground, terrain=None):
        """birds: abilities in launch order (the game launches slot 3 first)."""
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

    def block(self, x, b, mat, shape, upright=False, kin=False, frozen=False):
        if upright:
            h, w = LENGTH[shape] / 2, 0.25
        else:
            h, w = HALF[shape], LENGTH.get(shape, 1.0) / 2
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

    def tri(self, x, b, mat, kin=False):
        return self.block(x, b, mat, "triangulo", kin=kin)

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

    def pieces(self):
        return len(self.blocks) + len(self.enemies) + len(self.tanks)

    def framing(self):
        """(camaraInicial x, limiteIzquierdaCamera, sizeCamera): the start view shows every
        piece with a margin and, where one view can, the slingshot and the waiting birds too,
        so nothing is out of sight while the player aims."""
        right = self.extent[1] + RIGHT_MARGIN
        # The top bar covers the top fifth of the screen: the structure stays below it.
        tall = (self.top + TOP_MARGIN - CAM_Y) / (1 - HUD_SHARE)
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


# ---------------------------------------------------------------- set pieces
def hut(L, x, b, mat, wide=False, roof=None, tall=False, inside=(0,), kin=False, dx=None,
        point=None):
    """Two posts and a roof plank; enemies of the kinds `inside` sit between the posts; a
    triangle of the material `point` on the roof."""
    if dx is None:
        dx = 1.7 if wide else max([0.8] + [ENEMY_HALF_W[k] + 0.25 + GAP for k in inside])
    top = L.post(x - dx, b, mat, tall, kin)
    L.post(x + dx, b, mat, tall, kin)
    n = len(inside)
    for i, kind in enumerate(inside):
        L.enemy(x + (i - (n - 1) / 2) * 1.2, b, kind)
    top = L.plank(x, top, roof or mat, long=wide or dx > 1.0, kin=kin)
    return L.tri(x, top, point) if point else top


def tower(L, x, b, storeys):
    """Huts stacked one on another: storeys are (material, wide, enemies inside)."""
    for mat, wide, inside in storeys:
        b = hut(L, x, b, mat, wide=wide, inside=inside)
    return b


def cage(L, x, b, mat, kind=0, roof=None, high=2, kin=False):
    """An enemy boxed in: a wall of `high` cubes each side and a plank over it."""
    dx = ENEMY_HALF_W[kind] + 0.5 + 0.06
    for s in (-1, 1):
        t = b
        for _ in range(high):
            t = L.cube(x + s * dx, t, mat, kin=kin)
    L.enemy(x, b, kind)
    return L.plank(x, t, roof or mat, long=True, kin=kin)


def tanks(L, x, b, n, step=1.25):
    """A row of tanks that set each other off."""
    top = b
    for i in range(n):
        top = L.tank(x + i * step, b)
    return top


def pyramid(L, x, b, mat, rows, mats=None, flat=False):
    """Rows of cubes, each one shorter; `flat` stops at two cubes and lays a plank on them."""
    for row in range(rows - 1 if flat else rows):
        n = rows - row
        m = mats[row] if mats else mat
        for i in range(n):
            L.cube(x + (i - (n - 1) / 2) * 1.0, b, m)
        b += 1.0 + GAP
    if flat:
        b = L.plank(x, b, mats[-1] if mats else mat)
    return b


def stack(L, x, b, mats):
    for m in mats:
        b = L.cube(x, b, m)
    return b


def bridge(L, x, b, mat, spans, deck=None, tall=True, riders=()):
    """Spans of long planks side by side, each on its own pair of posts; riders are
    (span index, enemy kind) on the deck."""
    step = 4.1
    for i in range(spans):
        c = x + 2 + step * i
        top = L.post(c - 1.7, b, mat, tall)
        L.post(c + 1.7, b, mat, tall)
        L.plank(c, top, deck or mat)
    for i, kind in riders:
        L.enemy(x + 2 + step * i, top + 0.51, kind)
    return top + 0.51


def wall(L, x0, b, mat, cols, rows, kin=False):
    """A wall of cubes, cols wide and rows high, from x0 to the right."""
    top = b
    for c in range(cols):
        t = b
        for _ in range(rows):
            t = L.cube(x0 + c, t, mat, kin=kin)
        top = t
    return top


def row(L, x0, x1, b, mat, shape, step):
    """Pieces of one shape about every `step` from x0 to x1, both ends included."""
    n = max(1, int(round((x1 - x0) / step)) + 1)
    for i in range(n):
        L.block(x0 + (x1 - x0) * i / max(1, n - 1), b, mat, shape)
    return b + 1 + GAP


def crenels(L, x0, x1, b, mat, step=2.0):
    """Battlements: a row of cubes along a top."""
    return row(L, x0, x1, b, mat, "cuadrado", step)


def gable(L, x0, x1, b, mat, step=1.2):
    """A pointed roof: a row of triangles."""
    return row(L, x0, x1, b, mat, "triangulo", step)


def sealed(L, x, b, kind=0, high=1, mat=P):
    """A cell of fixed stone round one enemy: walls `high` cubes and a roof of three cubes.
    Only a bomb or a blast opens it."""
    d = ENEMY_HALF_W[kind] + 0.56
    for dx in (-d, d):
        for i in range(high):
            L.cube(x + dx, b + i * (1 + GAP), mat, kin=True)
    L.enemy(x, b, kind)
    t = b + high * (1 + GAP)
    for dx in (-d, 0, d):
        L.cube(x + dx, t, mat, kin=True)
    return t + 1 + GAP


def cupped(L, x, b, ball):
    """A ball held between two cubes' inner corners (the cubes are already there): it stays
    until a cube goes."""
    y = b + 1.0 + 0.433 + GAP  # the ball touches both cubes' inner top corners
    L.blocks.append({"posicionesObjectos": [r(x), r(y), 0], "rotacionesObjectosZ": 0,
                     "sizeObjectos": [1, 1, 1], "isKinematic": False,
                     "tipoDeBloque": MAT[ball] + SHAPE["circulo"], "congelarRotacionZ": False})
    L._grow(x, 0.5, y + 0.5)
    return y + 0.5


def cup(L, x, b, mat, ball=P):
    """A ball between two cubes."""
    L.cube(x - 0.75, b, mat)
    L.cube(x + 0.75, b, mat)
    return cupped(L, x, b, ball)


def battlements(L, x, b, mat, n=3, step=1.5):
    """Cubes along a wall's top, with gaps between them."""
    for i in range(n):
        L.cube(x + (i - (n - 1) / 2) * step, b, mat)
    return b + 1.01


def bunker(L, x, b, kind=2, wide=False, inside=None):
    """Fixed stone: posts and roof that no hit moves."""
    return hut(L, x, b, P, wide=wide, inside=inside or (kind,), kin=True)


def vault(L, x, b, mat, kinds=(0,), roof=None):
    """A wide room of tall posts with a long roof, a cube on each end of it."""
    top = hut(L, x, b, mat, wide=True, tall=True, roof=roof, inside=kinds)
    L.cube(x - 1.5, top, mat)
    L.cube(x + 1.5, top, mat)
    return top + 1.01


def column(L, x, b, mat, storeys, kind=0, cap=None):
    """A thin tall tower: tall posts and short planks, an enemy on top."""
    for m in (mat if isinstance(mat, list) else [mat] * storeys):
        top = L.post(x - 0.75, b, m, tall=True)
        L.post(x + 0.75, b, m, tall=True)
        b = L.plank(x, top, m, long=False)
    if cap:
        b = L.tri(x, b, cap)
    if kind is not None:
        L.enemy(x, b, kind)
    return b


def skyscraper(L, x, b, mats, kinds):
    """Wide storeys of tall posts and long planks, one enemy per storey (None: empty)."""
    for m, k in zip(mats, kinds):
        top = L.post(x - 1.7, b, m, tall=True)
        L.post(x + 1.7, b, m, tall=True)
        if k is not None:
            L.enemy(x, b, k)
        b = L.plank(x, top, m)
    return b


# ---------------------------------------------------------------- checks
VIEW_MOST = 12.5  # the largest start view (half its height) that keeps a small enemy readable
TALL_SHARE = 0.4  # the tallest piece reaches this share of the view's height
MOST_PIECES = 80  # decor too


def half_height(block):
    """Half a block's height as it stands: a post stands on its end."""
    shape = next(k for k, v in SHAPE.items() if v == block["tipoDeBloque"] % 5)
    if block["rotacionesObjectosZ"] == 90 and shape in LENGTH:
        return LENGTH[shape] / 2
    return HALF[shape]


def structure_top(L):
    """The top of the tallest block or tank."""
    return max([GROUND] + [b["posicionesObjectos"][1] + half_height(b) for b in L.blocks] +
               [t["posicionesTanques"][1] + TANK_HALF for t in L.tanks])


def problems(L, size):
    """What a level with the start view `size` breaks of the rules the maps share."""
    out = []
    top = structure_top(L)
    if top - GROUND < TALL_SHARE * 2 * size:
        out.append(f"top {top:.2f} under {TALL_SHARE:.0%} of the view ({2 * size:.2f})")
    if size > VIEW_MOST:
        out.append(f"view size {size} over {VIEW_MOST}")
    if L.pieces() + len(L.decor) > MOST_PIECES:
        out.append(f"{L.pieces() + len(L.decor)} pieces")
    if len({b["tipoDeBloque"] // 5 for b in L.blocks}) < 2:
        out.append("one material")
    return out


def check(levels):
    """Prints each level's pieces, view and what it breaks of the shared rules, in file
    order, without writing anything."""
    for fn in levels:
        v = fn()
        size = v.json()["sizeCamera"]
        bad = problems(v, size)
        print(f"{fn.__name__}: {v.pieces():2d} pieces {len(v.decor)} decor "
              f"{len(v.enemies)} enemies, size {size:5.2f}, top {structure_top(v):5.2f}, "
              f"x {v.extent[0]:5.1f}..{v.extent[1]:5.1f}"
              + (" PROBLEM: " + "; ".join(bad) if bad else ""))


# ---------------------------------------------------------------- output
def dump(level):
    """One record a line, as the other layouts have them."""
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


def grid_keys(layout, cell=0.5):
    """Each piece as (kind, material, grid cell): what the likeness check compares."""
    keys = []
    for b in layout["posicioneses"]:
        p = b["posicionesObjectos"]
        keys.append(("b", b["tipoDeBloque"], round(b["rotacionesObjectosZ"]),
                     round(p[0] / cell), round(p[1] / cell)))
    for e in layout["posicionesEnemigos"]:
        p = e["posicionesEnemigos"]
        keys.append(("e", e["tipoDeEnemigo"], 0, round(p[0] / cell), round(p[1] / cell)))
    for t in layout["posicionesTanques"]:
        p = t["posicionesTanques"]
        keys.append(("t", 0, 0, round(p[0] / cell), round(p[1] / cell)))
    return keys


def likeness(a, b):
    """Share of the smaller level's pieces that the other has in the same cell."""
    from collections import Counter
    ca, cb = Counter(grid_keys(a)), Counter(grid_keys(b))
    same = sum((ca & cb).values())
    return same / max(1, min(sum(ca.values()), sum(cb.values())))


def write(assets, first, levels):
    """Writes levels first.. as NNN.json and lists every file up to the last in container.json."""
    os.makedirs(os.path.join(assets, "levels"), exist_ok=True)
    for i, data in enumerate(levels):
        with open(os.path.join(assets, "levels", f"{first + i:03d}.json"), "w") as f:
            f.write(dump(data))
