"""Map 6, levels 211-252: ramparts.

Walls of loose cubes crowned with battlements stand before the enemies: a shot breaks through
them or lobs over them. Gates hold an enemy under their lintel, keeps carry pointed roofs of
triangles. Later levels set the walls round map 5's boulders and the pieces of maps 2 to 4.
"""
from kit import G, H, M, MESETA, P, RAMPA, Level, bridge, bunker, cage, hut, pyramid, tanks
from kit import column, skyscraper, tower
import late
from late import cup, gate, keep, perch, rampart, shelf, spire

GROUND = 6
LEVELS = []
MT = MESETA[3]
RT = RAMPA[3]


def level(fn):
    LEVELS.append(fn)
    return fn


def L(birds, terrain=None):
    return Level(birds, GROUND, terrain)


@level
def l211():  # a low wall and a keep behind it
    v = L([0, 1, 0, 2])
    rampart(v, 8, G, M, 2, 2)
    keep(v, 14, G, [M, M], [0, 0])
    v.deco(20, 0)
    return v


@level
def l212():  # the gate: an enemy under the lintel, a tower above
    v = L([1, 0, 2, 0])
    top = gate(v, 12, G, P, high=2, kind=0, lintel=M)
    spire(v, 12, top, [M, M], 2, kind=2, cap=M)
    column(v, 18, G, [M, M], 2, kind=0)
    return v


@level
def l213():  # battlements: a hut before a crowned wall, a gate behind it
    v = L([0, 2, 1, 3])
    skyscraper(v, 8, G, [M], [2])
    rampart(v, 13.5, G, P, 3, 3, crown=M)
    v.enemy(16.5, G, 0)
    top = gate(v, 19.5, G, M, high=2, kind=0)
    v.enemy(19.5, top, 0)
    return v


@level
def l214():  # the walled keep: walls on both sides of a tall keep
    v = L([2, 1, 0, 4])
    rampart(v, 8, G, M, 1, 4)
    keep(v, 12.5, G, [M, H], [0, 2], roof=M)
    rampart(v, 17, G, M, 1, 4)
    v.enemy(19.5, G, 0)
    return v


@level
def l215():  # the mesa wall: a rampart on the brink, a keep behind
    v = L([1, 3, 0, 2], MESETA)
    rampart(v, 10.5, MT, P, 2, 2, crown=M)
    keep(v, 16, MT, [M], [0])
    cage(v, 20.5, MT, H, kind=0, high=1)
    v.enemy(2.5, G, 2)
    return v


@level
def l216():  # two gates in a row, a toad in each
    v = L([0, 4, 1, 2])
    top = gate(v, 9, G, M, high=2, kind=0)
    v.tri(9, top, P)
    top = gate(v, 14, G, P, high=3, kind=2)
    v.enemy(14, top, 0)
    column(v, 19.5, G, [H, H], 2, kind=0)
    return v


@level
def l217():  # the ramp rampart: a wall climbing the slope
    v = L([4, 1, 2, 0], RAMPA)
    rampart(v, 17.5, RT, M, 2, 3, crown=P)
    column(v, 21, RT, [M], 1, kind=0)
    keep(v, 3.5, G, [M], [2])
    v.enemy(0.5, G, 0)
    return v


@level
def l218():  # the tank moat: tanks before the wall
    v = L([3, 0, 2, 1])
    tanks(v, 7.5, G, 2)
    rampart(v, 11.5, G, M, 2, 3)
    keep(v, 16.5, G, [P, M], [0, 2])
    return v


@level
def l219():  # the twin keeps and the gate between
    v = L([2, 1, 3, 0])
    keep(v, 8.5, G, [M, M], [0, None], roof=H)
    top = gate(v, 13, G, P, high=3, kind=2)
    v.enemy(13, top, 0)
    keep(v, 17.5, G, [M, M], [0, None], roof=H)
    return v


@level
def l220():  # a cage behind a crowned wall
    v = L([1, 2, 4, 3])
    rampart(v, 9, G, M, 3, 2, crown=P)
    cage(v, 14, G, H, kind=1)
    top = skyscraper(v, 19, G, [M, M], [0, 2])
    v.tri(19, top, M)
    return v


