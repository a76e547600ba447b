"""Map 7, levels 253-294: the war chiefs.

Every level holds a chief, the big crowned enemy, in a great hall, on a throne under a canopy,
in a cage or at the top of a keep, guarded by everything the maps before brought: cages, tank
rows, fixed bunkers, tall towers, boulders and ramparts. From the middle of the map on, some
chiefs sit in cells of fixed stone that only the bomb or the blast opens. The last level is
the chiefs' citadel.
"""
import functools

import kit
from kit import G, H, M, MESETA, P, RAMPA, bunker, cage, column, hut, pyramid, skyscraper, tanks
from kit import crenels, cup, gable, tower, wall
from late import gate, perch, rampart, shelf, spire
from sets7 import BAY, Level7, arcade, dais, enemies, great_hall, keep, sealed
from sets7 import bastion, footed_spire, turret

GROUND = 7
LEVELS = []
MT = MESETA[3]
RT = RAMPA[3]
C = 3  # the chief


def level(fn):
    @functools.wraps(fn)
    def build():
        v = fn()
        v.fix = FIX.get(fn.__name__, 0.0)
        v.most = most_enemies(int(fn.__name__[1:]))
        return v
    LEVELS.append(build)
    return build


def most_enemies(n):
    """Fewer guards along the map: the three-star share of wins falls towards its end."""
    return 6 if n < 263 else 5 if n < 275 else 4 if n < 285 else 2


def L(birds, terrain=None):
    return Level7(birds, GROUND, terrain)


@level
def l253():  # the first chief: a great hall of wood between two gatehouses
    v = L([0, 1, 2, 0])
    top = great_hall(v, 4.5, G, [(M, M, {0: 0, 1: C, 2: 0}), (M, M, {1: 2})], bays=3)
    gable(v, 5.1, 16, top, M)
    for x in (1.5, 19.5):
        t = bastion(v, x, G, M, 3)
        hut(v, x, t, H, inside=(0,), dx=0.9)
    v.deco(-4, 0)
    return v


@level
def l254():  # the throne room: the chief on a dais under a canopy, under the hall's roof
    v = L([1, 0, 2, 3])
    top = arcade(v, 3, G, M, 4, deck=M, kinds={0: 0, 3: 2})
    dais(v, 3 + BAY * 1.5, G, P, canopy=H, tall=False)
    v.enemy(3 + BAY * 2.5, G, 0)
    top = arcade(v, 3 + BAY, top, H, 2, kinds={0: 0})
    gable(v, 3 + BAY + 0.5, 3 + 3 * BAY - 0.5, top, M)
    for x in (3 + BAY * 0.5, 3 + BAY * 3.5):
        t = v.cube(x - 0.5, G + 4.52, M)
        v.cube(x + 0.5, G + 4.52, M)
        v.tri(x, t, H)
    v.deco(-4, 2)
    return v


@level
def l255():  # the curtain wall: battlements before the chief's hall
    v = L([2, 0, 1, 4])
    top = wall(v, 2, G, M, 3, 4)
    crenels(v, 2, 4, top, H, step=2)
    top = great_hall(v, 8, G, [(M, M, {0: C, 1: 2}), (H, M, {0: 0, 1: 0})])
    gable(v, 8.6, 15.5, top, M)
    bastion(v, 19.5, G, H, 4, crown=M)
    v.deco(-4, 1)
    return v


@level
def l256():  # the chief caged in stone at the top of a wooden keep
    v = L([0, 3, 1, 2])
    top = arcade(v, 8, G, M, 2, deck=M, kinds={0: 0, 1: 2})
    top = cage(v, 12.04, top, P, kind=C, high=2, roof=M)
    gable(v, 11, 13, top, M, step=1)
    for x in (9.5, 14.5):
        v.cube(x, G + 4.52, H)
    for x in (3, 21):
        spire(v, x, G, [H, H, M, M], 4, kind=0)
    wall(v, 5.5, G, M, 1, 3)
    wall(v, 18.5, G, M, 1, 3)
    v.deco(-4, 3)
    return v


