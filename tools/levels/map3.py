"""Map 3, levels 85-126: fixed stone bunkers on the mesa and the ramp.

A bunker is stone held in place: no hit moves it, only a hit hard enough breaks a piece, and
a blast clears it. Its enemies fall to a tank set off beside it, to the black bird's bombs and
blast, or to a shot that smashes the stone head-on. The bunkers stand on the mesa and on the
ramp's top, with the cages and tank rows of map 2 around them; in the second half some
enemies sit sealed in fixed stone, where only the bomb or the blast gets in.
"""
import functools

import kit
from kit import (G, H, M, MESETA, P, RAMPA, Level, bunker, cage, column, hut, pyramid, sealed,
                 stack, tanks, wall)
from sets3 import MT, RT, slope, casemate, crenels, crown, gate, hall, pillar, storeys

GROUND = 3
LEVELS = []


def level(fn):
    @functools.wraps(fn)
    def build():
        return thin(fn(), KEEP.get(fn.__name__), fn.__name__ in SEALED)
    LEVELS.append(build)
    return build


def is_sealed(v, e):
    """An enemy with fixed pieces close on both sides and above it."""
    x, y = e["posicionesEnemigos"][:2]
    near = [b["posicionesObjectos"][:2] for b in v.blocks if b["isKinematic"]]
    return (any(abs(by - y) < 0.9 and -1.9 < bx - x < -0.6 for bx, by in near)
            and any(abs(by - y) < 0.9 and 0.6 < bx - x < 1.9 for bx, by in near)
            and any(abs(bx - x) < 0.6 and 0.5 < by - y < 2.0 for bx, by in near))


def thin(v, keep, shut_first):
    """Keeps `keep` enemies in the order they were placed, the sealed ones first where the
    level is about them, else last."""
    if keep is None or keep >= len(v.enemies):
        return v
    first = [e for e in v.enemies if is_sealed(v, e) == shut_first]
    rest = [e for e in v.enemies if is_sealed(v, e) != shut_first]
    kept = (first + rest)[:keep]
    v.enemies = [e for e in v.enemies if any(e is k for k in kept)]
    return v


def L(birds, terrain=None):
    return Level(birds, GROUND, terrain)


# ---------------------------------------------------------------- bunkers among the houses
@level
def l85():  # the gatehouse: a fixed stone arch with a lookout, the village behind it
    v = L([0, 2, 1, 0])
    top = gate(v, 0, G, P, 4, kin=True)
    hut(v, 0, top, M, inside=(0,), point=M)
    top = storeys(v, 7, G, [(M, True, (0,), False), (M, True, (2,), False)])
    crown(v, 6, 8, top, M)
    tanks(v, 3.6, G, 1)
    wall(v, 11, G, M, 2, 2)
    v.enemy(11.5, G + 2.02, 0)
    hut(v, 15, G, P, inside=())
    stack(v, 18, G, [M, M])
    v.deco(-7, 1)
    return v


@level
def l86():  # the mesa outpost: a long stone hall on the mesa, a watchtower on its roof
    v = L([0, 1, 2, 0], MESETA)
    top = hall(v, 10, MT, P, 3, tall=False, kin=True, inside=((0,), (), (0,)))
    t = storeys(v, 16, top, [(M, True, (2,), False)], wide=False)
    v.tri(16, t, M)
    crenels(v, 10, 14, top, P, step=4.0)
    v.tank(12, top)
    hut(v, 20, top, M, inside=(0,), point=M)
    top = hut(v, 1.9, G, M, wide=True, inside=())
    hut(v, 1.9, top, H, inside=(0,), point=H)
    crenels(v, 18, 22, MT + 2.52, P, step=4.0)
    top = hall(v, -4.5, G, M, 1, inside=((0,),))
    hut(v, -2.5, top, M, wide=True, inside=(), point=M)
    v.deco(-6, 0)
    return v


@level
def l87():  # the town wall: a fixed rampart, the houses behind it to lob into
    v = L([0, 1, 0, 2])
    wall(v, -1, G, P, 2, 4, kin=True)
    crenels(v, -1, 0, G + 4.04, P, step=1.0)
    top = storeys(v, 4.5, G, [(M, True, (0, 0), False), (H, True, (0,), False)])
    v.tri(4.5, top, H)
    hut(v, 9.5, G, M, tall=True, inside=(2,), point=M)
    v.tank(12, G)
    top = hut(v, 14.5, G, M, wide=True, inside=())
    crown(v, 13.5, 15.5, top, M)
    stack(v, 18, G, [M, M])
    v.deco(-6, 4)
    return v