@level
def l221():  # the inner court: walls both sides, huts inside
    v = L([0, 3, 2, 5])
    rampart(v, 7.5, G, P, 1, 3, crown=None)
    hut(v, 11, G, M, inside=(0,), tall=True)
    hut(v, 14.5, G, M, inside=(2,), tall=True)
    rampart(v, 18, G, P, 1, 3)
    v.plank(12.75, G + 4.52, M)
    spire(v, 12.75, G + 5.04, [H, M], 2, kind=0)
    return v


@level
def l222():  # the high wall: a tall rampart of ice and stone
    v = L([4, 2, 0, 1])
    rampart(v, 10, G, H, 2, 5)
    keep(v, 15.5, G, [M, M], [0, 2], roof=P)
    v.enemy(19.5, G, 0)
    return v


@level
def l223():  # the bridge fort: a rampart on a bridge
    v = L([5, 1, 2, 3])
    top = bridge(v, 8, G, P, 2, deck=P, tall=True)
    rampart(v, 9.5, top, M, 2, 1, crown=None)
    v.enemy(12.1, top, 0)
    v.enemy(14.1, top, 2)
    tanks(v, 9.4, G, 2)
    v.enemy(14.1, G, 0)
    column(v, 19.5, G, [M, M], 2, kind=2)
    return v


@level
def l224():  # keep on the mesa, gate below
    v = L([2, 5, 3, 1], MESETA)
    keep(v, 15, MT, [M], [2], roof=P)
    gate(v, 1.5, G, P, high=2, kind=0)
    rampart(v, 10, MT, H, 1, 2)
    return v


@level
def l225():  # a wall of boulders: balls in cups along the rampart
    v = L([3, 1, 4, 2])
    top = rampart(v, 10, G, P, 3, 2)
    cup(v, 10, top, M, P)
    keep(v, 16, G, [M, M], [0, None], roof=M)
    v.enemy(19.5, G, 0)
    v.enemy(13.6, G, 2)
    return v


@level
def l226():  # the watchtowers: thin spires capped with points along a wall
    v = L([1, 0, 3, 4])
    rampart(v, 12.5, G, M, 5, 1)
    for i, m in enumerate((M, H)):
        spire(v, 11 + 3 * i, G + 1.01, [m, m], 2, kind=0, cap=P)
    v.enemy(18, G, 2)
    return v


@level
def l227():  # the drawbridge gate: a gate on the ramp's foot
    v = L([4, 3, 1, 2], RAMPA)
    top = gate(v, 3.5, G, M, high=3, kind=1)
    v.tri(2.5, top, P)
    v.tri(4.5, top, P)
    keep(v, 19, RT, [M], [0])
    return v


@level
def l228():  # the stone curtain with ice keeps
    v = L([2, 4, 5, 0])
    rampart(v, 7.5, G, P, 2, 2, crown=P)
    keep(v, 12.5, G, [H], [0], roof=H)
    keep(v, 17.5, G, [H, M], [2, 0], roof=M)
    return v


@level
def l229():  # the barbican: walls of wood around a tank store
    v = L([5, 2, 1, 3])
    rampart(v, 8, G, M, 1, 3, crown=None)
    tanks(v, 10, G, 2)
    rampart(v, 12.8, G, M, 1, 3)
    top = skyscraper(v, 17, G, [P, M], [2, 0])
    v.enemy(17, top, 0)
    return v


@level
def l230():  # the castle on the mesa: walls and keep on top
    v = L([3, 5, 2, 1], MESETA)
    rampart(v, 10, MT, M, 1, 3, crown=None)
    keep(v, 14.5, MT, [P], [0])
    v.enemy(17.2, MT, 2)
    rampart(v, 19, MT, M, 1, 3)
    v.enemy(21, MT, 0)
    return v


@level
def l231():  # the double wall: two ramparts, the second taller
    v = L([1, 4, 2, 5])
    rampart(v, 7.5, G, H, 2, 2)
    rampart(v, 11.5, G, P, 2, 4, crown=M)
    hut(v, 15.5, G, M, inside=(0, 0), wide=True, tall=True)
    column(v, 15.5, G + 4.52, [M], 1, kind=2)
    return v


