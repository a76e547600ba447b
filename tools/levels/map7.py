"""Map 7, levels 253-294: the war chiefs.

Every level holds a chief, the big helmeted enemy, in a great hall, on a throne or at the top
of a keep, guarded by everything the maps before brought: cages, tank rows, fixed bunkers,
tall towers, boulders and ramparts. The last level is the chiefs' citadel.
"""
from kit import G, H, M, MESETA, P, RAMPA, Level, bridge, bunker, cage, hut, pyramid, tanks
from kit import column, skyscraper, tower
import late
from late import cup, gate, hall, keep, perch, rampart, shelf, spire, throne

GROUND = 7
LEVELS = []
MT = MESETA[3]
RT = RAMPA[3]


def level(fn):
    LEVELS.append(fn)
    return fn


def L(birds, terrain=None):
    return Level(birds, GROUND, terrain)


@level
def l253():  # the first chief: a hall of wood
    v = L([0, 1, 2, 0])
    hall(v, 14, G, [M, M], chief=3, guards=(0,), roof=M)
    column(v, 19.5, G, [M], 1, kind=0)
    v.deco(6, 0)
    return v


@level
def l254():  # the throne: a chief on a dais under a canopy, a tower beside
    v = L([1, 0, 2, 3])
    throne(v, 12, G, M)
    spire(v, 17, G, [M, M, M], 3, kind=0)
    v.enemy(8, G, 0)
    return v


@level
def l255():  # the chief behind a wall
    v = L([2, 0, 1, 4])
    rampart(v, 9, G, M, 2, 3, crown=None)
    hall(v, 15, G, [M, H], chief=3, guards=(2,), roof=M)
    return v


@level
def l256():  # the chief in a cage of stone
    v = L([0, 3, 1, 2])
    cage(v, 12, G, P, kind=3, high=2, roof=M)
    skyscraper(v, 17.5, G, [M, M], [0, 0])
    spire(v, 7.5, G, [H, H], 2, kind=2)
    return v


@level
def l257():  # the chief on the mesa, boulders at the brink
    v = L([1, 2, 0, 4], MESETA)
    hall(v, 16, MT, [M], chief=3, guards=(), roof=P)
    cup(v, 11, MT, M, P)
    column(v, 21, MT, [M], 1, kind=0)
    v.enemy(2.5, G, 0)
    return v


@level
def l258():  # a keep with the chief at the top
    v = L([4, 1, 2, 3])
    top = skyscraper(v, 13, G, [P, M], [0, 2])
    v.enemy(13, top, 3)
    rampart(v, 8, G, M, 1, 3)
    rampart(v, 18, G, M, 1, 3)
    return v


@level
def l259():  # tank guards: the hall of the chief stands on a row of tanks
    v = L([3, 0, 4, 1])
    tanks(v, 7, G, 3)
    hall(v, 15, G, [M, M], chief=3, guards=(0,), roof=P)
    return v


@level
def l260():  # the ramp throne
    v = L([2, 4, 1, 5], RAMPA)
    throne(v, 19, RT, M)
    cage(v, 4, G, H, kind=0)
    spire(v, 0.5, G, [M, M], 2, kind=2)
    return v


@level
def l261():  # the bunker chief: fixed stone round the chief, wood above
    v = L([5, 1, 3, 2])
    top = bunker(v, 13, G, kind=3, wide=True)
    keep(v, 13, top, [M], [0], roof=M)
    column(v, 8, G, [H], 1, kind=0)
    v.enemy(18.5, G, 2)
    return v


@level
def l262():  # two chiefs, two halls
    v = L([1, 3, 2, 4])
    hall(v, 9.5, G, [M], chief=3, guards=(), roof=M)
    hall(v, 16.5, G, [H, M], chief=3, guards=(0,), roof=H)
    return v


@level
def l263():  # the chief under a shelf of boulders
    v = L([3, 2, 1, 0])
    top = hall(v, 12, G, [P], chief=3, guards=(), roof=M)
    v.ball(11.2, top, P)
    v.ball(12.8, top, P)
    spire(v, 17.5, G, [M, M, H], 3, kind=0, cap=M)
    return v


@level
def l264():  # the mesa keep: a pointed keep with the chief inside
    v = L([4, 3, 0, 2], MESETA)
    keep(v, 15, MT, [M], [3], roof=P)
    gate(v, 11, MT, M, high=2, kind=0)
    v.enemy(2.5, G, 2)
    return v


@level
def l265():  # the chief's bridge: a chief on the deck, guards under it
    v = L([2, 5, 1, 3])
    top = bridge(v, 8, G, M, 2, deck=P, riders=((0, 0), (1, 3)))
    for x in (10, 14.1):
        v.enemy(x, G, 0)
    column(v, 20, G, [M, M], 2, kind=2)
    return v


@level
def l266():  # the chief on stilts: high and wobbling
    v = L([0, 4, 2, 1])
    t = spire(v, 13, G, [P, M, M], 3, kind=None)
    v.enemy(13, t, 3)
    tanks(v, 8, G, 2)
    cage(v, 18, G, H, kind=0)
    return v