@level
def l88():  # the ramp fort: stone walls on the ramp's top, a keep between them, the camp below
    v = L([2, 2, 1, 0], RAMPA)
    for x in (16.2, 21.3):
        top = wall(v, x, RT, P, 1, 3, kin=True)
        v.cube(x, top, P)
    for x in (13, 14.5):
        pillar(v, x, slope(RAMPA, x), P, 2, kin=True)
    top = storeys(v, 18.75, RT, [(M, True, (0,), False), (M, False, (2,), False)])
    crown(v, 17.75, 19.75, top, M)
    top = hall(v, -4.5, G, M, 2, inside=((0,), ()))
    for x in (0.44, 2.56):
        pillar(v, x, G, H, 2)
    v.enemy(1.5, G, 0)
    v.plank(1.5, G + 2.02, H, long=False)
    top = hall(v, -4.5, top, H, 2, tall=False)
    crown(v, -3.5, 2.5, top, M)
    v.tank(4.6, G)
    v.deco(-7, 2)
    return v


@level
def l89():  # twin bunkers and the bridge that joins them, tanks underneath
    v = L([1, 2, 0, 5])
    for x in (0, 11):
        top = bunker(v, x, G, kind=0, wide=True)
        top = storeys(v, x, top, [(M, True, (0,) if x else (), False), (H, False, (), False)])
        crown(v, x - 1, x + 1, top, M)
    deck = hall(v, 3.5, G, M, 1)
    v.enemy(5.5, deck, 2)
    tanks(v, 4.4, G, 2, step=2.2)
    stack(v, 15.5, G, [P, P, M])
    v.deco(-6, 3)
    return v


@level
def l90():  # the canopy: a long fixed stone roof over a wooden house of two storeys
    v = L([3, 1, 2, 0])
    top = hall(v, 0, G, P, 3, kin=True)
    t = hut(v, 6, top, M, wide=True, tall=True, inside=(0,))
    crown(v, 5, 7, t, M)
    v.tri(1, top, P)
    v.tri(11, top, P)
    t = hut(v, 2, G, M, inside=(0,))
    v.cube(2, t, M)
    t = hut(v, 10, G, H, inside=(2,))
    v.cube(10, t, H)
    v.tank(6, G)
    cage(v, 15, G, M, kind=1)
    stack(v, 18, G, [M, M])
    v.deco(-6, 3)
    return v


@level
def l91():  # bunkers along the mesa, a wooden floor over each
    v = L([0, 1, 2, 5], MESETA)
    for i, x in enumerate((10.5, 15, 19.5)):
        top = bunker(v, x, MT, kind=(0, 2, 0)[i])
        hut(v, x, top, (M, H, M)[i], inside=() if i != 1 else (0,), point=M)
    top = hut(v, 0.5, G, M, wide=True, tall=True, inside=(0,))
    crown(v, -0.5, 1.5, top, M)
    v.tank(12.75, MT)
    v.tank(17.25, MT)
    wall(v, 3, G, M, 1, 3)
    v.deco(-6, 4)
    return v


@level
def l92():  # the loophole wall: a slot in fixed stone, the toads behind it
    v = L([1, 3, 0, 2])
    wall(v, 0, G, P, 2, 2, kin=True)
    wall(v, 0, G + 3.04, P, 2, 3, kin=True)
    v.cube(0.5, G + 2.02, H)
    top = hall(v, 4, G, M, 2, inside=((0,), (2,)))
    top = hall(v, 4, top, H, 2, inside=((), (0,)))
    crown(v, 5, 11, top, H, step=3.0)
    v.tank(13.5, G)
    hut(v, 16, G, M, inside=(0,), point=M)
    v.deco(-6, 1)
    return v


@level
def l93():  # the ziggurat: steps of fixed stone, cages on the landings
    v = L([3, 2, 1, 0])
    for i in range(4):
        pillar(v, 2 + i, G, P, i + 1, kin=True)
        pillar(v, 12 - i, G, P, i + 1, kin=True)
    v.enemy(7, G, 1)
    v.enemy(4, G + 3.03, 0)
    v.enemy(10, G + 3.03, 0)
    v.plank(7, G + 4.04, P, kin=True)
    hut(v, 7, G + 4.57, M, tall=True, inside=(2,), point=M)
    v.tank(-1, G)
    hut(v, 16, G, M, inside=(), point=H)
    v.deco(-6, 2)
    return v


@level
def l94():  # the brink: a stone lookout at the mesa's edge, huts of wood and ice behind
    v = L([3, 2, 5, 1], MESETA)
    top = bunker(v, 10.2, MT, kind=2)
    hut(v, 10.2, top, P, tall=True, inside=(0,), point=P)
    top = hut(v, 14.5, MT, M, inside=(0,))
    hut(v, 14.5, top, H, inside=(), point=H)
    top = hut(v, 19, MT, P, wide=True, inside=(0,))
    hut(v, 19, top, M, inside=(3,), point=M)
    top = hut(v, 1.8, G, M, wide=True, inside=())
    stack(v, 1.8, top, [M, H])
    top = hall(v, -4.5, G, M, 1, inside=((0,),))
    hut(v, -2.5, top, H, wide=True, inside=(), point=M)
    v.deco(-6, 0)
    return v