@level
def l232():  # the pagoda: a keep of three storeys of mixed stuff
    v = L([2, 3, 4, 1])
    keep(v, 13, G, [P, M], [0, 2], roof=M)
    rampart(v, 8, G, M, 1, 2)
    rampart(v, 18, G, M, 1, 2)
    return v


@level
def l233():  # the gate of boulders: balls on the lintels
    v = L([4, 5, 1, 2])
    for i, (m, k) in enumerate(((M, 0), (P, 2), (M, 0))):
        top = gate(v, 8 + 4 * i, G, m, high=2, kind=k)
        v.ball(8 + 4 * i, top, P)
    column(v, 20, G, [M, M], 2, kind=0)
    return v


@level
def l234():  # the great gate with a tower over its arch
    v = L([3, 2, 5, 4])
    top = gate(v, 12.5, G, P, high=3, kind=1, lintel=P)
    keep(v, 12.5, top, [M], [0], roof=H)
    rampart(v, 18, G, M, 2, 2, crown=H)
    return v


@level
def l235():  # the cliff fort on the ramp, with a moat of tanks
    v = L([5, 1, 3, 2], RAMPA)
    keep(v, 19, RT, [M, P], [0, 2])
    tanks(v, -1, G, 3)
    rampart(v, 3.2, G, P, 1, 3, crown=None)
    v.enemy(4.7, G, 0)
    return v


@level
def l236():  # keep behind a bunker and a cage
    v = L([2, 4, 3, 5])
    bunker(v, 8, G, kind=2)
    cage(v, 12, G, M, kind=0)
    keep(v, 17, G, [M, H], [0, 0], roof=P)
    return v


@level
def l237():  # the town wall: three short gates and a long wall walk
    v = L([1, 3, 5, 4])
    top = bridge(v, 6, G, P, 3, deck=M, tall=False)
    for i, k in enumerate((0, 2, 0)):
        v.enemy(8 + 4.1 * i, G, k)
    rampart(v, 12.1, top, M, 3, 1, crown=P)
    spire(v, 8, top, [M, M], 2, kind=0)
    v.enemy(16.2, top, 2)
    return v


@level
def l238():  # the bastion: a pyramid of stone, a keep on top
    v = L([4, 2, 5, 3])
    top = pyramid(v, 13, G, P, 5, flat=True)
    keep(v, 13, top, [M], [0], roof=M)
    v.enemy(8, G, 2)
    v.enemy(18, G, 0)
    return v


@level
def l239():  # the mesa citadel: two walls, a gate and a keep
    v = L([5, 3, 4, 2], MESETA)
    gate(v, 11.5, MT, P, high=2, kind=0)
    keep(v, 17, MT, [M], [2], roof=H)
    rampart(v, 21.5, MT, M, 1, 3)
    v.enemy(2.5, G, 0)
    return v


@level
def l240():  # walls within walls
    v = L([3, 5, 2, 1])
    rampart(v, 7, G, M, 1, 2)
    rampart(v, 9, G, P, 1, 3)
    keep(v, 13.5, G, [P, M], [0, 2], roof=P)
    rampart(v, 18, G, P, 1, 3)
    v.enemy(20, G, 1)
    return v


@level
def l241():  # the siege tower: a keep on stilts beside the wall
    v = L([2, 1, 4, 5])
    rampart(v, 9, G, P, 2, 4, crown=M)
    t = skyscraper(v, 14.8, G, [M], [2])
    keep(v, 14.8, t, [H], [0], roof=M)
    v.enemy(19.3, G, 0)
    return v


@level
def l242():  # a crown of gates on the ramp
    v = L([4, 5, 3, 1], RAMPA)
    gate(v, 19, RT, P, high=2, kind=0)
    top = gate(v, 3.5, G, M, high=3, kind=2)
    spire(v, 3.5, top, [H, M], 2, kind=0, cap=M)
    cage(v, -0.5, G, H, kind=0)
    return v


