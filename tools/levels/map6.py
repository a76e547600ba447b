"""Map 6, levels 211-252: ramparts.

Curtain walls of loose cubes crowned with merlons stand before the enemies: a shot breaks
through them or lobs over them. Gatehouses hold an enemy under their lintel, keeps and halls
carry pointed roofs of triangles, towers of cubes hold lookouts. Later castles set their walls
round map 5's boulders, tank moats, stone bunkers, ice cages and sealed cells that only a bomb
or a blast opens. The castle pieces are in sets6.py.
"""
from kit import G, H, M, MESETA, P, RAMPA, Level, bunker, cage, tanks
from sets6 import boulder, cell, donjon, gatehouse, hall, lookout, roof, room, tower, wall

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
def l211():  # the first rampart: a crowned wall, a hall behind it, a lookout tower
    v = L([1, 1, 0, 2])
    wall(v, 0, 3, G, M, 3, crown=M)
    v.enemy(3.7, G, 0)
    hall(v, 7.5, G, [(M, 0), (M, 0)], top=H)
    lookout(v, 12.5, G, M, 9)
    v.deco(-3, 0)
    v.deco(16, 1)
    return v


@level
def l212():  # the gatehouse: a toad in the gateway, a tower room on the lintel
    v = L([1, 0, 0, 0])
    wall(v, -1, 2, G, H, 3, crown=H)
    top = gatehouse(v, 5, G, M, 3, kind=0, wide=2)
    donjon(v, 5, top, [(M, 0), (M, None)], top=P)
    wall(v, 9.5, 3, G, M, 2, crown=M)
    return v


@level
def l213():  # two walls and a keep: the second wall higher than the first
    v = L([0, 2, 1, 3])
    wall(v, 0, 2, G, M, 2, crown=M)
    wall(v, 4, 3, G, M, 4, crown=M, foot=1)
    v.enemy(7.6, G, 2)
    donjon(v, 10, G, [(H, 0), (H, 0), (M, 0)], top=M)
    tower(v, 14, G, P, 4, wide=2, cap="nest", kind=1)
    return v


@level
def l214():  # the corner towers: a low court wall between two tall towers, a hall behind
    v = L([2, 1, 0, 4])
    tower(v, 1, G, M, 8, cap="roof", capmat=H, foot=4)
    wall(v, 2.56, 6, G, P, 2, crown=M, kin=True)
    v.enemy(3.56, G + 2.02, 0)
    v.enemy(5.56, G + 2.02, 0)
    tower(v, 10, G, M, 8, cap="roof", capmat=H, foot=4)
    hall(v, 14, G, [(M, 2)], top=M)
    return v


@level
def l215():  # the mesa wall: a wall at the slope's foot, a crowned wall on the brink, a hall
    v = L([1, 3, 0, 2], MESETA)
    wall(v, -1, 2, G, M, 3, crown=M)
    tower(v, 2.5, G, M, 6)
    wall(v, 9.5, 2, MT, P, 4, crown=M)
    hall(v, 15, MT, [(P, 2)], top=H)
    tower(v, 19, MT, P, 3, wide=3, cap="merlons", kind=2)
    return v


@level
def l216():  # two gates in a row, a toad under each lintel, a pointed roof over each
    v = L([0, 4, 1, 2])
    for x, k, m, rows, w in ((2, 0, P, 4, 2), (9, 2, M, 6, 1)):
        top = gatehouse(v, x, G, m, rows, kind=k, wide=w, crown=M)
        top = room(v, x, top, P, 0)
        roof(v, x, top, H)
    wall(v, 13, 3, G, M, 2, crown=M)
    return v


@level
def l217():  # the ramp rampart: a crowned wall and a lookout at the foot, a keep on top
    v = L([4, 1, 2, 0], RAMPA)
    wall(v, -1, 3, G, M, 3, crown=M)
    v.enemy(2.6, G, 0)
    lookout(v, 4.5, G, M, 5)
    donjon(v, 19, RT, [(M, None), (M, None), (M, 0)], top=H)
    return v