@level
def l95():  # the tower on the bunker: three wooden storeys on a fixed stone base
    v = L([2, 0, 3, 1])
    top = bunker(v, 6, G, kind=0, wide=True)
    top = storeys(v, 6, top, [(M, True, (0,), False), (M, False, (2,), False),
                              (H, False, (), False)], wide=False)
    v.tri(6, top, M)
    tanks(v, 9.6, G, 2)
    top = hut(v, 0, G, M, inside=(0,))
    top = hut(v, 0, top, M, inside=())
    v.cube(0, top, M)
    wall(v, 13, G, M, 2, 1)
    for x in (12.85, 14.15):  # a parted top course: the guard sits in the notch, it cannot roll off
        top = v.cube(x, G + 1.01, M)
    v.enemy(13.5, top, 0)
    v.deco(-6, 4)
    return v


@level
def l96():  # the aqueduct: fixed stone piers, wooden arches, toads on top and below
    v = L([4, 1, 0, 2])
    top = hall(v, -1, G, P, 4, kin=True, deck=M, inside=((), (0,), (), (1,)))
    for x in (1, 9):
        t = hut(v, x, top, M, inside=(0,) if x == 9 else ())
        hut(v, x, t, H, inside=(), point=M)
    v.enemy(5, top, 2)
    hut(v, 5, top, M, inside=(), point=M)
    for x in (1, 9):
        stack(v, x, G, [H, H])
    crenels(v, 13, 15, top, M)
    v.deco(18, 1)
    return v


@level
def l97():  # the ramp's bunker and its camp below: tents of wood at the slope's foot
    v = L([3, 5, 1, 0], RAMPA)
    top = bunker(v, 19, RT, kind=0, wide=True)
    top = hut(v, 19, top, M, wide=True, tall=True, inside=(2,))
    crown(v, 18, 20, top, M)
    cage(v, 3, G, M, kind=1)
    for x in (-3, 0):
        t = hut(v, x, G, M, inside=(0,) if x else ())
        hut(v, x, t, H, inside=(), point=H)
    v.deco(-7, 3)
    return v


@level
def l98():  # the pillbox: a wide fixed bunker with battlements, tanks in its yard
    v = L([2, 4, 1, 5])
    top = hall(v, 3, G, P, 2, tall=False, kin=True, inside=((0,), (3,)))
    crenels(v, 3, 11, top, P, step=8.0, kin=True)
    top = storeys(v, 7, top, [(M, True, (0,), False), (H, False, (), False)], wide=False)
    v.tri(7, top, M)
    tanks(v, -1, G, 2)
    top = hut(v, 14.5, G, H, inside=(0,))
    top = hut(v, 14.5, top, H, inside=())
    v.cube(14.5, top, H)
    wall(v, 17, G, M, 2, 2)
    wall(v, -4, G, M, 2, 2)
    v.deco(-6, 0)
    return v


@level
def l99():  # the depot: a fixed stone shed on the mesa, tanks stored under it, cages on it
    v = L([5, 2, 1, 0], MESETA)
    top = hall(v, 10, MT, P, 2, tall=True, kin=True, inside=((0,), ()))
    tanks(v, 15.4, MT, 2)
    t = hut(v, 12, top, M, wide=True, inside=(0,))
    crown(v, 11, 13, t, M)
    t = cage(v, 16, top, H, kind=2)
    v.tri(16, t, H)
    t = cage(v, 20.6, MT, H, kind=0)
    v.tri(20.6, t, M)
    top = hut(v, 0, G, M, wide=True, tall=True, inside=())
    crown(v, -1, 1, top, M)
    wall(v, 2.5, G, H, 2, 2)
    hut(v, -4, G, H, tall=True, inside=(), point=M)
    v.enemy(2.5, G + 2.02, 0)
    v.deco(-6, 2)
    return v


@level
def l100():  # the trench: fixed walls each side of a ditch of toads, a fort behind
    v = L([4, 2, 1, 3])
    wall(v, 0, G, P, 2, 3, kin=True)
    v.enemy(2.2, G, 0)
    v.enemy(3.3, G, 0)
    wall(v, 4.5, G, P, 2, 3, kin=True)
    v.plank(2.75, G + 3.03, M)
    v.cube(0, G + 3.03, P)
    v.cube(5.5, G + 3.03, P)
    top = storeys(v, 10.5, G, [(M, True, (2,), False), (M, True, (), False)])
    v.tank(10.5, top)
    crown(v, 9, 12, top, M, step=3.0)
    top = hut(v, 15.5, G, H, inside=(0,))
    hut(v, 15.5, top, H, inside=(), point=H)
    v.deco(-6, 4)
    return v


