"""Map 7, levels 253-294: the war chiefs.

Every level holds a chief, the big crowned enemy, in a great hall, on a throne under a canopy,
in a cage or at the top of a keep, guarded by everything the maps before brought: cages, tank
rows, fixed bunkers, tall towers, boulders and ramparts. From the middle of the map on, some
chiefs sit in cells of fixed stone that only the bomb or the blast opens. The last level is
the chiefs' citadel.
"""
from kit import G, H, M, MESETA, P, RAMPA, bunker, cage, column, hut, pyramid, skyscraper, tanks
from kit import tower
from late import cup, gate, perch, rampart, shelf, spire
from sets7 import BAY, Level7, arcade, crenels, dais, enemies, gable, great_hall, keep, sealed
from sets7 import turret, wall

GROUND = 7
LEVELS = []
MT = MESETA[3]
RT = RAMPA[3]
C = 3  # the chief


def level(fn):
    LEVELS.append(fn)
    return fn


def L(birds, terrain=None):
    return Level7(birds, GROUND, terrain)


@level
def l253():  # the first chief: a great hall of wood between two gatehouses
    v = L([0, 1, 2, 0])
    top = great_hall(v, 6, G, [(M, M, {0: C, 1: 0}), (M, M, {1: 0})])
    gable(v, 6.6, 13.5, top, M)
    for x in (2, 17.5):
        t = turret(v, x, G, M, 3)
        hut(v, x, t, M, inside=(), dx=0.9)
    v.enemy(17.5, G + 3.03 + 2.51, 0)
    v.deco(-4, 0)
    return v


@level
def l254():  # the throne room: the chief on a dais under a canopy, under the hall's roof
    v = L([1, 0, 2, 3])
    top = arcade(v, 5, G, M, 3, deck=M, kinds={0: 0, 2: 2})
    for x in (5 + BAY * 0.5, 5 + BAY * 2.5):
        v.cube(x, top, M)
    dais(v, 5 + BAY * 1.5, G, P, canopy=H)
    top = arcade(v, 5 + BAY, top, M, 1, kinds={0: 0})
    gable(v, 5 + BAY + 0.4, 5 + 2 * BAY - 0.4, top, M)
    v.deco(-4, 2)
    return v


@level
def l255():  # the curtain wall: battlements before the chief's hall
    v = L([2, 0, 1, 4])
    top = wall(v, 4, G, M, 2, 4)
    crenels(v, 4, 5, top, M, step=1)
    top = great_hall(v, 9, G, [(M, M, {0: C, 1: 2}), (H, M, {0: 0})])
    gable(v, 9.5, 16.6, top, M)
    turret(v, 20, G, H, 3, cap=M)
    v.deco(-4, 1)
    return v


@level
def l256():  # the chief caged in stone at the top of a wooden keep
    v = L([0, 3, 1, 2])
    top = skyscraper(v, 12, G, [M, M], [0, 2])
    top = cage(v, 12, top, P, kind=C, high=1, roof=M)
    v.tri(12, top, M)
    for x in (5.5, 18.5):
        spire(v, x, G, [H, H, M], 3, kind=0)
    wall(v, 15, G, M, 1, 3)
    wall(v, 8.5, G, M, 1, 3)
    v.deco(-4, 3)
    return v


@level
def l257():  # the mesa hall: boulders in cups at the brink
    v = L([1, 2, 0, 4], MESETA)
    top = arcade(v, 13, MT, M, 2, kinds={0: C, 1: 0})
    gable(v, 13.6, 20.5, top, M)
    cup(v, 10, MT, M, P)
    cup(v, 22.6, MT, M, P)
    for x in (3, 6.2):
        top = hut(v, x, G, H, inside=(0,), tall=True)
        v.tri(x, top, M)
    v.deco(-4, 4)
    return v


@level
def l258():  # the lone keep: the chief at the top of three storeys, gatehouses either side
    v = L([4, 1, 2, 3])
    top = skyscraper(v, 11, G, [P, M], [0, 2])
    top = hut(v, 11, top, M, inside=(C,), tall=False, dx=1.2)
    gable(v, 10, 12, top, M, step=1)
    for x, m in ((4.5, M), (17.5, M)):
        t = gate(v, x, G, m, high=2, kind=0)
        crenels(v, x - 1.5, x + 1.5, t, m, step=1.5)
    v.deco(-4, 0)
    return v