@level
def l257():  # the mesa hall: boulders in cups at the brink
    v = L([1, 2, 0, 4], MESETA)
    top = arcade(v, 13, MT, M, 2, kinds={0: C, 1: 0})
    top = arcade(v, 13, top, H, 1, tall=False, kinds={0: 2})
    v.tri(15.02, top, M)
    cup(v, 10, MT, M, P)
    for x in (-2, 1.5):
        top = tower(v, x, G, [(H, False, (0,)), (M, False, ())])
        v.tri(x, top, M)
    v.deco(-4, 4)
    return v


@level
def l258():  # the lone keep: the chief at the top of three storeys, gatehouses either side
    v = L([4, 1, 2, 3])
    top = skyscraper(v, 11.5, G, [P, M], [0, 2])
    top = hut(v, 11.5, top, M, inside=(C,), tall=False, dx=1.2)
    gable(v, 10.5, 12.5, top, M, step=1)
    for x, m in ((4, M), (19, H)):
        t = gate(v, x, G, m, high=3, kind=0)
        crenels(v, x - 1.5, x + 1.5, t, m, step=1.5)
    footed_spire(v, -6, G, [M, H, M, H], cap=M)  # the outer watchtower
    v.deco(-4, 0)
    return v


@level
def l259():  # the tank cellar: the chief's hall stands over a row of tanks
    v = L([3, 0, 4, 1])
    top = arcade(v, 4, G, P, 3, deck=M, kinds={1: 2})
    tanks(v, 5.4, G, 2)
    tanks(v, 13.5, G, 2)
    top = arcade(v, 4 + BAY * 0.5, top, M, 2, kinds={0: C, 1: 0})
    gable(v, 6.6, 12.6, top, M)
    bastion(v, 20, G, M, 4, crown=H)
    v.deco(-4, 1)
    return v


@level
def l260():  # the ramp throne: the chief's dais on the slope's top, stairs of cubes below it
    v = L([2, 4, 1, 5], RAMPA)
    dais(v, 19, RT, P, canopy=M)
    wall(v, 21.2, RT, M, 1, 3)
    top = great_hall(v, -2.5, G, [(M, H, {0: 0}), (H, M, {0: 2})], bays=1)
    v.tri(-0.48, top, M)
    cage(v, 3.8, G, H, kind=0, high=2)
    footed_spire(v, -6.6, G, [M, H, M, H], cap=H)  # the outer watchtower
    v.deco(-4, 2)
    return v


@level
def l261():  # the bunker: the chief in fixed stone, a wooden keep on its roof
    v = L([5, 1, 3, 2])
    top = bunker(v, 12, G, kind=C, wide=True)
    top = keep(v, 12, top, [(M, 0), (H, None)], roof=H)
    for x in (4, 20):
        t = bastion(v, x, G, M, 3)
        spire(v, x, t, [H], 1, kind=0)
    wall(v, 7.5, G, H, 1, 2)
    wall(v, 16.5, G, H, 1, 2)
    v.deco(-4, 3)
    return v


@level
def l262():  # two chiefs, two halls, a bridge between them
    v = L([1, 3, 2, 4])
    a = great_hall(v, 1, G, [(M, M, {0: C}), (H, M, {0: 0})], bays=1)
    b = great_hall(v, 15, G, [(M, M, {0: C}), (M, H, {0: 2})], bays=1)
    arcade(v, 5.04 + 0.96, G, H, 2, deck=M, kinds={0: 0})
    gable(v, 1.6, 4.4, a, M)
    gable(v, 15.6, 18.4, b, H)
    bastion(v, 10.04, G + 4.52, M, 2, width=3, crown=M)
    v.deco(-4, 4)
    return v


@level
def l263():  # the boulder roof: stone balls along the hall's top
    v = L([3, 2, 1, 0])
    top = great_hall(v, 4.5, G, [(P, M, {0: C, 2: 0}), (M, M, {1: 2})], bays=3)
    for x in (6, 9.5, 12.7, 16.1):
        v.ball(x, top, P)
    for x in (1, 20.5):
        column(v, x, G, [H, M], 2, kind=0)
    v.deco(-4, 0)
    return v