# ---------------------------------------------------------------- bigger strongholds
@level
def l101():  # the stone tower: two bunkers stacked, a wooden lookout, a wing each side
    v = L([5, 2, 1, 0])
    top = bunker(v, 6, G, kind=0, wide=True)
    top = bunker(v, 6, top, kind=2, wide=True)
    top = hut(v, 6, top, M, wide=True, tall=True, inside=(0,))
    crown(v, 5, 7, top, M)
    tanks(v, 1.8, G, 2, step=-1.25)
    hut(v, -2, G, M, inside=(), point=M)
    top = hut(v, 11.5, G, M, tall=True, inside=(1,))
    hut(v, 11.5, top, H, inside=(), point=M)
    stack(v, 15, G, [H, H, H])
    stack(v, 16, G, [H, H])
    v.deco(-7, 0)
    return v


@level
def l102():  # the arch on the mesa: fixed stone over an ice room, a lookout on the keystone
    v = L([3, 2, 1, 5], MESETA)
    wall(v, 10, MT, P, 1, 4, kin=True)
    wall(v, 16, MT, P, 1, 4, kin=True)
    v.plank(11.5, MT + 4.04, P, kin=True)
    v.plank(14.5, MT + 4.04, P, kin=True)
    top = hut(v, 13, MT, H, wide=True, inside=(2,))
    v.cube(13, top, H)
    hut(v, 13, MT + 4.55, M, inside=(0,), point=M)
    v.cube(10, MT + 4.55, P)
    v.cube(16, MT + 4.55, P)
    hut(v, 20.5, MT, M, wide=True, inside=(1,), point=M)
    top = hut(v, 0, G, M, wide=True, inside=(0,))
    hut(v, 0, top, M, inside=(), point=M)
    v.deco(-6, 1)
    return v


@level
def l103():  # three bunkers in a triangle, two below and one on their shoulders
    v = L([1, 5, 2, 4])
    bunker(v, 2, G, kind=0, wide=True)
    bunker(v, 10, G, kind=2, wide=True)
    top = hall(v, 2, G + 2.02 + 0.51, P, 2, tall=False, kin=True, inside=((), ()))
    top = bunker(v, 6, top, kind=0, wide=True)
    hut(v, 6, top, M, inside=(0,), point=P)
    v.plank(6, v.post(6, G, P, kin=True), P, long=False, kin=True)
    v.enemy(4.8, G, 0)
    v.tri(13.5, G, M)
    v.tank(14.8, G)
    top = wall(v, -3, G, M, 2, 3)
    crown(v, -3, -2, top, M, step=1.0)
    top = wall(v, 16.5, G, M, 2, 3)
    v.tri(17, top, M)
    v.deco(-6, 3)
    return v


@level
def l104():  # the cliff: a cage and a tower on the ramp's top, a camp below the drop
    v = L([3, 1, 5, 2], RAMPA)
    cage(v, 17.5, RT, H, kind=3, roof=P)
    top = storeys(v, 20.5, RT, [(M, True, (0,), False), (H, False, (), False)], wide=False)
    v.tri(20.5, top, M)
    top = bunker(v, 0, G, kind=0, wide=True)
    top = hut(v, 0, top, M, wide=True, inside=(0,))
    crown(v, -1, 1, top, M)
    tanks(v, 3.2, G, 2)
    top = hut(v, -4, G, H, inside=())
    hut(v, -4, top, H, inside=(), point=H)
    for x in (13, 14.5):
        pillar(v, x, slope(RAMPA, x), P, 2, kin=True)
    v.tri(17.5, G + 3 + 2.04 + 0.5, P)
    v.deco(-7, 0)
    return v


@level
def l105():  # the enclosure: fixed stone ring round a wooden house of two floors
    v = L([2, 1, 4, 5])
    wall(v, -1, G, P, 2, 4, kin=True)
    wall(v, 11, G, P, 2, 4, kin=True)
    crenels(v, -1, 0, G + 4.04, P, step=1.0)
    crenels(v, 11, 12, G + 4.04, P, step=1.0)
    top = hall(v, 1.5, G, M, 2, inside=((0,), (2,)))
    top = hut(v, 5.5, top, H, wide=True, tall=True, inside=(0,))
    crown(v, 4.5, 6.5, top, H)
    stack(v, 15.5, G, [M, M])
    v.deco(-6, 4)
    return v