@level
def l218():  # the tank moat: tanks before the wall, the keep behind it
    v = L([0, 0, 2, 1])
    tanks(v, -1, G, 3)
    wall(v, 2.5, 2, G, M, 4, crown=M)
    v.enemy(5, G, 0)
    hall(v, 8, G, [(H, 0), (H, 2)], top=M)
    tower(v, 12.5, G, H, 5, wide=3, cap="roof", capmat=M)
    v.enemy(14.9, G, 0)
    return v


@level
def l219():  # twin keeps and the gate between them
    v = L([2, 1, 3, 0])
    donjon(v, 1.5, G, [(M, None), (M, None), (M, 0)], top=H)
    top = gatehouse(v, 7.5, G, P, 3, kind=2, lintel=M)
    tower(v, 7.5, top, M, 2, wide=3, cap="merlons", kind=0)
    donjon(v, 13.5, G, [(M, None), (M, None), (M, 0)], top=H)
    return v


@level
def l220():  # an ice cage in the court behind a crowned wall
    v = L([0, 2, 4, 3])
    wall(v, 0, 3, G, M, 3, crown=P)
    top = cage(v, 5.5, G, H, kind=1, high=2)
    room(v, 5.5, top, H, 0)
    hall(v, 10.5, G, [(M, 0), (M, 0)], top=M)
    tower(v, 14.5, G, M, 6, kind=2)
    return v


@level
def l221():  # the inner court: walls on both sides, tower rooms inside
    v = L([0, 3, 2, 5])
    wall(v, 0, 2, G, P, 4, crown=M)
    donjon(v, 4.6, G, [(M, 0), (M, None), (M, None)], top=M)
    donjon(v, 8.8, G, [(M, 2), (H, None)], top=M)
    wall(v, 11.4, 2, G, P, 4, crown=M)
    return v


@level
def l222():  # the high wall: a tall rampart of stone and ice, the keep looking over it
    v = L([0, 2, 3, 3])
    wall(v, 0, 3, G, P, 3, kin=True)
    wall(v, 0, 3, G + 3.03, H, 3, crown=H)
    hall(v, 6, G, [(M, 0), (M, 2)], top=P)
    tower(v, 10.5, G, M, 3, wide=3, cap="merlons", kind=0)
    lookout(v, 14, G, M, 7)
    return v


@level
def l223():  # the bridge fort: an ice wall walk on two tall arches, toads under them
    v = L([5, 1, 2, 3])
    for i, x in enumerate((2.5, 6.5)):
        for s in (-1, 1):
            tower(v, x + s * 1.5, G, P, 4, wide=1)
        if i:
            v.enemy(x, G, 2)
        v.plank(x, G + 4.04, P)
    wall(v, 1, 8, G + 4.58, H, 1, crown=P)
    tower(v, 14, G, P, 8, wide=3, cap="merlons", kind=2, foot=5)
    return v


@level
def l224():  # the mesa keep with a gatehouse below the brink
    v = L([2, 5, 3, 3], MESETA)  # a second split: the lookout no longer rolls off by itself
    top = gatehouse(v, 0.5, G, M, 3, kind=0, wide=2)
    tower(v, 0.5, top, H, 1, wide=3, cap="merlons", kind=0)
    wall(v, 9.5, 2, MT, H, 3, crown=H)
    donjon(v, 14.3, MT, [(M, 2), (M, None)], top=P)
    top = tower(v, 18, MT, M, 4, wide=2)
    for dx in (-0.55, 0.55):  # the top cubes stand apart: the lookout sits in the notch
        v.cube(18 + dx, top, M)
    v.enemy(18, top + 1.0, 0)
    return v