@level
def l259():  # the tank cellar: the chief's hall stands over a row of tanks
    v = L([3, 0, 4, 1])
    top = arcade(v, 5, G, P, 3, deck=M, kinds={})
    tanks(v, 6.4, G, 2)
    tanks(v, 14.5, G, 2)
    v.enemy(11.06, G, 2)
    top = arcade(v, 5 + BAY * 0.5, top, M, 2, kinds={0: C, 1: 0})
    gable(v, 7.6, 13.6, top, M)
    turret(v, 20.5, G, M, 4)
    v.deco(-4, 1)
    return v


@level
def l260():  # the ramp throne: the chief's dais on the slope's top, stairs of cubes below it
    v = L([2, 4, 1, 5], RAMPA)
    top = dais(v, 19, RT, P, canopy=M)
    gable(v, 18, 20, top, M, step=1)
    for i in range(3):
        wall(v, 5 + i, G, M, 1, i + 1)
    top = great_hall(v, 9, G, [(M, H, {0: 0})], bays=1)
    top = hut(v, 11.02, top, H, inside=(2,), tall=True)
    v.tri(11.02, top, M)
    cage(v, 1, G, H, kind=0, high=2)
    v.deco(-4, 2)
    return v


@level
def l261():  # the bunker: the chief in fixed stone, a wooden keep on its roof
    v = L([5, 1, 3, 2])
    top = bunker(v, 12, G, kind=C, wide=True)
    top = keep(v, 12, top, [(M, 0)], roof=H)
    for x in (4.5, 19.5):
        t = turret(v, x, G, M, 3)
        spire(v, x, t, [H], 1, kind=0)
    wall(v, 8, G, H, 1, 2)
    v.deco(-4, 3)
    return v


@level
def l262():  # two chiefs, two halls, a bridge between them
    v = L([1, 3, 2, 4])
    a = great_hall(v, 2, G, [(M, M, {0: C}), (H, M, {0: 0})], bays=1)
    b = great_hall(v, 14, G, [(M, M, {0: C}), (M, H, {0: 2})], bays=1)
    arcade(v, 6.04 + 1.98, G, H, 1, deck=M, tall=True)
    v.plank(10, G + 4.52, M)
    gable(v, 2.6, 5.4, a, M)
    gable(v, 14.6, 17.4, b, H)
    v.deco(-4, 4)
    return v


@level
def l263():  # the boulder roof: stone balls along the hall's top
    v = L([3, 2, 1, 0])
    top = great_hall(v, 5, G, [(P, M, {0: C, 2: 0}), (M, M, {1: 2})], bays=3)
    for x in (6.5, 10, 13.2, 16.6):
        v.ball(x, top, P)
    for x in (1.5, 20.5):
        column(v, x, G, [H], 1, kind=0)
    v.deco(-4, 0)
    return v


@level
def l264():  # the mesa keep: a pointed keep with the chief inside, a gate before it
    v = L([4, 3, 0, 2], MESETA)
    top = keep(v, 17, MT, [(M, C), (M, 0)], roof=P)
    gate(v, 11.5, MT, M, high=3, kind=2, lintel=M)
    t = wall(v, 21.5, MT, H, 2, 2)
    v.enemy(3, G, 0)
    hut(v, 3, G, H, inside=(), tall=True)
    v.deco(-4, 1)
    return v


@level
def l265():  # the chief's bridge: the chief on the deck, guards under the spans
    v = L([2, 5, 1, 3])
    top = arcade(v, 3, G, M, 4, deck=P, kinds={0: 0, 2: 2, 3: 0})
    hut(v, 3 + BAY * 2, top, M, inside=(C,), tall=True, dx=1.4)
    for x in (3 + BAY * 0.5, 3 + BAY * 3.5):
        turret(v, x, top, H, 2, cap=M)
    v.tri(3 + BAY * 2, top + 4.52, M)
    v.deco(-4, 2)
    return v


@level
def l266():  # the chief on stilts: high and wobbling over a tank and a cage
    v = L([0, 4, 2, 1])
    t = spire(v, 12, G, [P, M, M, H], 4, kind=None)
    v.enemy(12, t, C)
    tanks(v, 7, G, 2)
    cage(v, 17, G, H, kind=0, high=2, roof=M)
    v.tri(17, G + 2.52 + 0.51, H)
    for x in (2.5, 21):
        wall(v, x, G, M, 1, 3)
    v.deco(-4, 3)
    return v