@level
def l106():  # the sealed cellar: a stone cell under an ice cage, wooden houses round it
    v = L([5, 3, 1, 2], MESETA)
    top = sealed(v, 14.5, MT, kind=0)
    top = cage(v, 14.5, top, H, kind=1)
    v.tri(14.5, top, H)
    top = hut(v, 19.5, MT, M, wide=True, inside=(0,))
    hut(v, 19.5, top, M, inside=(), point=M)
    hut(v, 10.4, MT, M, inside=(), point=M)
    top = hut(v, 0, G, M, wide=True, tall=True, inside=(0,))
    crown(v, -1, 1, top, M)
    stack(v, 3, G, [M, M])
    pillar(v, 16.7, MT, P, 3)
    v.tank(12.5, MT)  # a powder keg against the cellar's wall
    top = storeys(v, -3.5, G, [(M, True, (), False), (H, False, (), False)], wide=False)
    v.tri(-3.5, top, M)
    v.deco(-6, 0)
    return v


@level
def l107():  # two fixed towers and a wooden lintel full of toads
    v = L([4, 1, 2, 3])
    wall(v, -0.5, G, P, 2, 5, kin=True)
    wall(v, 5, G, P, 2, 5, kin=True)
    v.plank(3, G + 5.05, M)
    v.enemy(2.4, G + 5.56, 0)
    v.enemy(3.6, G + 5.56, 0)
    hut(v, 3, G, M, inside=(2,))
    top = bunker(v, 11, G, kind=0, wide=True)
    top = hut(v, 11, top, M, tall=True, inside=())
    hut(v, 11, top, H, inside=(), point=M)
    v.tank(15, G)
    stack(v, 17, G, [M, H])
    v.deco(-6, 1)
    return v


@level
def l108():  # the stage: a stone deck on fixed legs, tanks in the wings, a bunker at the back
    v = L([1, 2, 5, 3])
    top = hall(v, 1, G, P, 3, tall=False, kin=True, deck=P, inside=((0,), (), (0,)))
    top = hut(v, 7, top, M, wide=True, tall=True, inside=(3,))
    hut(v, 7, top, H, inside=(), point=M)
    for x in (3, 11):
        hut(v, x, G + 2.53, M, inside=(), point=H)
    v.tri(1.5, G + 2.53, M)
    v.tri(12.5, G + 2.53, M)
    v.tank(-1.2, G)
    v.tank(15, G)
    top = bunker(v, 18.5, G, kind=0)
    v.tri(18.5, top, P)
    v.deco(-6, 2)
    return v


@level
def l109():  # the casemates of the mesa: sealed stone cells in a row, a lookout on their roof
    v = L([3, 5, 2, 5], MESETA)
    top = casemate(v, 10, MT, (0, None, 0, None))
    t = storeys(v, 14.5, top, [(M, True, (0,), False)])
    crown(v, 13.5, 15.5, t, M)
    hut(v, 20, top, M, inside=(2,), point=M)
    crenels(v, 10, 11, top, P, step=1.0)
    hut(v, 0, G, H, wide=True, inside=(), point=H)
    stack(v, 3, G, [M, M])
    v.deco(-6, 4)
    return v


@level
def l110():  # the powder shed: a fixed stone roof over tanks and toads, a cage beside it
    v = L([3, 4, 2, 5])
    top = hall(v, -2, G, P, 3, kin=True, inside=((), (0,), (2,)))
    tanks(v, -0.7, G, 2)
    t = hut(v, 0, top, M, wide=True, tall=True, inside=(1,))
    crown(v, -1, 1, t, M)
    t = hut(v, 8, top, H, wide=True, inside=())
    crown(v, 7, 9, t, H)
    v.tri(4, top, P)
    t = cage(v, 14, G, H)
    v.tri(14, t, H)
    wall(v, 17, G, M, 2, 2)
    v.deco(-7, 3)
    return v


@level
def l111():  # the sealed heart of an ice pyramid, wooden huts on its flanks
    v = L([5, 1, 4, 2])
    top = sealed(v, 6, G, kind=0)
    for x in (2.9, 3.9, 8.1, 9.1):
        stack(v, x, G, [H, H])
    pyramid(v, 6, top, H, 4)
    v.tank(13, G)
    top = hut(v, 16, G, M, tall=True, inside=(0,))
    hut(v, 16, top, M, tall=True, inside=(), point=M)
    top = hut(v, -1, G, M, inside=(0,))
    hut(v, -1, top, M, inside=(), point=M)
    v.deco(-6, 0)
    return v


@level
def l112():  # the ramp's fort: fixed stone walls and a loft up top, a camp below
    v = L([3, 2, 4, 1], RAMPA)
    wall(v, 16.3, RT, P, 1, 4, kin=True)
    top = bunker(v, 18.9, RT, kind=2)
    hut(v, 18.9, top, M, tall=True, inside=(0,), point=M)
    wall(v, 21.5, RT, P, 1, 4, kin=True)
    v.cube(16.3, RT + 4.04, M)
    v.cube(21.5, RT + 4.04, M)
    t = cage(v, 2.5, G, H, kind=1)
    v.tri(2.5, t, H)
    top = hut(v, -1.5, G, M, tall=True, inside=(0,))
    hut(v, -1.5, top, H, inside=(), point=M)
    stack(v, 5.5, G, [P, M])
    v.deco(-6, 1)
    return v