@level
def l264():  # the mesa keep: a pointed keep with the chief inside, a gate before it
    v = L([4, 3, 0, 2], MESETA)
    top = keep(v, 17, MT, [(M, C)], roof=P)
    gate(v, 11.5, MT, M, high=3, kind=2, lintel=M)
    crenels(v, 10, 13, MT + 3.54, H, step=1.5)
    t = wall(v, 19.5, MT, H, 2, 4)
    t = crenels(v, 19.5, 20.5, t, M, step=1)
    v.tri(20, t, P)
    for x in (-2, 1.5):
        t = hut(v, x, G, H, inside=(0,), tall=True)
        hut(v, x, t, M, inside=(), point=M)
    v.deco(-4, 1)
    return v


@level
def l265():  # the chief's bridge: the chief on the deck, guards under the spans
    v = L([2, 5, 1, 3])
    top = arcade(v, 2, G, M, 4, deck=P, kinds={0: 0, 2: 2, 3: 0})
    t = hut(v, 2 + BAY * 2, top, M, inside=(C,), tall=True, dx=1.4)
    gable(v, 2 + BAY * 2 - 1, 2 + BAY * 2 + 1, t, M, step=1)
    for x in (2 + BAY * 0.5, 2 + BAY * 3.5):
        t = turret(v, x, top, H, 3)
        crenels(v, x - 0.5, x + 0.5, t, M, step=1)
    for x in (-0.5, 20.5):
        t = wall(v, x, G, P, 1, 3)
        v.tri(x, t, M)
    v.deco(-4, 2)
    return v


@level
def l266():  # the chief on stilts: high and wobbling over tanks and cages
    v = L([0, 4, 2, 1])
    t = spire(v, 12, G, [P, M, M, H], 4, kind=None)
    v.enemy(12, t, C)
    tanks(v, 7, G, 2)
    t = cage(v, 17, G, H, kind=0, high=2, roof=M)
    hut(v, 17, t, M, inside=(), tall=True, point=H)
    t = cage(v, 3, G, M, kind=2, high=2, roof=H)
    hut(v, 3, t, H, inside=(), tall=True, point=M)
    for x in (-0.5, 20.5):
        t = wall(v, x, G, M, 1, 4)
        v.tri(x, t, H)
    v.deco(-4, 3)
    return v


@level
def l267():  # the stepped throne: the chief's canopy on a pyramid of stone and wood
    v = L([3, 1, 5, 2])
    top = pyramid(v, 12, G, P, 5, mats=[P, P, M, M, M], flat=True)
    hut(v, 12, top, M, inside=(C,), tall=False, dx=1.0, point=M)
    keep(v, 19.5, G, [(M, 0), (H, None)], roof=H)
    for x in (1.5, 4.5):
        v.enemy(x, spire(v, x, G, [M, H, M], 3, kind=None), 0)
    v.deco(-4, 4)
    return v


@level
def l268():  # the vault: the chief's room over a cellar of tanks and guards
    v = L([5, 2, 4, 3])
    top = arcade(v, 6, G, P, 2, deck=P, kinds={1: 0})
    tanks(v, 7.4, G, 2)
    top = great_hall(v, 6, top, [(M, M, {0: C, 1: 2})])
    gable(v, 6.6, 13.5, top, M)
    for x in (2, 19):
        top = tower(v, x, G, [(H, False, (0,)), (M, False, ())])
        v.tri(x, top, H)
    wall(v, 16, G, M, 1, 4)
    v.deco(-4, 0)
    return v


@level
def l269():  # two thrones: one on the slope's top, one on the field between towers
    v = L([1, 5, 3, 4], RAMPA)
    t = dais(v, 19, RT, P, canopy=M)
    v.tri(19, t, M)
    t = dais(v, 1, G, M, canopy=H)
    v.tri(1, t, M)
    spire(v, 4.5, G, [H, M, H, M], 4, kind=0)
    v.enemy(-3, G, 0)
    wall(v, 21.2, RT, M, 1, 2)
    v.deco(-4, 1)
    return v


