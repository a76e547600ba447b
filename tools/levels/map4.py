"""Map 4, levels 127-168: tall towers that topple.

Towers of three and four storeys carry their enemies high above the ground; knocked at the
right height they fall into their neighbours, so a row of them goes down like dominoes. The
last levels build cities of towers round the bunkers, cages and tank rows of maps 2 and 3.
"""
import kit
from kit import G, H, M, MESETA, P, RAMPA, Level, bridge, bunker, cage, hut, pyramid, tanks

GROUND = 4
LEVELS = []
MT = MESETA[3]
RT = RAMPA[3]
# Rows of cubes that the towers of the level stand on: the towers grow taller and heavier
# along the map.
FOOTING = [0]


def level(fn):
    n = len(LEVELS)

    def build():
        FOOTING[0] = 0 if n < 10 else 1
        return fn()
    build.__name__ = fn.__name__
    LEVELS.append(build)
    return fn


def footing(v, x, b, half, mats=(P, M)):
    """Rows of cubes under a tower, `half` cubes each side of its axis."""
    for row in range(FOOTING[0]):
        m = mats[row % len(mats)]
        for i in range(2 * half):
            v.cube(x + i - half + 0.5, b, m)
        b += 1.01
    return b


def column(v, x, b, mat, storeys, kind=0, cap=None):
    return kit.column(v, x, footing(v, x, b, 1), mat, storeys, kind, cap)


def skyscraper(v, x, b, mats, kinds):
    return kit.skyscraper(v, x, footing(v, x, b, 2), mats, kinds)


def tower(v, x, b, storeys):
    return kit.tower(v, x, footing(v, x, b, 2 if storeys[0][1] else 1), storeys)


def L(birds, terrain=None):
    return Level(birds, GROUND, terrain)


def dominoes(v, x, b, mats, step=3.2, kinds=None):
    """Thin towers in a row, close enough that one falling takes the next."""
    for i, m in enumerate(mats):
        k = kinds[i] if kinds else 0
        column(v, x + i * step, b, m, len(m) if isinstance(m, list) else 1, kind=k)


def stilts(v, x, b, mat, storeys, kind=0, roof=None):
    """Storeys of short posts and short planks: slim, tall and easy to tip."""
    b = footing(v, x, b, 1, (H, M))
    for m in (mat if isinstance(mat, list) else [mat] * storeys):
        top = v.post(x - 0.8, b, m)
        v.post(x + 0.8, b, m)
        b = v.plank(x, top, m, long=False)
    if kind is not None:
        v.enemy(x, b, kind)
    return b


# ---------------------------------------------------------------- one tower, then two
@level
def l127():  # one tall wooden tower, a toad on top
    v = L([0, 1, 0, 2])
    top = tower(v, 13, G, [(M, True, (0,)), (M, False, ()), (M, False, ())])
    v.enemy(13, top, 0)
    v.tank(18.6, G)
    v.enemy(20, G, 2)
    v.deco(6, 0)
    return v


@level
def l128():  # a stilt tower of ice: tip it over
    v = L([1, 0, 2, 0])
    stilts(v, 12, G, [M, H, H, H], 4, kind=1)
    hut(v, 17.5, G, M, wide=True, inside=(0, 0))
    v.deco(5, 4)
    return v


@level
def l129():  # two towers, the first falls onto the second
    v = L([0, 3, 1, 2])
    column(v, 11, G, [M, M], 2, kind=0)
    column(v, 15, G, [M, H], 2, kind=2)
    hut(v, 19.8, G, H, inside=(0,))
    v.deco(6, 1)
    return v


@level
def l130():  # a skyscraper of wood with a toad on each floor
    v = L([2, 1, 0, 3])
    top = skyscraper(v, 14, G, [M, M], [0, 2])
    v.tri(14, top, M)
    tanks(v, 18.5, G, 2)
    v.deco(6, 2)
    return v


@level
def l131():  # three dominoes of wood and ice
    v = L([1, 2, 1, 0])
    dominoes(v, 9, G, [[M, M], [H, M], [M, H]], step=3.8, kinds=[0, 1, 0])
    cage(v, 20.2, G, H)
    v.deco(5, 3)
    return v