@level
def l113():  # the vault: a sealed stone hall, a wooden tower on its roof
    v = L([1, 5, 4, 3])
    top = casemate(v, 2, G, (3, 0), high=2, pitch=5)
    t = storeys(v, 6.5, top, [(M, True, (0,), False), (H, False, (), False)])
    crown(v, 5.5, 7.5, t, M)
    stack(v, 14, G, [M, M, M])
    v.enemy(14, G + 3.03, 0)
    stack(v, 15, G, [M, M])
    v.deco(-6, 2)
    return v


@level
def l114():  # bunkers stepped along the mesa, each with its own floor
    v = L([4, 2, 5, 1], MESETA)
    top = bunker(v, 11, MT, kind=0)
    hut(v, 11, top, M, inside=(), point=P)
    top = bunker(v, 15.5, MT, kind=2, wide=True)
    top = hut(v, 15.5, top, M, wide=True, inside=(0,))
    hut(v, 15.5, top, H, inside=(), point=P)
    t = cage(v, 20.5, MT, M, kind=1)
    v.tri(20.5, t, M)
    top = hut(v, 0, G, M, tall=True, inside=(0,))
    hut(v, 0, top, M, inside=(), point=M)
    wall(v, 2.3, G, H, 1, 3)
    v.deco(-6, 0)
    return v


# ---------------------------------------------------------------- sealed stone
@level
def l115():  # the keep: fixed stone walls, wooden floors, a sealed cellar below
    v = L([5, 4, 2, 1])
    wall(v, 0, G, P, 2, 6, kin=True)
    wall(v, 9, G, P, 2, 6, kin=True)
    top = sealed(v, 5.5, G, kind=0)
    top = hut(v, 5.5, top, M, tall=True, inside=(2,), dx=1.06)
    hut(v, 5.5, top, M, inside=(0,), point=M)
    crenels(v, 0, 1, G + 6.06, P, step=1.0)
    crenels(v, 9, 10, G + 6.06, P, step=1.0)
    hut(v, 14.5, G, M, inside=(), point=M)
    v.deco(-6, 3)
    return v


@level
def l116():  # twin bunkers on the ramp, a tank fuse and a wooden camp below
    v = L([5, 3, 2, 4], RAMPA)
    for x, k in ((17.3, 0), (20.7, 2)):
        top = bunker(v, x, RT, kind=k)
        hut(v, x, top, M, tall=True, inside=(0,) if k else (), point=P)
    tanks(v, 0.5, G, 3)
    v.enemy(4.7, G, 1)
    top = hut(v, -3, G, M, wide=True, inside=(0,))
    top = hut(v, -3, top, H, wide=True, inside=())
    crown(v, -4, -2, top, M)
    wall(v, 6.5, G, P, 2, 2, kin=True)
    crenels(v, 6.5, 7.5, G + 2.02, M, step=1.0)
    v.deco(-7, 2)
    return v


@level
def l117():  # the gatehouse on the mesa: a sealed guardroom between two towers
    v = L([2, 5, 3, 1], MESETA)
    wall(v, 9.5, MT, P, 2, 2, kin=True)
    wall(v, 17, MT, P, 2, 2, kin=True)
    crenels(v, 9.5, 10.5, MT + 2.02, P, step=1.0)
    v.cube(18, MT + 2.02, P)
    top = sealed(v, 14, MT, kind=0)
    v.tri(14, top, H)
    v.enemy(17, MT + 2.02, 0)
    t = hut(v, 21.5, MT, M, tall=True, inside=())
    hut(v, 21.5, t, M, inside=(), point=M)
    top = hall(v, -4.5, G, M, 2, tall=False, inside=((0,), ()))
    top = hut(v, -2.5, top, M, wide=True, inside=())
    crown(v, -3.5, -1.5, top, M)
    v.deco(-6, 1)
    return v


@level
def l118():  # stone teeth: fixed posts with toads between, a two-storey fort at the end
    v = L([1, 3, 4, 5])
    for i, x in enumerate((-1, 2.5, 6)):
        t = v.post(x, G, P, tall=True, kin=True)
        t = v.cube(x, t, P, kin=True)
        v.tri(x, t, P)
        v.enemy(x + 1.6, G, (0, 2, 1)[i])
    top = hall(v, 9.5, G, M, 2, inside=((0,), ()))
    top = hall(v, 9.5, top, H, 2, inside=((), (0,)))
    crown(v, 10.5, 16.5, top, M, step=3.0)
    for x in (10.3, 16.7):
        stack(v, x, G, [M, M])
    v.tank(19.5, G)
    stack(v, 20.8, G, [M, M])
    v.deco(-6, 4)
    return v