@level
def l270():  # the double wall: two ramparts before the chief's hall
    v = L([2, 4, 5, 1])
    t = wall(v, 1, G, H, 2, 4)
    crenels(v, 1, 2, t, M, step=1)
    t = wall(v, 5, G, P, 2, 3)
    crenels(v, 5, 6, t, M, step=1)
    top = great_hall(v, 9.5, G, [(M, P, {0: C, 1: 2}), (M, M, {0: 0, 1: 0})])
    gable(v, 10.1, 17, top, P)
    bastion(v, 20.5, G, M, 3)
    footed_spire(v, -1.5, G, [P, M, H, H], cap=M)  # the outer watchtower
    v.deco(-4, 2)
    return v


@level
def l271():  # the skittles: slim towers round the chief's hall, to knock one on the next
    v = L([4, 2, 1, 3])
    for x, m in ((1, M), (4, H), (20.5, M)):
        spire(v, x, G, [m, m, m, m], 4, kind=0)
    top = arcade(v, 8, G, M, 2, deck=H, kinds={0: C, 1: 2})
    column(v, 8 + BAY, top, [M], 1, kind=None)
    gable(v, 8.6, 10.6, top, M, step=1)
    gable(v, 13.5, 15.5, top, M, step=1)
    v.deco(-4, 3)
    return v


@level
def l272():  # the hanging cage: the chief caged on a stone tower among watchtowers
    v = L([3, 5, 2, 0])
    top = skyscraper(v, 12, G, [P, M], [0, 2])
    top = cage(v, 12, top, H, kind=C, high=2, roof=M)
    gable(v, 11, 13, top, H, step=1)
    for x in (4, 20):
        t = bastion(v, x, G, M, 4)
        hut(v, x, t, H, inside=(0,), point=M)
    v.deco(-4, 4)
    return v


@level
def l273():  # the boulder court: cups and perches round the chief's throne on the mesa
    v = L([5, 3, 1, 4], MESETA)
    cup(v, 10.5, MT, P, P)
    t = dais(v, 15, MT, P, canopy=M)
    v.tri(15, t, M)
    perch(v, 18.9, MT, M, P, tall=True)
    cup(v, 21.5, MT, M, P)
    for x in (-2, 1.5):
        top = hut(v, x, G, M, inside=(0,), tall=True)
        top = hut(v, x, top, H, inside=())
        v.ball(x, top, P)
    v.deco(-4, 0)
    return v


@level
def l274():  # the war camp: tents of guards, powder tanks and the chief's pavilion
    v = L([2, 1, 4, 5])
    for x in (0.5, 4.5):
        hut(v, x, G, M, inside=(0,), tall=True, point=H)
    tanks(v, 7.8, G, 2)
    top = great_hall(v, 11, G, [(M, H, {0: C}), (M, M, {0: 2})], bays=1)
    gable(v, 11.5, 14.5, top, M)
    bastion(v, 18.5, G, H, 4, width=3, crown=M, kind=0)
    v.deco(-4, 1)
    return v


@level
def l275():  # the chief's gate: the chief under a heavy lintel, a keep on it
    v = L([3, 4, 2, 5])
    top = gate(v, 12, G, P, high=3, kind=C, lintel=P)
    top = keep(v, 12, top, [(M, 2)], roof=M)
    for x, m in ((2, M), (21, M)):
        spire(v, x, G, [m, H, m, H], 4, kind=0)
    wall(v, 5.5, G, H, 2, 3)
    wall(v, 17, G, H, 2, 3)
    v.deco(-4, 2)
    return v