@level
def l132():  # a tower on the mesa
    v = L([3, 0, 2, 1], MESETA)
    top = tower(v, 13, MT, [(M, True, (0, 0)), (H, False, (0,)), (M, False, ())])
    v.enemy(13, top, 1)
    v.tank(17, MT)
    column(v, 20.5, MT, H, 1, kind=2)
    v.deco(27, 4)
    return v


@level
def l133():  # a tower of cages
    v = L([2, 4, 1, 0])
    top = cage(v, 14, G, H, kind=0)
    top = cage(v, 14, top, M, kind=1)
    top = cage(v, 14, top, H, kind=0)
    v.tri(14, top, H)
    tanks(v, 9.4, G, 2)
    stilts(v, 19.5, G, M, 2, kind=0)
    v.deco(22.5, 0)
    return v


@level
def l134():  # stone base, ice top: a tower that breaks where it is thin
    v = L([1, 3, 5, 2])
    top = skyscraper(v, 13, G, [P, H], [2, 0])
    v.enemy(13, top, 3)
    stilts(v, 18.5, G, [H, H, H], 3, kind=0)
    v.deco(5, 1)
    return v


@level
def l135():  # twin towers and a sky bridge
    v = L([3, 2, 4, 1])
    t1 = column(v, 11, G, [M, M], 2, kind=None)
    column(v, 14.9, G, [M, M], 2, kind=None)
    top = v.plank(12.95, t1, M)
    v.enemy(12.95, top, 0)
    v.enemy(12.95, G, 2)
    v.enemy(19, G, 1)
    v.deco(21, 2)
    return v


@level
def l136():  # a leaning row: towers of falling height
    v = L([4, 1, 2, 0])
    column(v, 8.2, G, [M, M], 2, kind=0)
    column(v, 11.8, G, [H, M], 2, kind=0)
    column(v, 15.4, G, [M], 1, kind=2)
    v.tank(19.3, G)
    v.enemy(20.8, G, 1)
    v.deco(5, 4)
    return v


@level
def l137():  # a stone tower: knock the toads off its top
    v = L([2, 5, 1, 3])
    top = tower(v, 14, G, [(P, True, (0,)), (P, False, ()), (P, False, ())])
    v.enemy(13.5, top, 0)
    v.enemy(14.5, top, 0)
    stilts(v, 19, G, [M, M], 2, kind=1)
    v.deco(6, 0)
    return v


@level
def l138():  # a clock tower on the ramp
    v = L([1, 4, 3, 2], RAMPA)
    top = skyscraper(v, 19, RT, [M], [0])
    v.enemy(4.8, G, 2)
    v.tri(19, top, M)
    tanks(v, 1, G, 2)
    v.enemy(3.6, G, 0)
    v.deco(4, 3)
    return v


@level
def l139():  # four stilts like a forest of poles
    v = L([3, 1, 4, 0])
    for i, (m, k) in enumerate(((M, 0), (H, 2), (M, 1), (H, 0))):
        stilts(v, 8.5 + 3.8 * i, G, [m] * (2 + i % 2), 2, kind=k)
    v.deco(4, 1)
    return v


@level
def l140():  # a tower between two tanks
    v = L([2, 3, 5, 1])
    v.tank(10, G)
    top = skyscraper(v, 13.2, G, [M, H], [0, 1])
    v.enemy(13.2, top, 0)
    v.tank(17, G)
    v.enemy(20, G, 2)
    v.deco(6, 2)
    return v


# ---------------------------------------------------------------- towers in company
@level
def l141():  # the lighthouse: tall stone column on the mesa with an ice lamp
    v = L([5, 2, 3, 1], MESETA)
    top = column(v, 14, MT, [P], 1, kind=None)
    cage(v, 14, top, H, kind=0)
    bunker(v, 19.5, MT, kind=2)
    v.enemy(10.5, MT, 0)
    v.deco(27, 0)
    return v


@level
def l142():  # a tower on a bunker
    v = L([1, 5, 4, 2])
    top = bunker(v, 13, G, kind=0, wide=True)
    top = skyscraper(v, 13, top, [H], [2])
    v.tri(13, top, M)
    tanks(v, 17.5, G, 2)
    v.enemy(20.5, G, 1)
    v.deco(6, 4)
    return v


@level
def l143():  # dominoes on the mesa falling toward a cage
    v = L([3, 4, 1, 5], MESETA)
    dominoes(v, 10, MT, [[M], [H]], step=3.8, kinds=[0, 2])
    v.enemy(12, MT, 0)
    cage(v, 19.5, MT, H, kind=1)
    v.deco(27, 2)
    return v