@level
def l267():  # the stepped throne: the chief's canopy on a pyramid of stone and wood
    v = L([3, 1, 5, 2])
    top = pyramid(v, 12, G, P, 4, mats=[P, P, M, M])
    hut(v, 12, top, M, inside=(C,), tall=True, dx=1.0)
    v.tri(12, top + 4.52, M)
    keep(v, 19.5, G, [(M, 0), (H, None)], roof=H)
    for x in (4.5, 7):
        v.enemy(x, spire(v, x, G, [M], 1, kind=None), 0)
    v.deco(-4, 4)
    return v


@level
def l268():  # the vault: the chief's room over a cellar of tanks and guards
    v = L([5, 2, 4, 3])
    top = hut(v, 12, G, P, wide=True, inside=(), tall=True)
    tanks(v, 11.4, G, 2)
    top = great_hall(v, 12 - BAY / 2, top, [(M, M, {0: C})], bays=1)
    gable(v, 10.8, 13.2, top, M)
    for x in (5, 19):
        top = tower(v, x, G, [(H, False, (0,)), (M, False, ())])
        v.tri(x, top, H)
    v.deco(-4, 0)
    return v


@level
def l269():  # two thrones: one on the slope's top, one on the field
    v = L([1, 5, 3, 4], RAMPA)
    t = dais(v, 19, RT, P, canopy=M)
    crenels(v, 18, 20, t, M, step=1)
    t = dais(v, 4, G, M, canopy=H)
    v.tri(4, t, M)
    for x in (0, 8):
        spire(v, x, G, [H, M], 2, kind=0)
    v.deco(-4, 1)
    return v


@level
def l270():  # the double wall: two ramparts before the chief's hall
    v = L([2, 4, 5, 1])
    t = wall(v, 3, G, H, 1, 4)
    v.cube(3, t, M)
    t = wall(v, 6.5, G, P, 2, 3)
    crenels(v, 6.5, 7.5, t, M, step=1)
    top = great_hall(v, 11, G, [(M, P, {0: C, 1: 2}), (M, M, {0: 0})])
    gable(v, 11.6, 18.5, top, P)
    v.deco(-4, 2)
    return v


@level
def l271():  # the skittles: slim towers round the chief's hall, to knock one on the next
    v = L([4, 2, 1, 3])
    for x, m in ((3, M), (6, H), (20.5, M)):
        spire(v, x, G, [m, m, m, m], 4, kind=0)
    top = arcade(v, 10, G, M, 2, deck=H, kinds={0: C, 1: 2})
    column(v, 10 + BAY, top, [M], 1, kind=None)
    gable(v, 10.6, 17.5, top, M)
    v.deco(-4, 3)
    return v


@level
def l272():  # the hanging cage: the chief caged on a stone tower
    v = L([3, 5, 2, 0])
    top = tower(v, 12, G, [(P, True, (0,)), (M, True, (2,))])
    top = cage(v, 12, top, H, kind=C, high=2, roof=M)
    v.tri(12, top, H)
    for x in (5.5, 18.5):
        t = turret(v, x, G, M, 2)
        hut(v, x, t, H, inside=(0,))
    v.deco(-4, 4)
    return v


@level
def l273():  # the boulder court: cups and perches round the chief's throne on the mesa
    v = L([5, 3, 1, 4], MESETA)
    cup(v, 10, MT, P, P)
    t = dais(v, 15.5, MT, P, canopy=M)
    gable(v, 14.5, 16.5, t, M, step=1)
    perch(v, 21, MT, M, P, tall=True)
    cup(v, 24, MT, M, P)
    for x in (2, 5.5):
        top = hut(v, x, G, M, inside=(0,), tall=True)
        v.ball(x, top, P)
    v.deco(-4, 0)
    return v


@level
def l274():  # the war camp: tents of guards, powder tanks and the chief's pavilion
    v = L([2, 1, 4, 5])
    for x in (2, 6):
        top = hut(v, x, G, M, inside=(0,), tall=True)
        gable(v, x - 1, x + 1, top, H, step=1)
    tanks(v, 9.3, G, 2)
    top = great_hall(v, 12.5, G, [(M, H, {0: C}), (M, M, {0: 2})], bays=1)
    gable(v, 13, 16, top, M)
    turret(v, 20, G, H, 4)
    v.deco(-4, 1)
    return v


@level
def l275():  # the chief's gate: the chief under a heavy lintel, a keep on it
    v = L([3, 4, 2, 5])
    top = gate(v, 12, G, P, high=3, kind=C, lintel=P)
    top = keep(v, 12, top, [(M, 2)], roof=M)
    for x, m in ((4, M), (20, M)):
        spire(v, x, G, [m, H, m], 3, kind=0)
    wall(v, 7.5, G, H, 2, 2)
    v.deco(-4, 2)
    return v