@level
def l276():  # three chiefs, three halls in a row, the middle one sealed in stone
    v = L([5, 2, 3, 5])
    top = great_hall(v, 0.5, G, [(M, M, {0: C}), (H, M, {0: 0})], bays=1)
    t = arcade(v, 0.5, top, M, 1, tall=False)
    gable(v, 1, 4, t, M)
    t = wall(v, 6, G, M, 2, 3)
    crenels(v, 6, 7, t, H, step=1)
    t = sealed(v, 11, G, C, high=1)
    t = hut(v, 11, t, H, inside=(), dx=1.2, roof=M)
    gable(v, 10, 12, t, M, step=1)
    wall(v, 14, G, H, 1, 3)
    top = great_hall(v, 16, G, [(H, M, {0: C}), (M, M, {0: 2})], bays=1)
    t = arcade(v, 16, top, H, 1, tall=False, kinds={0: 0})
    gable(v, 16.5, 19.5, t, H)
    v.deco(-4, 3)
    return v


@level
def l277():  # the ramp fortress: a wall on the slope's top, the chief's hall above it
    v = L([4, 2, 5, 3], RAMPA)
    t = wall(v, 16.5, RT, P, 1, 3)
    v.cube(16.5, t, M)
    top = arcade(v, 17.4, RT, M, 1, kinds={0: C})
    top = arcade(v, 17.4, top, H, 1, tall=False, kinds={0: 0})
    gable(v, 17.9, 20.9, top, M)
    t = gate(v, 2, G, M, high=3, kind=2)
    t = crenels(v, 0.5, 3.5, t, H, step=1.5)
    t = wall(v, -3, G, H, 2, 4)
    crenels(v, -3, -2, t, M, step=1)
    v.deco(-4, 4)
    return v


@level
def l278():  # the stone chief: a stone hall behind a fixed bunker, a caged watchtower
    v = L([2, 3, 5, 1])
    t = bunker(v, 2, G, kind=0)
    crenels(v, 1.5, 2.5, t, M, step=1)
    t = wall(v, 5, G, P, 1, 4)
    v.tri(5, t, M)
    top = great_hall(v, 7.5, G, [(P, P, {0: C, 1: 2}), (P, M, {1: 0})])
    t = arcade(v, 7.5, top, M, 2, tall=False)
    gable(v, 8.1, 15, t, M)
    t = cage(v, 19.5, G, H, kind=0, high=2)
    bastion(v, 19.5, t, M, 2, width=3, crown=H)
    v.deco(-4, 0)
    return v


@level
def l279():  # the chief's spire: a keep of three storeys over a sealed cellar
    v = L([2, 4, 5, 3])
    top = sealed(v, 13, G, 2, high=1)
    top = keep(v, 13, top, [(P, None), (M, C)], roof=M)
    tanks(v, 6.5, G, 2)
    t = wall(v, 9, G, P, 1, 3)
    v.cube(9, t, M)
    t = bastion(v, 19.5, G, M, 4)
    hut(v, 19.5, t, H, inside=(0,), point=M)
    t = bastion(v, 2.5, G, H, 4)
    hut(v, 2.5, t, M, inside=(0,), point=H)
    v.deco(-4, 1)
    return v


@level
def l280():  # the mesa court: a gate, a throne and a watchtower
    v = L([5, 2, 4, 3], MESETA)
    t = gate(v, 11, MT, P, high=3, kind=0)
    crenels(v, 9.5, 12.5, t, M, step=1.5)
    t = dais(v, 16, MT, M, canopy=M)
    v.tri(16, t, P)
    spire(v, 21.5, MT, [M, H, M], 3, kind=2)
    for x in (-2, 1.5):
        t = hut(v, x, G, H, inside=(0,), tall=True)
        hut(v, x, t, M, inside=(), point=M)
    v.deco(-4, 2)
    return v


@level
def l281():  # the bridge of boulders: balls on perches along a stone bridge
    v = L([3, 5, 2, 5])
    top = arcade(v, 2, G, P, 4, deck=M, kinds={0: 0, 3: 0})
    sealed(v, 2 + BAY * 1.5, G, C, high=2)
    hut(v, 2 + BAY * 2.5, G, M, inside=(2,))
    for x in (2 + BAY * 0.5, 2 + BAY * 3.5):
        perch(v, x, top, M, P, tall=True)
    hut(v, 2 + BAY * 2, top, H, inside=(0,), tall=True)
    for x in (-1.5, 20.5):
        t = wall(v, x, G, P, 1, 3)
        v.tri(x, t, M)
    v.deco(-4, 3)
    return v