@level
def l144():  # a tower of tanks: one spark and it all goes
    v = L([2, 1, 3, 4])
    top = hut(v, 13, G, M, wide=True, inside=())
    v.tank(12.3, G)
    v.tank(13.7, G)
    top = hut(v, 13, top, M, wide=True, inside=(0,))
    top = hut(v, 13, top, M, inside=())
    v.tank(13, top)
    column(v, 18.5, G, [H, H], 2, kind=3)
    v.deco(5, 0)
    return v


@level
def l145():  # a pagoda: wide floors getting narrower
    v = L([4, 3, 2, 5])
    top = skyscraper(v, 14, G, [P], [2])
    top = tower(v, 14, top, [(M, True, (0,)), (H, False, (0,))])
    v.tri(14, top, H)
    stilts(v, 20, G, M, 2, kind=0)
    v.deco(7, 1)
    return v


@level
def l146():  # the twin towers on the ramp and the ground
    v = L([1, 2, 5, 3], RAMPA)
    column(v, 19, RT, [M], 1, kind=0)
    column(v, 3.5, G, [H, M], 2, kind=2)
    v.tank(0.8, G)
    v.deco(4, 4)
    return v


@level
def l147():  # a stone tower in a ring of ice stilts
    v = L([3, 5, 4, 1])
    stilts(v, 9.5, G, H, 3, kind=0)
    top = tower(v, 14, G, [(P, True, (2,)), (P, False, (0,))])
    v.enemy(14, top, 1)
    stilts(v, 18.5, G, H, 3, kind=0)
    v.deco(22, 3)
    return v


@level
def l148():  # a tall cage on stilts over a row of tanks
    v = L([2, 4, 5, 1])
    top = kit.skyscraper(v, 14, G, [P], [None])
    tanks(v, 13.4, G, 2)
    top = cage(v, 14, top, H, kind=3)
    cage(v, 14, top, H, kind=0)
    v.enemy(19.5, G, 2)
    v.deco(6, 0)
    return v


@level
def l149():  # the aqueduct: towers joined by a bridge
    v = L([5, 1, 2, 4])
    top = bridge(v, 8, G, P, 3, deck=M)
    column(v, 10, top, [M], 1, kind=0)
    v.enemy(14.1, top, 2)
    column(v, 18.2, top, [H], 1, kind=0)
    v.deco(4, 2)
    return v


@level
def l150():  # the spire: four thin storeys of stone and ice
    v = L([4, 2, 3, 5])
    stilts(v, 14, G, [P, H, H, H], 4, kind=3)
    hut(v, 9, G, M, inside=(0,))
    bunker(v, 19, G, kind=0)
    v.deco(22.5, 1)
    return v


@level
def l151():  # two skyscrapers side by side
    v = L([1, 3, 5, 2])
    top = skyscraper(v, 11, G, [M, M], [0, None])
    v.enemy(11, top, 2)
    top = skyscraper(v, 16.5, G, [H, H], [None, 0])
    v.enemy(16.5, top, 1)
    v.deco(21, 4)
    return v


@level
def l152():  # a tower on the mesa's brink over a ditch of toads
    v = L([3, 2, 4, 1], MESETA)
    top = tower(v, 11, MT, [(M, True, (0,)), (H, False, (0,))])
    v.tri(11, top, H)
    bunker(v, 16.5, MT, kind=2)
    column(v, 21, MT, M, 1, kind=0)
    v.deco(27, 3)
    return v


@level
def l153():  # a ziggurat crowned by a tower
    v = L([5, 3, 1, 4])
    top = pyramid(v, 14, G, P, 4, mats=[P, M, M, M], flat=True)
    top = stilts(v, 14, top, [H, H], 2, kind=0)
    v.tank(18.8, G)
    v.enemy(20.3, G, 2)
    v.deco(6, 0)
    return v


@level
def l154():  # a row of five dominoes
    v = L([2, 1, 4, 3])
    dominoes(v, 7, G, [[M, M], [H, H], [M, M], [H, H], [M]], step=3.4, kinds=[0, 0, 2, 0, 1])
    v.deco(4, 4)
    return v