@level
def l267():  # a pyramid and a throne on it
    v = L([3, 1, 5, 2])
    top = pyramid(v, 13, G, P, 4, mats=[P, P, M, M])
    v.enemy(13, top, 3)
    keep(v, 19, G, [M, M], [0, None], roof=H)
    v.enemy(8, G, 0)
    return v


@level
def l268():  # the chief's vault with a tank cellar
    v = L([5, 2, 4, 3])
    top = hut(v, 13, G, P, wide=True, inside=(), tall=True)
    tanks(v, 12.4, G, 2)
    hall(v, 13, top, [M], chief=3, guards=(), roof=M)
    spire(v, 18.5, G, [H, H], 2, kind=0)
    return v


@level
def l269():  # the two thrones on the ramp
    v = L([1, 5, 3, 4], RAMPA)
    throne(v, 19, RT, P)
    throne(v, 3.5, G, M)
    v.enemy(0, G, 0)
    return v


@level
def l270():  # the chief behind the double wall
    v = L([2, 4, 5, 1])
    rampart(v, 7.5, G, H, 1, 3)
    rampart(v, 10, G, P, 2, 3, crown=M)
    hall(v, 16, G, [M, M], chief=3, guards=(2,), roof=P)
    return v


@level
def l271():  # the skittle guards: slim towers round the chief's hut
    v = L([4, 2, 1, 3])
    for x, m in ((8, M), (11, H)):
        spire(v, x, G, [m, m, m], 3, kind=0)
    hall(v, 16, G, [M], chief=3, guards=(), roof=M)
    column(v, 16, G + 4.52, [H], 1, kind=2)
    return v


@level
def l272():  # the chief in a cage on a tower
    v = L([3, 5, 2, 0])
    top = tower(v, 13, G, [(P, True, (0,)), (M, True, (2,))])
    cage(v, 13, top, H, kind=3, high=2, roof=M)
    v.enemy(18.5, G, 0)
    return v


@level
def l273():  # the boulder court: cups round the chief
    v = L([5, 3, 1, 4], MESETA)
    cup(v, 10, MT, P, P)
    throne(v, 15, MT, P)
    cup(v, 20, MT, M, P)
    v.enemy(2.5, G, 0)
    return v


@level
def l274():  # the war camp: huts, tanks and a chief's tent
    v = L([2, 1, 4, 5])
    hut(v, 7, G, M, inside=(0,), tall=True)
    tanks(v, 10.3, G, 2)
    hall(v, 16, G, [M, H], chief=3, guards=(0,), roof=P)
    return v


@level
def l275():  # the chief's gate: the chief under a heavy lintel
    v = L([3, 4, 2, 5])
    top = gate(v, 12, G, P, high=3, kind=3, lintel=P)
    keep(v, 12, top, [M], [2], roof=M)
    spire(v, 18, G, [M, M], 2, kind=0)
    return v


@level
def l276():  # three chiefs in a row of halls
    v = L([5, 1, 3, 4])
    for i, m in enumerate((M, P, H)):
        hall(v, 7 + 5 * i, G, [m, M] if i == 1 else [m], chief=3, guards=(0,), roof=M)
    return v


@level
def l277():  # the ramp fortress: a wall on the slope, the chief above
    v = L([4, 2, 5, 3], RAMPA)
    rampart(v, 17, RT, P, 1, 3)
    hall(v, 20.5, RT, [M], chief=3, guards=(), roof=P)
    tower(v, 3, G, [(M, True, (0, 2)), (M, False, ())])
    return v


@level
def l278():  # the stone chief: a stone hall behind a bunker
    v = L([2, 3, 5, 1])
    bunker(v, 8, G, kind=0)
    hall(v, 13.3, G, [P, P], chief=3, guards=(2,), roof=P)
    cage(v, 19, G, H, kind=0, high=1)
    return v


@level
def l279():  # the chief's spire: a keep of three storeys, the chief on top
    v = L([1, 4, 3, 2])
    top = skyscraper(v, 15.5, G, [P, M], [0, 2])
    v.enemy(15.5, top, 3)
    tanks(v, 9, G, 2)
    return v


@level
def l280():  # the mesa court: gate, throne and tower
    v = L([5, 2, 4, 3], MESETA)
    gate(v, 11, MT, P, high=2, kind=0)
    throne(v, 15.5, MT, M)
    spire(v, 20.5, MT, [M], 1, kind=2)
    v.enemy(2.5, G, 0)
    return v


@level
def l281():  # the chief's bridge of boulders
    v = L([3, 5, 2, 4])
    top = bridge(v, 6, G, P, 3, deck=M)
    v.enemy(12.1, top, 3)
    for x in (8, 16.2):
        perch(v, x, top, M, P)
    for x, k in ((8, 0), (12.1, 2), (16.2, 0)):
        v.enemy(x, G, k)
    return v