@level
def l225():  # a wall of boulders: stone balls between the merlons roll down on the court
    v = L([0, 1, 0, 3])
    top = wall(v, 0, 5, G, M, 3, crown=M)
    boulder(v, 1, top, P)
    boulder(v, 3, top, P)
    v.enemy(5.6, G, 0)
    v.enemy(7, G, 2)
    hall(v, 10.5, G, [(P, 0), (M, 0)], top=M)
    lookout(v, 14.5, G, P, 6)
    return v


@level
def l226():  # the watchtowers: thin towers of cubes along a low wall, a lookout on each
    v = L([0, 0, 1, 0])
    wall(v, 0, 13, G, M, 1, kin=True)
    for x, n in ((1, 6), (6, 8)):
        lookout(v, x, G + 1.01, H if n == 8 else M, n, foot=n // 2 - (n == 8))
    tower(v, 11, G + 1.01, M, 6, wide=2, kind=2, foot=3)
    v.enemy(3.5, G + 1.01, 2)
    tower(v, 15, G, P, 4, cap="roof")
    return v


@level
def l227():  # the drawbridge: a gatehouse at the ramp's foot, a keep on its top
    v = L([4, 3, 1, 2], RAMPA)
    top = gatehouse(v, 2, G, M, 4, kind=1, wide=2, crown=P)
    top = room(v, 2, top, M, 0)
    roof(v, 2, top, P)
    wall(v, -3.5, 1, G, M, 3)
    hall(v, 18.5, RT, [(M, 0), (H, 2)], top=M)
    return v


@level
def l228():  # the stone curtain with ice keeps
    v = L([2, 4, 5, 0])
    wall(v, 0, 3, G, P, 3, crown=P)
    donjon(v, 5, G, [(H, 0), (H, 0)], top=H)
    donjon(v, 9.5, G, [(H, 2), (M, 0), (H, None)], top=M)
    wall(v, 12.5, 3, G, P, 2, crown=P)
    return v


@level
def l229():  # the barbican: a store of tanks between two walls, a lookout on the inner wall
    v = L([0, 2, 1, 3])
    wall(v, -1, 2, G, M, 4, crown=M)
    tanks(v, 1.8, G, 3)
    wall(v, 5.3, 2, G, P, 5, crown=M)
    v.enemy(6.3, G + 5.05, 0)
    hall(v, 10, G, [(P, 0), (M, 2)], top=M)
    tower(v, 14.5, G, M, 5, wide=3, cap="merlons", kind=0)
    return v


@level
def l230():  # the castle on the mesa: towers and a crowned wall up top, a fore-wall below
    v = L([5, 3, 2, 1], MESETA)
    wall(v, -1, 4, G, M, 2, crown=M, kin=True)
    lookout(v, 10, MT, M, 5)
    wall(v, 11.5, 3, MT, M, 2, crown=M)
    donjon(v, 16.5, MT, [(P, 0), (M, None)], top=M)
    tower(v, 20, MT, M, 4, wide=2)
    return v


@level
def l231():  # the double wall: an ice wall, then a taller stone one, a hall and a tower behind
    v = L([1, 4, 2, 5])
    wall(v, -1, 2, G, H, 3, crown=H)
    wall(v, 2.5, 4, G, P, 4, crown=P)
    v.enemy(7.2, G, 0)
    hall(v, 10.2, G, [(M, 0), (H, 0)], top=P)
    tower(v, 14.5, G, H, 7, wide=2, kind=2)
    return v


@level
def l232():  # the pagoda keep beside a sealed crypt, low walls at its sides
    v = L([1, 5, 5, 5])
    wall(v, -2, 3, G, M, 2, crown=M)
    cell(v, 3.2, G, 0, high=2, thick=1)
    donjon(v, 7.8, G, [(P, 0), (M, None), (H, None)], top=M)
    lookout(v, 11.8, G, H, 4)
    wall(v, 13.5, 3, G, M, 2, crown=M)
    return v


@level
def l233():  # the gate of boulders: balls on the lintels roll into the gateways
    v = L([4, 5, 1, 2])
    for i, (m, k) in enumerate(((M, 0), (P, 2), (M, 0))):
        x = 0.5 + 4.4 * i
        top = gatehouse(v, x, G, m, 4, kind=k)
        v.cube(x - 1.5, top, m)
        v.cube(x + 1.5, top, m)
        boulder(v, x, top, P)
    lookout(v, 15, G, M, 9, foot=3)
    return v


@level
def l234():  # the great gate with a hall over its arch, a tower at the wall's end
    v = L([4, 3, 3, 3])
    wall(v, -1, 2, G, M, 3, crown=M, foot=2)
    top = gatehouse(v, 4.5, G, P, 4, kind=1, lintel=P, wide=2, foot=3)
    hall(v, 4.5, top, [(M, 0)], top=H)
    wall(v, 8.5, 3, G, P, 3, crown=H, foot=2)
    v.enemy(12.2, G, 0)
    lookout(v, 14.5, G, M, 6, foot=3)
    return v


@level
def l235():  # the cliff fort on the ramp, a moat of tanks at the foot of its fore-wall
    v = L([0, 1, 0, 2], RAMPA)
    wall(v, -1.5, 2, G, M, 3, crown=M)
    tanks(v, 1.4, G, 3)
    tower(v, 5, G, P, 4, wide=1)
    donjon(v, 18, RT, [(M, 0), (P, 2), (M, 0)], top=P)
    lookout(v, 21, RT, M, 5)
    return v


@level
def l236():  # the keep behind a stone bunker and an ice cage with a room on it
    v = L([2, 4, 3, 5])
    wall(v, -2.5, 2, G, P, 3, crown=P, kin=True)
    bunker(v, 1.2, G, kind=2)
    top = cage(v, 4.8, G, P, kind=0, high=2)
    room(v, 4.8, top, P, None)
    hall(v, 9.5, G, [(P, None), (M, None)], top=P)
    tower(v, 13.5, G, P, 6, wide=3, cap="merlons")
    return v


@level
def l237():  # the town wall: a long crowned wall walk over three gateways, sentries on it
    v = L([1, 3, 5, 4])
    for i, k in enumerate((0, None, 0)):
        top = gatehouse(v, 1 + 4.1 * i, G, P, 3, kind=k, lintel=M, foot=1)
    walk = wall(v, -0.5, 11, top, M, 1, crown=M)
    v.enemy(2.5, walk, 0)
    tower(v, 14.5, G, M, 9, kind=2, foot=4)
    return v


@level
def l238():  # the bastion: a stepped mound of stone, a hall on top, a sealed cell beside it
    v = L([1, 2, 4, 3])
    cell(v, -2, G, 2)
    for row, n in enumerate((7, 5, 3)):
        wall(v, 6 - (n - 1) / 2, n, G + row * 1.01, P, 1, kin=True)
    hall(v, 6, G + 3.03, [(H, None), (M, None)], top=P)
    tower(v, 14, G, H, 4, wide=3, cap="merlons", kind=2, foot=4)
    return v


@level
def l239():  # the mesa citadel: a gate on the brink, a hall and a wall behind it
    v = L([4, 5, 3, 2], MESETA)
    wall(v, -1, 3, G, P, 2, crown=P)
    top = gatehouse(v, 12.3, MT, P, 3, kind=2, wide=2, foot=2)
    tower(v, 12.3, top, M, 2, wide=3, cap="merlons", kind=0)
    hall(v, 17.6, MT, [(M, 2)], top=H)
    wall(v, 20.3, 2, MT, M, 4, crown=M)
    return v


@level
def l240():  # walls within walls: three walls rising toward the keep, a sealed cell inside
    v = L([5, 5, 2, 1])
    wall(v, -2, 1, G, M, 2)
    wall(v, 0, 2, G, M, 4, crown=P)
    cell(v, 4.1, G, 2, high=2)
    wall(v, 7.2, 2, G, M, 3, crown=P)
    donjon(v, 11.7, G, [(P, None), (P, 2)], top=P, high=3)
    return v


@level
def l241():  # the siege tower: a tall hall on stilts beside a high wall
    v = L([0, 2, 0, 0])
    wall(v, -1, 2, G, P, 6, crown=H)
    hall(v, 5, G, [(H, 2), (M, 0)], top=H)
    lookout(v, 9.5, G, P, 7)
    wall(v, 11.5, 2, G, P, 4, crown=P)
    v.enemy(15, G, 0)
    return v


@level
def l242():  # a crown of gates: gatehouses at the ramp's foot and on its top, a sealed cell
    v = L([4, 5, 2, 1], RAMPA)
    top = gatehouse(v, 1.5, G, P, 4, kind=None, wide=2)
    donjon(v, 1.5, top, [(P, None)], top=M)
    cell(v, -4.2, G, 0)
    top = gatehouse(v, 19, RT, P, 3, kind=2)
    top = room(v, 19, top, M, None)
    roof(v, 19, top, M)
    return v


@level
def l243():  # the fortress of boulders: a wall with balls on it before a hall and a tower
    v = L([5, 2, 3, 4])
    top = wall(v, -1, 5, G, P, 3)
    for x in (0, 2):
        boulder(v, x, top, P)
    v.enemy(4.7, G, 0)
    hall(v, 9.8, G, [(M, 0), (M, 2)], top=P)
    tower(v, 14.5, G, M, 6, wide=3, cap="merlons", kind=0)
    return v


@level
def l244():  # the ice keep behind the stone wall, a sealed cell at the wall's foot
    v = L([1, 2, 5, 3])
    cell(v, -2.7, G, 2)
    wall(v, 0.5, 3, G, P, 3, crown=P)
    donjon(v, 5.5, G, [(H, 0), (H, 2), (H, 0)], top=H)
    tower(v, 9.5, G, H, 5, wide=2, kind=2)
    wall(v, 11.5, 3, G, P, 4, crown=P)
    return v


@level
def l245():  # the twin towers and the wall walk between them
    v = L([2, 4, 1, 3])
    lookout(v, 0, G, P, 8, foot=4)
    wall(v, 1.5, 6, G, M, 3, kin=True)
    donjon(v, 4, G + 3.03, [(M, 2), (M, None)], top=H)
    lookout(v, 8, G, P, 8, foot=3)
    wall(v, 9.5, 3, G, M, 2, crown=M, kin=True)
    v.enemy(13.2, G, 0)
    return v


@level
def l246():  # the powder gatehouse: a tank under the lintel, sealed cells either side
    v = L([3, 5, 4, 2])
    cell(v, -1.7, G, 0)
    for s in (-1, 1):
        for r in range(3):
            v.cube(4 + s * 1.56, G + r * 1.01, P)
            v.cube(4 + s * 2.56, G + r * 1.01, P)
    v.tank(4, G)
    top = v.plank(4, G + 3.03, M)
    hall(v, 4, top, [(M, None)], top=M)
    cage(v, 9.2, G, H, kind=2)
    tower(v, 15.5, G, M, 6, wide=2, cap="nest", kind=0)
    return v


@level
def l247():  # the mesa walls: ramparts on both brinks, a keep between, a fore-wall below
    v = L([5, 1, 5, 2], MESETA)
    wall(v, -1, 3, G, M, 2, crown=M)
    tower(v, 2.8, G, M, 4, wide=1)
    wall(v, 9.5, 2, MT, P, 2, crown=P)
    donjon(v, 14, MT, [(M, None), (M, 0)], top=M)
    wall(v, 17.5, 2, MT, H, 2, crown=H)
    v.enemy(20.5, MT, 0)
    return v


@level
def l248():  # the cathedral: a tall hall between two spired towers, one over a sealed crypt
    v = L([5, 4, 2, 3])
    tower(v, 0, G, H, 5, wide=3, cap="roof", capmat=P)
    hall(v, 4.6, G, [(H, None), (M, 0)], top=H)
    top = cell(v, 9.3, G, 0)
    tower(v, 9.3, top, H, 3, wide=3, cap="roof", capmat=P)
    return v


@level
def l249():  # the tank wall: a tank set into the rampart, a lookout before it, a hall behind
    v = L([0, 2, 0, 1])
    tower(v, 0.5, G, M, 7, wide=2, cap="nest", kind=0)
    wall(v, 2.5, 2, G, P, 4, crown=P)
    v.tank(5.2, G)
    wall(v, 6.6, 3, G, P, 2)
    hall(v, 12.3, G, [(M, 0), (M, 2)], top=M)
    return v


@level
def l250():  # the walled ramp town: a gated wall below, a sealed cell and a hall above
    v = L([2, 4, 5, 3], RAMPA)
    wall(v, -2, 2, G, M, 4, crown=M)
    donjon(v, 2, G, [(H, None), (P, 2), (M, None), (M, None)], top=P)
    cell(v, -5.1, G, 2)
    donjon(v, 19, RT, [(M, None), (M, 2)], top=M)
    return v


@level
def l251():  # the iron gate: stone gatehouses before an ice keep
    v = L([5, 4, 3, 2])
    gatehouse(v, 0.5, G, P, 3, kind=2, lintel=P)
    gatehouse(v, 5.5, G, P, 3, kind=None, lintel=P)
    donjon(v, 10, G, [(H, 0), (M, None), (H, 0)], top=P)
    lookout(v, 14, G, M, 6)
    return v


@level
def l252():  # the castle: curtain walls, a gatehouse, the great hall on its sealed cell
    from sets6 import hall_on_cell
    v = L([2, 5, 5, 4])
    wall(v, -1.5, 2, G, P, 5, crown=P)
    top = gatehouse(v, 2.3, G, M, 4, kind=None)
    boulder(v, 2.3, top, P)
    hall_on_cell(v, 8.5, G, 2, H, 0, top=P)
    wall(v, 12.6, 2, G, P, 5, crown=P)
    return v


# Difficulty from the level bot's random player: the lowest courses stand fixed (a
# footing the shot cannot knock away), or stone gives way to wood.
FOOTING = {
    "l211": 2.0, "l216": 2.0, "l214": 1.2, "l217": 2.0, "l218": 2.0, "l219": 1.2, "l220": 2.0,
    "l223": 2.6, "l224": 2.0, "l225": 2.0, 
    "l227": 2.0, "l228": 1.2, "l229": 2.0, "l231": 1.2, 
    "l235": 2.6, "l239": 1.2, 
    "l243": 2.0, "l244": 1.2, "l250": 1.2,
    "l251": 2.0, "l252": 2.0,
}
SOFTER = {"l230"}
TUNE = {fn.__name__: ({"anchor": FOOTING[fn.__name__]} if fn.__name__ in FOOTING else
                      {"swap": {P: M}} if fn.__name__ in SOFTER else {}) for fn in LEVELS}


# Play order, easiest first, from the level bot's random player (600 attempts a level).


# Play order, easiest first, from the level bot's random player.
ORDER = [
    "l225", "l234", "l241", "l249", "l251", "l227", "l217", "l211",
    "l229", "l231", "l243", "l222", "l226", "l219", "l250", "l233",
    "l215", "l212", "l224", "l235", "l228", "l220", "l218", "l245",
    "l216", "l214", "l213", "l240", "l239", "l244", "l237", "l252",
    "l246", "l230", "l221", "l232", "l238", "l223", "l236", "l242",
    "l247", "l248",
]