@level
def l243():  # the fortress of boulders: walls, shelves and keeps
    v = L([5, 2, 3, 4])
    rampart(v, 7.5, G, P, 2, 3)
    shelf(v, 12.6, G, M, balls=(P, P), kinds=(0,))
    keep(v, 17.8, G, [M, M], [2, 0], roof=P)
    return v


@level
def l244():  # the keep of ice, the wall of stone
    v = L([1, 2, 5, 3])
    rampart(v, 8.5, G, P, 3, 3, crown=P)
    keep(v, 14.5, G, [H, H], [0, 2], roof=H)
    return v


@level
def l245():  # the twin towers and the wall walk between
    v = L([3, 4, 1, 2])
    column(v, 9, G, [P, M], 2, kind=0)
    column(v, 17, G, [P, M], 2, kind=0)
    rampart(v, 13, G, M, 3, 3, crown=None)
    keep(v, 13, G + 3.03, [M], [2], roof=H)
    return v


@level
def l246():  # the gatehouse with tanks inside
    v = L([2, 5, 4, 3])
    for s in (-1, 1):
        t = G
        for _ in range(3):
            t = v.cube(12 + s * 1.5, t, P)
    v.tank(12, G)
    top = v.plank(12, t, M)
    keep(v, 12, top, [M], [0], roof=M)
    cage(v, 18, G, H, kind=2)
    return v


@level
def l247():  # the mesa walls: ramparts on both brinks
    v = L([4, 1, 5, 2], MESETA)
    rampart(v, 10, MT, P, 1, 3)
    hut(v, 14.5, MT, M, wide=True, inside=(0, 2), tall=True)
    rampart(v, 19, MT, H, 1, 3)
    v.enemy(21.5, MT, 0)
    v.enemy(2.5, G, 0)
    return v


@level
def l248():  # the cathedral keep: a tall keep with towers at its sides
    v = L([5, 3, 2, 4])
    spire(v, 9, G, [M, M, M], 3, kind=0, cap=M)
    keep(v, 13.5, G, [P, M], [2, 0], roof=P)
    spire(v, 18, G, [M, M, M], 3, kind=0, cap=M)
    return v


@level
def l249():  # the tank wall: tanks set into the rampart
    v = L([3, 2, 5, 1])
    for i in range(2):
        v.cube(8 + i, G, P)
    tanks(v, 10.2, G, 2)
    rampart(v, 13.4, G, P, 2, 2)
    keep(v, 18, G, [M, M], [0, 2], roof=M)
    return v


@level
def l250():  # the walled ramp town
    v = L([2, 4, 5, 3], RAMPA)
    rampart(v, 17, RT, P, 1, 2)
    keep(v, 20.5, RT, [M], [0])
    keep(v, 3.5, G, [H, M], [2, 0], roof=P)
    rampart(v, 0, G, M, 1, 4)
    return v


@level
def l251():  # the iron gate: stone gates in front of an ice keep
    v = L([5, 4, 3, 2])
    gate(v, 7.5, G, P, high=3, kind=2, lintel=P)
    gate(v, 12, G, P, high=3, kind=0, lintel=P)
    keep(v, 17, G, [H, M], [0, 2], roof=P)
    return v


@level
def l252():  # the castle: walls, gate, keep and boulders
    v = L([5, 3, 4, 2])
    rampart(v, 6.5, G, P, 1, 3, crown=None)
    top = gate(v, 10.5, G, M, high=2, kind=0)
    v.ball(10.5, top, P)
    keep(v, 15.5, G, [P, M], [2, 0], roof=P)
    rampart(v, 20, G, P, 1, 4)
    return v


# Difficulty steps from the level bot (late_tune.json).
TUNE = late.tunes(LEVELS)


# Play order, easiest first, from the level bot's random player.


# Play order, easiest first, from the level bot's random player.
ORDER = [
    "l211", "l212", "l232", "l235", "l234", "l230", "l229", "l245",
    "l227", "l223", "l249", "l244", "l250", "l224", "l217", "l218",
    "l239", "l238", "l246", "l243", "l252", "l222", "l228", "l247",
    "l251", "l242", "l236", "l248", "l221", "l231", "l216", "l215",
    "l225", "l213", "l220", "l241", "l214", "l233", "l240", "l226",
    "l219", "l237",
]