@level
def l282():  # the chief under a pagoda
    v = L([4, 3, 5, 2])
    keep(v, 12.5, G, [P, M], [3, 0], roof=P)
    rampart(v, 7, G, M, 1, 3)
    v.enemy(18.5, G, 0)
    return v


@level
def l283():  # the tank throne: the chief on a dais of tanks
    v = L([2, 5, 3, 1])
    tanks(v, 12.4, G, 2)
    top = v.plank(13, G + 1.45, P)
    v.enemy(13, top, 3)
    skyscraper(v, 18.5, G, [M, M], [0, 2])
    spire(v, 8, G, [H, H], 2, kind=0)
    return v


@level
def l284():  # the double chief on the ramp: hall below, throne above
    v = L([5, 4, 1, 3], RAMPA)
    hall(v, 3.2, G, [M, M], chief=3, guards=(0,), roof=P)
    throne(v, 19, RT, M)
    return v


@level
def l285():  # the guarded hall: bunkers each side
    v = L([3, 2, 4, 5])
    bunker(v, 8.5, G, kind=2)
    hall(v, 14.5, G, [M, M], chief=3, guards=(0,), roof=H)
    bunker(v, 20, G, kind=0)
    return v


@level
def l286():  # the tower of chiefs: one on each floor
    v = L([4, 5, 3, 2])
    top = skyscraper(v, 11, G, [P, M], [3, 3])
    v.enemy(11, top, 0)
    rampart(v, 16.5, G, P, 1, 4, crown=None)
    return v


@level
def l287():  # the chief's mesa citadel
    v = L([5, 3, 2, 4], MESETA)
    rampart(v, 10, MT, P, 1, 3)
    hall(v, 15, MT, [P, M], chief=3, guards=(0,), roof=P)
    cage(v, 20.5, MT, H, kind=2)
    v.enemy(2.5, G, 0)
    return v


@level
def l288():  # the chief behind boulders and walls
    v = L([2, 4, 5, 3])
    shelf(v, 8, G, P, balls=(P, P), kinds=(0,))
    rampart(v, 12.5, G, P, 1, 4)
    keep(v, 16.5, G, [M, M], [3, 2], roof=P)
    return v


@level
def l289():  # the caged chiefs
    v = L([3, 5, 4, 1])
    cage(v, 9, G, P, kind=3, high=2)
    top = cage(v, 14, G, H, kind=3, high=2)
    spire(v, 14, top, [M, M], 2, kind=0)
    tanks(v, 18.5, G, 2)
    return v


@level
def l290():  # the chief's tall hall with a tower at each side
    v = L([4, 3, 2, 5])
    column(v, 8, G, [P, M], 2, kind=0)
    hall(v, 13, G, [P, M], chief=3, guards=(2,), roof=P)
    column(v, 18, G, [P, M], 2, kind=0)
    return v


@level
def l291():  # the ramp citadel: keep on the slope, tanks and a cage below
    v = L([5, 2, 3, 4], RAMPA)
    keep(v, 19, RT, [P, M], [3, 0], roof=P)
    tanks(v, -1.5, G, 2)
    cage(v, 3.5, G, P, kind=2)
    return v


@level
def l292():  # the chiefs' council: three thrones
    v = L([4, 5, 2, 3])
    throne(v, 8, G, P)
    top = throne(v, 13, G, M)
    spire(v, 13, top, [H], 1, kind=0)
    throne(v, 18, G, H)
    return v


@level
def l293():  # the last wall: a rampart, a gate and the chief's keep
    v = L([5, 4, 3, 2])
    rampart(v, 6.5, G, P, 1, 4, crown=None)
    gate(v, 10.5, G, P, high=3, kind=2, lintel=P)
    keep(v, 16, G, [P, M], [3, 0], roof=P)
    v.enemy(20.5, G, 0)
    return v


@level
def l294():  # the citadel of the chiefs: every piece of the game round the last hall
    v = L([5, 4, 3, 1])
    bunker(v, 6, G, kind=0)
    tanks(v, 8.8, G, 1)
    top = hall(v, 13, G, [P, M], chief=3, guards=(3,), roof=P)
    v.ball(12.3, top, P)
    v.ball(13.7, top, P)
    cage(v, 17.6, G, P, kind=2)
    spire(v, 21, G, [M, M], 2, kind=0, cap=P)
    return v


# Difficulty steps from the level bot (late_tune.json).
TUNE = late.tunes(LEVELS)


# Play order, easiest first, from the level bot's random player.


# Play order, easiest first, from the level bot's random player.
ORDER = [
    "l253", "l254", "l286", "l259", "l279", "l273", "l284", "l268",
    "l269", "l258", "l291", "l257", "l262", "l289", "l264", "l287",
    "l263", "l271", "l288", "l255", "l282", "l277", "l280", "l270",
    "l267", "l274", "l283", "l290", "l276", "l272", "l261", "l266",
    "l260", "l275", "l293", "l285", "l265", "l281", "l256", "l292",
    "l278", "l294",
]