@level
def l282():  # the pagoda: storeys of shrinking roofs, the chief in the middle
    v = L([4, 3, 5, 2])
    top = skyscraper(v, 12.5, G, [P, M], [0, C])
    top = hut(v, 12.5, top, H, inside=(2,), dx=1.2)
    gable(v, 11.5, 13.5, top, M, step=1)
    for x, m in ((4, M), (20.5, H)):
        t = wall(v, x - 0.5, G, m, 2, 4)
        crenels(v, x - 0.5, x + 0.5, t, P, step=1)
    for x in (7.5, 17):
        hut(v, x, G, M, inside=(0,), tall=True, point=H)
    v.deco(-4, 4)
    return v


@level
def l283():  # the tank throne: the chief sealed on a dais, tanks round its feet
    v = L([2, 5, 3, 1])
    tanks(v, 6.8, G, 3)
    top = sealed(v, 12.5, G, C, high=1)
    top = hut(v, 12.5, top, M, inside=(0,), tall=True, dx=1.3)
    hut(v, 12.5, top, H, inside=(), dx=1.0, point=M)
    top = skyscraper(v, 19, G, [M, M], [0, None])
    gable(v, 17.8, 20.2, top, H)
    t = bastion(v, 2, G, M, 5)
    v.tri(2, t, P)
    wall(v, 15.2, G, P, 1, 3)
    v.deco(-4, 0)
    return v


@level
def l284():  # the double chief on the ramp: hall below, throne above
    v = L([5, 4, 3, 3], RAMPA)
    top = great_hall(v, -2.5, G, [(M, M, {0: C}), (M, M, {0: 2})], bays=1)
    t = arcade(v, -2.5, top, H, 1, tall=False)
    gable(v, -2, 1, t, M)
    t = bastion(v, 4, G, M, 5)
    v.tri(4, t, P)
    t = dais(v, 19, RT, M, canopy=P)
    v.tri(19, t, M)
    wall(v, 16.3, RT, H, 1, 2)
    wall(v, 21.3, RT, H, 1, 3)
    footed_spire(v, -6, G, [M, P, M, H], cap=P)  # the outer watchtower
    v.deco(-4, 1)
    return v


@level
def l285():  # the guarded hall: fixed bunkers either side, the chief sealed in the middle
    v = L([2, 5, 2, 5])
    t = hut(v, 2.5, G, P, inside=(2,))
    hut(v, 2.5, t, M, inside=(), point=H)
    top = great_hall(v, 7, G, [(M, P, {1: 0}), (M, M, {0: 2})])
    sealed(v, 7 + BAY * 0.5, G, C, high=1)
    t = arcade(v, 7, top, H, 2, tall=False)
    gable(v, 7.6, 14.5, t, M)
    t = hut(v, 19.5, G, P, inside=())
    hut(v, 19.5, t, H, inside=(), point=M)
    footed_spire(v, -1.5, G, [M, H, M, H], cap=M)  # the outer watchtower
    v.deco(-4, 2)
    return v


@level
def l286():  # the tower of chiefs: one on each floor, a guard on the far tower
    v = L([4, 5, 3, 2])
    top = skyscraper(v, 11, G, [P, M], [C, C])
    top = hut(v, 11, top, H, inside=(), dx=1.2)
    gable(v, 10, 12, top, M, step=1)
    t = wall(v, 16.5, G, P, 2, 5)
    crenels(v, 16.5, 17.5, t, M, step=1)
    t = wall(v, 3.5, G, M, 2, 5)
    crenels(v, 3.5, 4.5, t, H, step=1)
    t = wall(v, 20.5, G, H, 1, 3)
    v.enemy(20.5, t, 0)
    t = wall(v, 0.5, G, P, 1, 3)
    v.tri(0.5, t, M)
    footed_spire(v, -2, G, [P, M, H, M], cap=M)  # the outer watchtower
    v.deco(-4, 3)
    return v