@level
def l276():  # three chiefs, three halls in a row, the middle one sealed in stone
    v = L([5, 2, 3, 5])
    x0 = 2
    top = arcade(v, x0, G, M, 1, kinds={0: C})
    gable(v, x0 + 0.5, x0 + BAY - 0.5, top, M)
    sealed(v, 11, G, C, high=2)
    t = arcade(v, 8.98, G + 3.03, P, 1, deck=M, tall=False)
    v.tri(11, t, M)
    top = great_hall(v, 16, G, [(H, M, {0: C}), (M, M, {0: 0})], bays=1)
    v.tri(18, top, H)
    v.deco(-4, 3)
    return v


@level
def l277():  # the ramp fortress: a wall on the slope, the chief's hall above it
    v = L([4, 2, 5, 3], RAMPA)
    t = wall(v, 16.5, RT, P, 1, 3)
    v.cube(16.5, t, M)
    top = arcade(v, 18, RT, M, 1, kinds={0: C})
    gable(v, 18.5, 21.5, top, P)
    top = tower(v, 4, G, [(M, True, (0, 2)), (M, False, ())])
    v.tri(4, top, M)
    t = wall(v, 9, G, H, 2, 2)
    spire(v, 9.5, t, [M], 1, kind=0)
    v.deco(-4, 4)
    return v


@level
def l278():  # the stone chief: a stone hall behind a fixed bunker
    v = L([2, 3, 5, 1])
    bunker(v, 4.5, G, kind=0)
    top = great_hall(v, 9, G, [(P, P, {0: C, 1: 2}), (P, M, {})])
    gable(v, 9.6, 16.5, top, P)
    cage(v, 20.5, G, H, kind=0, high=2)
    v.deco(-4, 0)
    return v


@level
def l279():  # the chief's spire: a keep of three storeys over a sealed cellar
    v = L([2, 4, 5, 3])
    top = sealed(v, 13, G, 2, high=1)
    top = keep(v, 13, top, [(P, None), (M, C)], roof=P)
    tanks(v, 6, G, 2)
    t = turret(v, 19.5, G, M, 3)
    hut(v, 19.5, t, H, inside=(0,))
    v.deco(-4, 1)
    return v


@level
def l280():  # the mesa court: a gate, a throne and a watchtower
    v = L([5, 2, 4, 3], MESETA)
    gate(v, 11, MT, P, high=2, kind=0)
    t = dais(v, 16, MT, M, canopy=M)
    gable(v, 15, 17, t, P, step=1)
    spire(v, 21.5, MT, [M, H], 2, kind=2)
    v.enemy(3, G, 0)
    wall(v, 5, G, M, 1, 3)
    v.deco(-4, 2)
    return v


@level
def l281():  # the bridge of boulders: balls on perches along a stone bridge
    v = L([3, 5, 2, 5])
    top = arcade(v, 4, G, P, 3, deck=M, kinds={0: 0, 2: 0})
    sealed(v, 4 + BAY * 1.5, G, C, high=2)
    for x in (4 + BAY * 0.5, 4 + BAY * 2.5):
        perch(v, x, top, M, P)
    v.enemy(4 + BAY * 1.5, top, 2)
    v.deco(-4, 3)
    return v


@level
def l282():  # the pagoda: storeys of shrinking roofs, the chief in the middle
    v = L([4, 3, 5, 2])
    top = skyscraper(v, 12.5, G, [P, M], [0, C])
    top = hut(v, 12.5, top, H, inside=(2,), dx=1.2)
    gable(v, 11.5, 13.5, top, M, step=1)
    t = wall(v, 6, G, M, 1, 3)
    v.cube(6, t, H)
    v.enemy(18.5, G, 0)
    v.deco(-4, 4)
    return v


@level
def l283():  # the tank throne: the chief sealed on a dais, tanks round its feet
    v = L([2, 5, 3, 1])
    tanks(v, 8.8, G, 2)
    top = sealed(v, 12.5, G, C, high=1)
    top = hut(v, 12.5, top, M, inside=(0,), tall=True, dx=1.3)
    v.tri(12.5, top, M)
    skyscraper(v, 19, G, [M, M], [0, 2])
    v.deco(-4, 0)
    return v