@level
def l119():  # a sealed cell high on a stone column, wooden houses round its foot
    v = L([3, 5, 2, 4])
    top = column(v, 3, G, [P, P], 2, kind=None)
    top = sealed(v, 3, top, kind=0)
    v.tri(3, top, P)
    top = hut(v, 9, G, M, wide=True, inside=(0, 2))
    top = hut(v, 9, top, M, wide=True, tall=True, inside=())
    crown(v, 8, 10, top, M)
    v.tank(-1.5, G)
    top = hut(v, 14, G, H, inside=(0,))
    hut(v, 14, top, H, inside=(), point=H)
    wall(v, 16.5, G, M, 2, 2)
    v.deco(-6, 0)
    return v


@level
def l120():  # the quarry: stone cubes, loose and fixed, a king in the pit, a sealed shed
    v = L([1, 2, 5, 4], MESETA)
    wall(v, 10, MT, P, 1, 4, kin=True)
    wall(v, 11.01, MT, P, 1, 4)
    v.enemy(13, MT, 3)
    wall(v, 14.99, MT, P, 1, 4)
    wall(v, 16, MT, P, 1, 4, kin=True)
    v.plank(13, MT + 4.04, P, kin=True)
    v.enemy(13, MT + 4.55, 0)
    pillar(v, 10, MT + 4.04, P, 1)
    pillar(v, 16, MT + 4.04, P, 1)
    top = sealed(v, 20.5, MT, kind=0)
    hut(v, 20.5, top, M, tall=True, inside=(), point=P)
    top = hut(v, 0, G, M, wide=True, tall=True, inside=())
    crown(v, -1, 1, top, M)
    for x in (-3.5, 3):
        stack(v, x, G, [M, M, M])
    v.deco(-6, 3)
    return v


@level
def l121():  # the curtain wall: sealed towers at its ends, a walk of ice and wood between
    v = L([3, 2, 5, 4])
    for x, k, h in ((0, 0, 1), (12, 2, 2)):
        top = sealed(v, x, G, kind=k, high=h)
        top = pillar(v, x, top, P, 2, kin=True)
        v.tri(x, top, P)
    top = hall(v, 2, G, H, 2, inside=((0,), ()))
    top = hall(v, 2, top, M, 2, tall=False, inside=((), ()))
    top = hut(v, 6, top, M, wide=True, inside=(0,))
    crown(v, 5, 7, top, M)
    top = wall(v, 15, G, M, 2, 4)
    crown(v, 15, 16, top, M, step=1.0)
    top = wall(v, -3.5, G, P, 2, 3, kin=True)
    crenels(v, -3.5, -2.5, top, P, step=1.0)
    v.tank(8, G)
    v.deco(-6, 1)
    return v


@level
def l122():  # the ramp's lip: a bunker out on the edge, a loft on it, the camp below
    v = L([2, 5, 1, 4], RAMPA)
    top = bunker(v, 19, RT, kind=3, wide=True)
    top = hut(v, 19, top, M, wide=True, tall=True, inside=(0,))
    crown(v, 18, 20, top, M)
    for x in (16.4, 21.6):
        top = wall(v, x, RT, P, 1, 1, kin=True)
        v.tri(x, top, P)
    pillar(v, 14, slope(RAMPA, 14), P, 2, kin=True)
    tanks(v, 1, G, 2)
    v.enemy(3.6, G, 2)
    top = hall(v, -4.5, G, M, 1, inside=((0,),))
    top = hut(v, -2.5, top, M, wide=True, inside=())
    crown(v, -3.5, -1.5, top, M)
    stack(v, 5.3, G, [P, P, M])
    v.deco(-6, 0)
    return v


@level
def l123():  # the armoury: a fixed hall of tanks, a cage on its roof, sealed guards beyond
    v = L([5, 1, 3, 2])
    top = hall(v, -1, G, P, 2, kin=True)
    tanks(v, 0.4, G, 2)
    t = cage(v, 1, top, H, kind=2)
    v.tri(1, t, H)
    t = hut(v, 5, top, M, wide=True, tall=True, inside=(0,))
    crown(v, 4, 6, t, M)
    top = casemate(v, 11, G, (0, 0, 0))
    for x in (12.5, 17.5):
        hut(v, x, top, M, tall=True, inside=(), point=P)
    top = wall(v, -3.5, G, P, 1, 3, kin=True)
    v.tri(-3.5, top, P)
    v.deco(-6, 4)
    return v