@level
def l287():  # the mesa citadel: the chief sealed at the mesa's foot, its hall above
    v = L([5, 2, 5, 5], MESETA)
    t = sealed(v, 0.5, G, C, high=1)
    v.tri(0.5, t, M)
    t = wall(v, 10, MT, P, 2, 3)
    crenels(v, 10, 11, t, M, step=1)
    top = arcade(v, 13, MT, M, 2, deck=M, kinds={0: 2, 1: 0})
    t = arcade(v, 13, top, H, 2, tall=False)
    gable(v, 13.6, 20.5, t, M)
    t = hut(v, -3, G, M, inside=(0,), tall=True)
    hut(v, -3, t, H, inside=(), point=H)
    v.deco(-5, 4)
    return v


@level
def l288():  # the boulders and the walls: balls over the guards, a wall, the chief's keep
    v = L([2, 4, 5, 3])
    t = shelf(v, 3, G, P, balls=(P, P), kinds=(0,))
    t = wall(v, 7.5, G, P, 2, 5)
    crenels(v, 7.5, 8.5, t, M, step=1)
    top = keep(v, 14, G, [(P, C), (P, 2)], roof=M)
    t = bastion(v, 20, G, M, 5)
    v.tri(19.5, t, H)
    v.tri(20.5, t, H)
    t = wall(v, 10.5, G, H, 1, 2)
    v.deco(-4, 0)
    return v


@level
def l289():  # the caged chiefs: one sealed in stone under a tower, one in ice on a tower
    v = L([5, 2, 4, 1])
    top = sealed(v, 5, G, C, high=2)
    t = hut(v, 5, top, M, inside=(), tall=True, dx=1.3)
    hut(v, 5, t, H, inside=(), dx=1.0, point=M)
    top = skyscraper(v, 13, G, [P], [2])
    top = cage(v, 13, top, H, kind=C, high=2)
    spire(v, 13, top, [M, M], 2, kind=0)
    tanks(v, 17.5, G, 2)
    t = wall(v, 21, G, M, 1, 5)
    v.tri(21, t, H)
    t = wall(v, 0.5, G, P, 2, 3)
    crenels(v, 0.5, 1.5, t, M, step=1)
    v.deco(-4, 1)
    return v


@level
def l290():  # the tall hall with a tower at each side
    v = L([4, 3, 2, 5])
    column(v, 3, G, [P, M], 2, kind=0)
    top = great_hall(v, 7.5, G, [(P, M, {0: C, 2: 0}), (M, P, {1: 2})], bays=3)
    t = hut(v, 7.5 + BAY * 1.5, top, H, inside=(), dx=1.2)
    gable(v, 8.1, 11, top, M)
    gable(v, 16.1, 19, top, M)
    gable(v, 12.56, 14.56, t, M, step=1)
    column(v, 21.3, G, [P, M], 2, kind=0)
    v.deco(-4, 2)
    return v


@level
def l291():  # the ramp citadel: a sealed keep on the slope, tanks and a cage below
    v = L([5, 2, 3, 2], RAMPA)
    top = sealed(v, 19, RT, C, high=1)
    keep(v, 19, top, [(M, 0)], roof=M)
    tanks(v, -3.5, G, 2)
    t = cage(v, 2, G, P, kind=2)
    t = hut(v, 2, t, M, inside=(0,), tall=True)
    hut(v, 2, t, H, inside=(), point=H)
    t = wall(v, 16.3, RT, M, 1, 3)
    v.cube(21.5, RT, H)
    t = wall(v, 4.7, G, P, 1, 3)
    v.deco(-4, 3)
    return v


@level
def l292():  # the chiefs' council: three thrones, the middle one sealed
    v = L([4, 5, 2, 3])
    t = wall(v, 1, G, P, 1, 4)
    v.tri(1, t, M)
    t = dais(v, 4.5, G, P, canopy=M)
    v.tri(4.5, t, M)
    top = sealed(v, 12, G, C, high=2)
    t = hut(v, 12, top, M, inside=(0,), tall=True, dx=1.2)
    t = hut(v, 12, t, H, inside=(), dx=1.2)
    gable(v, 10.8, 13.2, t, H)
    for x in (8.5, 15.5):
        t = wall(v, x, G, M, 1, 3)
        v.tri(x, t, H)
    t = dais(v, 19.5, G, H, canopy=P)
    v.tri(19.5, t, P)
    t = wall(v, 22, G, P, 1, 4)
    v.deco(-4, 4)
    return v