# ---------------------------------------------------------------- cities of towers
@level
def l155():  # a castle: four corner towers, a keep in the middle
    v = L([3, 5, 2, 4])
    column(v, 8.5, G, [P, M], 2, kind=0)
    top = skyscraper(v, 15, G, [M, H], [2, 0])
    v.tri(15, top, M)
    column(v, 20, G, [P, M], 2, kind=0)
    v.deco(5, 2)
    return v


@level
def l156():  # a tower of bunkers and cages
    v = L([4, 1, 5, 2])
    top = bunker(v, 14, G, kind=0, wide=True)
    top = cage(v, 14, top, H, kind=2)
    top = bunker(v, 14, top, kind=0)
    stilts(v, 9.3, G, [M, M, M], 3, kind=0)
    tanks(v, 18.5, G, 2)
    v.deco(5, 1)
    return v


@level
def l157():  # the ramp city: towers climbing the slope
    v = L([1, 4, 3, 5], RAMPA)
    column(v, 3.5, G, [M, M], 2, kind=0)
    column(v, 17.2, RT, [H], 1, kind=2)
    column(v, 20.8, RT, [M], 1, kind=0)
    v.tank(0.8, G)
    v.deco(4, 0)
    return v


@level
def l158():  # a tall tank store: tanks on every floor
    v = L([2, 5, 4, 3])
    b = G
    for m, k in ((P, None), (M, 0)):
        top = v.post(13 - 1.7, b, m, tall=True)
        v.post(13 + 1.7, b, m, tall=True)
        if k is None:
            v.tank(13, b)
        else:
            v.enemy(13, b, k)
        b = v.plank(13, top, m)
    v.enemy(13, b, 3)
    stilts(v, 19, G, [H, H], 2, kind=0)
    v.deco(6, 4)
    return v


@level
def l159():  # two towers on the mesa with a cage strung between
    v = L([5, 2, 3, 1], MESETA)
    t = column(v, 10.5, MT, [M], 1, kind=None)
    column(v, 14.4, MT, [H], 1, kind=None)
    top = v.plank(12.45, t, M)
    v.enemy(12.45, top, 2)
    v.enemy(12.45, MT, 0)
    cage(v, 19.5, MT, H, kind=1)
    v.deco(27, 0)
    return v


@level
def l160():  # the three sisters: tall, taller, tallest
    v = L([3, 1, 5, 4])
    stilts(v, 9, G, [M, M], 2, kind=0)
    stilts(v, 13, G, [H, H, H], 3, kind=2)
    stilts(v, 17, G, [M, M, M, M], 4, kind=0)
    v.tank(20.5, G)
    v.deco(5, 3)
    return v


@level
def l161():  # a stone tower guarded by fixed walls
    v = L([4, 5, 1, 2])
    for x in (9.5, 18.5):
        b = G
        for _ in range(3):
            b = v.cube(x, b, P, kin=True)
    top = tower(v, 14, G, [(M, True, (0, 2)), (H, True, (0,)), (M, False, ())])
    v.enemy(14, top, 1)
    v.deco(22, 2)
    return v


@level
def l162():  # a giant's table: tall legs, a long top, toads under it
    v = L([2, 4, 3, 5])
    top = skyscraper(v, 12, G, [M, M], [0, None])
    top2 = skyscraper(v, 17, G, [M, M], [2, None])
    v.enemy(12, top, 0)
    v.enemy(17, top2, 1)
    v.deco(6, 0)
    return v


@level
def l163():  # skyline: five towers of all heights
    v = L([1, 3, 4, 5])
    for i, (n, m, k) in enumerate(((1, M, 0), (3, H, 2), (2, M, 0), (4, H, 0), (2, P, 1))):
        stilts(v, 7.5 + 3.3 * i, G, [m] * n, n, kind=k)
    v.deco(4, 4)
    return v


@level
def l164():  # the mesa fortress: bunker, tower and cage on the top
    v = L([5, 4, 2, 3], MESETA)
    bunker(v, 10.5, MT, kind=0)
    top = skyscraper(v, 15, MT, [M], [2])
    v.enemy(15, top, 0)
    cage(v, 20.5, MT, H, kind=1)
    v.deco(27, 1)
    return v