@level
def l124():  # the mesa citadel: a sealed hall, a wooden keep on it, walls at the brink
    v = L([4, 5, 1, 3], MESETA)
    top = casemate(v, 12, MT, (0, 2), pitch=4)
    t = hut(v, 16, top, M, wide=True, tall=True, inside=(0,))
    crown(v, 15, 17, t, M)
    # Open on the slingshot's side: a blast that lands before the hall reaches the cell.
    wall(v, 22, MT, P, 1, 3, kin=True)
    v.tri(22, MT + 3.03, P)
    for x in (12, 13, 19, 20):
        v.cube(x, top, P)
    stack(v, 3, G, [M, M, M])
    top = hut(v, 0, G, M, wide=True, inside=(0,))
    hut(v, 0, top, H, inside=(), point=H)
    v.deco(-6, 2)
    return v


@level
def l125():  # the maze: fixed walls at three heights, toads in the passages
    v = L([1, 3, 5, 4])
    for x, h in ((-1, 3), (2, 2), (5, 6), (10, 8)):
        top = wall(v, x, G, P, 1, h, kin=True)
        v.tri(x, top, M)
    v.enemy(0.5, G, 0)
    v.enemy(3.5, G, 2)
    top = sealed(v, 7.5, G, kind=0)
    hut(v, 7.5, top, M, inside=(0,), point=M)
    v.tank(12.2, G)
    top = hut(v, 15, G, M, wide=True, inside=())
    top = hut(v, 15, top, M, wide=True, inside=())
    crown(v, 14, 16, top, M)
    top = wall(v, -3, G, P, 1, 5, kin=True)
    v.tri(-3, top, M)
    stack(v, 17.6, G, [M, M])
    v.deco(-6, 0)
    return v


@level
def l126():  # the citadel: a sealed keep of two floors, walls and a cage round it
    v = L([2, 5, 3, 4])
    top = wall(v, -2, G, P, 2, 4, kin=True)
    crenels(v, -2, -1, top, P, step=1.0)
    v.enemy(-1.5, top + 1.01, 0)
    # The upper floor walled in ice: a bomb there opens it, the stone cellar needs another.
    top = sealed(v, 5, G, kind=2, high=1)
    top = sealed(v, 5, top, kind=0, mat=H)
    hut(v, 5, top, M, tall=True, inside=(), point=P)
    t = cage(v, 10, G, H, kind=1, roof=P)
    v.tri(10, t, H)
    for x in (2.9, 7.1):
        stack(v, x, G, [H, H, H])
    hut(v, -4.5, G, M, tall=True, inside=(), point=M)
    pillar(v, 16.5, G, P, 3)
    top = wall(v, 13, G, P, 2, 4, kin=True)
    crenels(v, 13, 14, top, P, step=1.0)
    v.deco(-6, 4)
    return v


# Levels about sealed stone: won only with the bomb or the blast.
SEALED = {"l106", "l109", "l111", "l113", "l115", "l117", "l119", "l121", "l123", "l124",
          "l125", "l126"}
# Enemies kept, from the level bot's random player: the difficulty along the map.
KEEP = {'l85': 3, 'l86': 1, 'l87': 3, 'l88': 1, 'l89': 1, 'l90': 1, 'l91': 2, 'l92': 2, 'l93': 2, 'l94': 2, 'l95': 5, 'l96': 1, 'l97': 3, 'l98': 1, 'l99': 1, 'l100': 1, 'l101': 2, 'l102': 1, 'l103': 2, 'l104': 3, 'l105': 3, 'l106': 1, 'l107': 1, 'l108': 1, 'l109': 1, 'l110': 3, 'l111': 3, 'l112': 2, 'l113': 1, 'l114': 1, 'l115': 3, 'l116': 3, 'l117': 1, 'l118': 3, 'l119': 4, 'l120': 2, 'l121': 1, 'l122': 4, 'l123': 1, 'l124': 1, 'l125': 2, 'l126': 2}

TUNE = {
    "l106": {"birds": [2, 5, 5, 5]},
    "l124": {"birds": [5, 5, 2, 5]},
    "l125": {"birds": [5, 5, 3, 1]},
    "l123": {"birds": [5, 5, 5, 5]},
    "l121": {"birds": [5, 2, 5, 2]},
}

if __name__ == "__main__":
    kit.check(LEVELS)


# Play order, easiest first, from the level bot's random player.
ORDER = [
    "l107", "l98", "l90", "l95", "l119", "l105", "l108", "l87",
    "l121", "l109", "l113", "l85", "l96", "l89", "l92", "l102",
    "l101", "l110", "l100", "l91", "l97", "l93", "l116", "l112",
    "l114", "l122", "l104", "l94", "l86", "l106", "l99", "l111",
    "l126", "l88", "l115", "l125", "l103", "l124", "l118", "l123",
    "l117", "l120",
]