@level
def l284():  # the double chief on the ramp: hall below, throne above
    v = L([5, 4, 1, 3], RAMPA)
    top = great_hall(v, 1.5, G, [(M, M, {0: C}), (M, P, {0: 0})], bays=1)
    gable(v, 2, 5, top, P)
    dais(v, 19, RT, M, canopy=P)
    v.deco(-4, 1)
    return v


@level
def l285():  # the guarded hall: fixed bunkers either side, the chief sealed in the middle
    v = L([3, 2, 5, 4])
    bunker(v, 4, G, kind=2)
    top = arcade(v, 9.5, G, M, 2, deck=P, kinds={1: 0})
    sealed(v, 9.5 + BAY * 0.5, G, C, high=2)
    gable(v, 10, 17, top, M)
    bunker(v, 21, G, kind=0)
    v.deco(-4, 2)
    return v


@level
def l286():  # the tower of chiefs: one on each floor
    v = L([4, 5, 3, 2])
    top = skyscraper(v, 11, G, [P, M], [C, C])
    v.enemy(11, top, 0)
    t = wall(v, 16.5, G, P, 1, 4)
    v.cube(16.5, t, M)
    v.deco(-4, 3)
    return v


@level
def l287():  # the mesa citadel: the chief sealed behind a rampart on the mesa
    v = L([5, 3, 2, 5], MESETA)
    t = wall(v, 10, MT, P, 1, 3)
    v.cube(10, t, M)
    top = arcade(v, 13, MT, M, 2, deck=P, kinds={1: 0})
    sealed(v, 13 + BAY * 0.5, MT, C, high=2)
    gable(v, 13.6, 20.5, top, P)
    v.enemy(3, G, 0)
    v.deco(-4, 4)
    return v


@level
def l288():  # the boulders and the walls: balls over the guards, a wall, the chief's keep
    v = L([2, 4, 5, 3])
    shelf(v, 4.5, G, P, balls=(P, P), kinds=(0,))
    t = wall(v, 9.5, G, P, 1, 4)
    keep(v, 15, G, [(M, C), (M, 2)], roof=P)
    v.deco(-4, 0)
    return v


@level
def l289():  # the caged chiefs: one sealed in stone, one in ice on a tower
    v = L([5, 2, 4, 1])
    sealed(v, 7, G, C, high=2)
    top = cage(v, 13.5, G, H, kind=C, high=2)
    spire(v, 13.5, top, [M, M], 2, kind=0)
    tanks(v, 18.5, G, 2)
    v.deco(-4, 1)
    return v


@level
def l290():  # the tall hall with a tower at each side
    v = L([4, 3, 2, 5])
    column(v, 5, G, [P, M], 2, kind=0)
    top = great_hall(v, 9, G, [(P, M, {0: C}), (M, P, {0: 2})], bays=1)
    gable(v, 9.5, 12.5, top, P)
    column(v, 17, G, [P, M], 2, kind=0)
    v.deco(-4, 2)
    return v


@level
def l291():  # the ramp citadel: a sealed keep on the slope, tanks and a cage below
    v = L([5, 2, 3, 2], RAMPA)
    top = sealed(v, 19, RT, C, high=1)
    keep(v, 19, top, [(M, 0)], roof=P)
    tanks(v, 1, G, 2)
    cage(v, 6, G, P, kind=2)
    v.deco(-4, 3)
    return v


@level
def l292():  # the chiefs' council: three thrones, the middle one sealed
    v = L([4, 5, 2, 3])
    dais(v, 5, G, P, canopy=M)
    top = sealed(v, 12, G, C, high=2)
    spire(v, 12, top, [H], 1, kind=0)
    dais(v, 19, G, H, canopy=P)
    v.deco(-4, 4)
    return v


@level
def l293():  # the last wall: a rampart, a gate and the chief's keep
    v = L([5, 4, 3, 2])
    wall(v, 4, G, P, 2, 4)
    gate(v, 9.5, G, P, high=3, kind=2, lintel=P)
    keep(v, 16, G, [(P, C), (M, 0)], roof=P)
    v.deco(-4, 0)
    return v


@level
def l294():  # the citadel of the chiefs: every piece of the game round the last hall
    v = L([5, 2, 3, 5])
    bunker(v, 2, G, kind=0)
    tanks(v, 5, G, 1)
    top = sealed(v, 12, G, C, high=2)
    top = great_hall(v, 12 - BAY, top, [(P, M, {0: C, 1: 2})])
    v.ball(10, top, P)
    v.ball(14, top, P)
    cage(v, 20, G, P, kind=2)
    v.deco(-4, 1)
    return v


# Difficulty steps from the level bot: see TUNE below.
TUNE = {}