@level
def l165():  # the great wall: a long stone bridge with towers on it
    v = L([3, 5, 4, 2])
    top = bridge(v, 7, G, P, 3, deck=P, tall=False)
    stilts(v, 9, top, [M, M], 2, kind=0)
    stilts(v, 13.1, top, [H, H, H], 3, kind=2)
    stilts(v, 17.2, top, [M, M], 2, kind=0)
    v.deco(4, 3)
    return v


@level
def l166():  # a tower of tanks and toads on the ramp
    v = L([4, 2, 5, 1], RAMPA)
    top = hut(v, 19, RT, P, wide=True, inside=())
    tanks(v, 18.4, RT, 2)
    top = skyscraper(v, 19, top, [M], [0])
    v.enemy(19, top, 3)
    column(v, 3.5, G, [H, M], 2, kind=0)
    v.deco(0, 1)
    return v


@level
def l167():  # the cathedral: twin spires and a nave
    v = L([5, 3, 4, 2])
    stilts(v, 8.5, G, [P, M, M, H], 4, kind=0)
    top = skyscraper(v, 14, G, [M, H], [0, 2])
    pyramid(v, 14, top, H, 2)
    stilts(v, 19.5, G, [P, M, M, H], 4, kind=0)
    v.deco(22.5, 0)
    return v


@level
def l168():  # the tower city
    v = L([5, 4, 3, 2])
    bunker(v, 8, G, kind=0)
    column(v, 11.5, G, [M, H], 2, kind=2)
    top = skyscraper(v, 16, G, [P, M], [0, 2])
    v.enemy(16, top, 3)
    tanks(v, 19.6, G, 1)
    stilts(v, 21.2, G, [H, H], 2, kind=0)
    v.deco(4.5, 4)
    return v


# Difficulty tuning from the level bot: towers that fell too easily are built of stone.
TUNE = {
    "l127": {"swap": {M: P}, "birds": [0, 0, 0, 0]},
    "l128": {"swap": {M: P}},
    "l130": {"swap": {M: P}, "anchor": 4.6},
    "l131": {"swap": {M: P}},
    "l132": {"swap": {M: P}, "birds": [0, 0, 1, 0]},
    "l134": {"swap": {H: M}, "anchor": 4.6},
    "l135": {"swap": {M: P}, "anchor": 4.6},
    "l136": {"swap": {M: P, H: M}, "anchor": 4.6},
    "l137": {"tanks": 1, "birds": [0, 0, 0, 1]},
    "l138": {"swap": {M: P}, "tanks": 1, "birds": [0, 0, 0, 0]},
    "l139": {"swap": {M: P}, "anchor": 4.6},
    "l144": {"swap": {M: P}, "anchor": 4.6, "tanks": 1},
    "l145": {"swap": {M: P}, "anchor": 4.6},
    "l146": {"swap": {M: P}, "birds": [0, 0, 1, 0]},
    "l147": {"swap": {H: M}},
    "l148": {"swap": {H: P}, "anchor": 4.6, "tanks": 1},
    "l151": {"swap": {M: P}, "anchor": 4.6},
    "l153": {"swap": {M: P}, "anchor": 4.6},
    "l154": {"swap": {M: P}, "anchor": 4.6},
    "l155": {"swap": {M: P}, "anchor": 4.6},
    "l157": {"swap": {M: P}, "birds": [0, 0, 1, 0]},
    "l158": {"swap": {M: P}, "anchor": 4.6, "tanks": 1},
    "l160": {"swap": {M: P}, "anchor": 4.6},
    "l162": {"swap": {M: P}, "anchor": 4.6},
    "l163": {"swap": {M: P}, "anchor": 4.6},
    "l165": {"swap": {M: P}, "birds": [0, 0, 1, 0]},
    "l166": {"swap": {M: P}, "birds": [0, 0, 1, 0]},
    "l167": {"swap": {M: P}, "anchor": 4.6},
    "l161": {"swap": {M: P}, "anchor": 4.6},
}


# Play order, easiest first, from the level bot's random player.
ORDER = [
    "l144", "l128", "l146", "l147", "l166", "l168", "l127", "l165",
    "l149", "l131", "l137", "l129", "l140", "l158", "l138", "l159",
    "l143", "l133", "l157", "l132", "l142", "l153", "l135", "l154",
    "l130", "l160", "l151", "l150", "l139", "l161", "l145", "l155",
    "l162", "l134", "l148", "l136", "l167", "l156", "l164", "l163",
    "l141", "l152",
]