@level
def l293():  # the last wall: a rampart, a gate and the chief's keep
    v = L([5, 4, 3, 2])
    t = wall(v, 1, G, P, 2, 5)
    crenels(v, 1, 2, t, M, step=1)
    t = gate(v, 7.5, G, P, high=3, kind=2, lintel=P)
    t = crenels(v, 6, 9, t, M, step=1.5)
    top = skyscraper(v, 14, G, [P, M], [C, 0])
    t = hut(v, 14, top, M, inside=(2,), dx=1.2)
    gable(v, 13, 15, t, H, step=1)
    t = bastion(v, 20.5, G, P, 5, crown=M)
    footed_spire(v, -2, G, [M, P, M, H], foot=M, cap=H)  # the outer watchtower
    v.deco(-4, 0)
    return v


@level
def l294():  # the citadel of the chiefs: a curtain wall and gate, the great keep, a watchtower
    v = L([2, 5, 5, 5])
    # The outer wall and its gate stand low, so that shots arc over them into the keep.
    t = wall(v, -8.3, G, P, 4, 2)
    crenels(v, -8.3, -5.3, t, P, step=1.5)
    for x in (-3, 0.5):
        t = footed_spire(v, x, G, [P])
    v.plank(-1.25, t, P)
    tanks(v, 3, G, 2)
    # The great keep: three bays of posts and long planks, air inside; one chief sealed in
    # stone on its floor, the other in the middle of its upper hall, between ice posts.
    x0 = 5.6
    sealed(v, x0 + BAY * 1.5, G, C, high=1)
    top = arcade(v, x0, G, P, 3, deck=M)
    loose = {len(v.blocks) - 3}  # the lowest floor's left deck
    top = arcade(v, x0, top, H, 3, deck=H, kinds={1: C})
    loose |= set(range(len(v.blocks) - 7, len(v.blocks) - 3))  # the upper hall's posts
    top = arcade(v, x0, top, H, 3, deck=M, tall=False)
    gable(v, x0 + 0.6, x0 + 3 * BAY - 0.6, top, M, step=1.5)
    footed_spire(v, 21, G, [M, H, M, H], cap=H)
    # Everything else stands fixed: loose pieces that stay awake, or press a chief, are what
    # the bot pays for.
    for i, b in enumerate(v.blocks):
        b["isKinematic"] = b["isKinematic"] or i not in loose
    v.deco(-4, 1)
    return v


# Difficulty from the level bot: how much of each building stands fixed (Level7.fix), set from
# the random player's win rate against the map's curve.
FIX = {
    "l253": 1.53,
    "l254": 1.349,
    "l255": 3.65,
    "l256": 1.02,
    "l257": 1.346,
    "l258": 0.5,
    "l259": 8.239,
    "l261": 2.54,
    "l262": 2.2,
    "l263": 1.34,
    "l264": 0.425,
    "l265": 1.807,
    "l266": 0.52,
    "l267": 2.02,
    "l268": 1.9,
    "l269": 5.29,
    "l270": 3.55,
    "l271": 3.907,
    "l272": 2.54,
    "l273": 5.54,
    "l274": 1.617,
    "l275": 2.54,
    "l277": 4.06,
    "l278": 2.45,
    "l279": 0.52,
    "l280": 3.096,
    "l282": 3.55,
    "l283": 2.107,
    "l284": 7.45,
    "l285": 2.0,
    "l286": 5.0,
    "l287": 4.5,
    "l288": 4.56,
    "l289": 3.55,
    "l290": 9.0,
    "l291": 0.01,
    "l292": 1.025,
    "l293": 3.0,
}
TUNE = {}


if __name__ == "__main__":
    kit.check(LEVELS)
