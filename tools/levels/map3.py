"""Map 3, levels 85-126: fixed stone bunkers on the mesa and the ramp.

A bunker is stone held in place: no hit moves it, only a hit hard enough breaks a piece, and
an explosion does not care. Its enemies fall to a tank set off beside it, to the black bird's
bombs and blast, or to a shot that smashes the stone head-on. The bunkers stand on the mesa
and on the ramp's top, with the cages and tank rows of map 2 around them.
"""
from kit import (G, H, M, MESETA, P, RAMPA, Level, battlements, bridge, bunker, cage, column,
                 hut, pyramid, stack, tanks, tower, vault)

GROUND = 3
LEVELS = []
MT = MESETA[3]  # the mesa's top
RT = RAMPA[3]  # the ramp's top


def level(fn):
    LEVELS.append(fn)
    return fn


def L(birds, terrain=None):
    return Level(birds, GROUND, terrain)


def wall(v, x, b, n, mat=P, kin=True):
    """Cubes one on another, fixed in place by default."""
    for _ in range(n):
        b = v.cube(x, b, mat, kin=kin)
    return b


# ---------------------------------------------------------------- the bunker, one by one
@level
def l85():  # one bunker, a tank at its door
    v = L([0, 2, 1, 0])
    bunker(v, 13, G, kind=0)
    v.tank(14.7, G)
    top = hut(v, 19.5, G, M, inside=(0,))
    v.tri(19.5, top, M)
    v.deco(5, 1)
    return v


@level
def l86():  # up on the mesa: a bunker and a wooden hut
    v = L([1, 0, 2, 0], MESETA)
    bunker(v, 12, MT, kind=2)
    v.tank(14.5, MT)
    hut(v, 18.5, MT, M, wide=True, inside=(0, 0))
    v.deco(27, 0)
    return v


@level
def l87():  # a fixed wall: lob over it
    v = L([0, 1, 0, 2])
    wall(v, 11, G, 3)
    top = hut(v, 15, G, M, inside=(0,))
    v.enemy(15, top, 0)
    v.tank(18.5, G)
    v.deco(5, 4)
    return v


@level
def l88():  # two bunkers with a tank between them
    v = L([2, 0, 2, 1])
    bunker(v, 11, G, kind=0)
    v.tank(13.7, G)
    bunker(v, 16.4, G, kind=2)
    v.cube(19, G, H)
    v.deco(5, 2)
    return v


@level
def l89():  # a bunker on the ramp's top, a cage at its foot
    v = L([1, 2, 0, 5], RAMPA)
    bunker(v, 18, RT, kind=3, wide=True)
    cage(v, 3.5, G, H)
    v.tank(20.8, RT)
    v.deco(4, 0)
    return v


@level
def l90():  # a fixed stone roof shelters a wooden fort
    v = L([3, 1, 2, 0])
    top = v.post(12.2, G, P, tall=True, kin=True)
    v.post(15.8, G, P, tall=True, kin=True)
    top = v.plank(14, top, P, kin=True)
    hut(v, 14, G, M, inside=(0,))
    v.enemy(14, top, 1)
    v.tank(19, G)
    v.deco(5, 3)
    return v


@level
def l91():  # a row of bunkers along the mesa
    v = L([2, 1, 5, 0], MESETA)
    bunker(v, 11, MT, kind=0)
    bunker(v, 15, MT, kind=0)
    v.tank(13, MT)
    top = hut(v, 19.5, MT, H, inside=(1,))
    v.tri(19.5, top, H)
    v.deco(27, 4)
    return v


@level
def l92():  # a stone gun-port: a slot in a fixed wall
    v = L([1, 3, 0, 2])
    wall(v, 12, G, 2)
    top = wall(v, 12, G + 3.04, 1)
    v.enemy(16, G, 0)
    v.enemy(19.5, G, 2)
    v.tank(17.8, G)
    v.cube(12, G + 2.02, H)
    v.deco(5, 1)
    return v


@level
def l93():  # stairs of fixed stone up to a cage
    v = L([3, 2, 1, 0])
    for i in range(3):
        wall(v, 10 + i, G, i + 1)
    cage(v, 16, G, H, kind=1)
    v.enemy(12, G + 3.03, 0)
    v.tank(19.2, G)
    v.deco(5, 2)
    return v


@level
def l94():  # the mesa's edge: a bunker at the brink, huts behind
    v = L([5, 1, 2, 3], MESETA)
    bunker(v, 10.2, MT, kind=2)
    hut(v, 14.5, MT, M, inside=(0,))
    top = hut(v, 19, MT, P, wide=True, inside=(0,))
    v.enemy(19, top, 3)
    v.deco(27, 0)
    return v


@level
def l95():  # a bunker under a wooden tower
    v = L([2, 0, 3, 1])
    top = bunker(v, 14, G, kind=0)
    top = hut(v, 14, top, M, inside=(0,))
    v.tri(14, top, M)
    tanks(v, 17, G, 2)
    v.deco(6, 4)
    return v


@level
def l96():  # two fixed posts hold a wooden bridge
    v = L([1, 2, 4, 0])
    top = v.post(10, G, P, tall=True, kin=True)
    v.post(17.6, G, P, tall=True, kin=True)
    v.post(13.8, G, M, tall=True)
    v.plank(11.75, top, M)
    v.plank(15.85, top, M)
    v.enemy(11.75, top + 0.51, 0)
    v.enemy(15.85, top + 0.51, 2)
    v.enemy(13.8, G, 1)
    v.deco(21, 1)
    return v


@level
def l97():  # a bunker on the ramp and a cage on the slope's foot
    v = L([3, 5, 1, 0], RAMPA)
    bunker(v, 17.5, RT, kind=0)
    v.tank(20.2, RT)
    cage(v, 3.5, G, M, kind=1)
    v.deco(4, 3)
    return v


@level
def l98():  # the pillbox: a bunker with stone cubes on its roof
    v = L([2, 4, 1, 5])
    top = bunker(v, 13, G, kind=3, wide=True)
    v.cube(12, top, P, kin=True)
    v.cube(14, top, P, kin=True)
    tanks(v, 16.5, G, 2)
    hut(v, 21, G, H, inside=(0,))
    v.deco(5, 0)
    return v


@level
def l99():  # a fixed shelf on the mesa with tanks on it
    v = L([1, 5, 2, 0], MESETA)
    top = hut(v, 13, MT, P, wide=True, inside=(0,), kin=True)
    v.tank(12.4, top)
    v.tank(13.6, top)
    cage(v, 19, MT, H, kind=2)
    v.deco(27, 2)
    return v


@level
def l100():  # the trench: a fixed wall each side of a ditch of toads
    v = L([4, 2, 1, 3])
    wall(v, 10.5, G, 2)
    v.enemy(12, G, 0)
    v.enemy(13.3, G, 0)
    wall(v, 14.8, G, 2)
    top = hut(v, 19, G, M, wide=True, inside=(2,))
    v.tank(19, top)
    v.deco(5, 4)
    return v


# ---------------------------------------------------------------- bunkers with company
@level
def l101():  # stone tower of two bunkers
    v = L([5, 2, 1, 0])
    top = bunker(v, 14, G, kind=0)
    bunker(v, 14, top, kind=2)
    tanks(v, 10.2, G, 2, step=-1.25)
    v.tank(17, G)
    v.enemy(19, G, 1)
    v.deco(22, 0)
    return v


@level
def l102():  # a stone arch on the mesa, ice inside
    v = L([2, 3, 5, 1], MESETA)
    wall(v, 10.5, MT, 3)
    wall(v, 14.7, MT, 3)
    v.plank(12.6, MT + 3.04, P, kin=True)
    hut(v, 12.6, MT, M, inside=(2,))
    v.enemy(12.6, MT + 3.55, 0)
    v.enemy(19, MT, 1)
    v.deco(27, 1)
    return v


@level
def l103():  # three bunkers in a triangle
    v = L([1, 5, 2, 4])
    bunker(v, 11, G, kind=0)
    bunker(v, 17, G, kind=2)
    top = hut(v, 14, G, M, wide=True, inside=(), tall=True)
    bunker(v, 14, top, kind=0)
    v.deco(21, 3)
    return v


@level
def l104():  # the ramp's cliff: a cage on the top, tanks below the drop
    v = L([3, 1, 5, 2], RAMPA)
    cage(v, 18, RT, H, kind=3, roof=P)
    bunker(v, 3, G, kind=0)
    v.tank(21, RT)
    v.deco(4, 0)
    return v


@level
def l105():  # fixed stone ring round a wooden hut
    v = L([2, 1, 4, 5])
    wall(v, 9.5, G, 3)
    wall(v, 18.5, G, 3)
    top = hut(v, 14, G, M, wide=True, inside=(0, 2))
    top = hut(v, 14, top, H, wide=True, inside=(0,))
    v.tri(13, top, H)
    v.tri(15, top, H)
    v.deco(21, 4)
    return v


@level
def l106():  # a bunker with an ice cage for a top floor
    v = L([5, 3, 1, 2], MESETA)
    top = bunker(v, 13, MT, kind=0, wide=True)
    cage(v, 13, top, H, kind=1)
    v.tank(17, MT)
    v.enemy(19.5, MT, 0)
    v.deco(27, 0)
    return v


@level
def l107():  # two fixed towers, a wooden lintel full of toads
    v = L([4, 1, 2, 3])
    wall(v, 11, G, 3)
    wall(v, 14.6, G, 3)
    v.plank(12.8, G + 3.04, M)
    v.enemy(12.3, G + 3.55, 0)
    v.enemy(13.4, G + 3.55, 0)
    bunker(v, 18.5, G, kind=2)
    v.deco(6, 1)
    return v


@level
def l108():  # a stone stage with tanks in the wings
    v = L([1, 2, 5, 3])
    top = bridge(v, 10.5, G, P, 1, tall=False)
    v.enemy(12.5, top, 3)
    v.tank(9, G)
    v.tank(16, G)
    bunker(v, 19.5, G, kind=0)
    v.deco(5, 2)
    return v


@level
def l109():  # bunkers on both ends of the mesa, a column between
    v = L([2, 5, 3, 1], MESETA)
    bunker(v, 10.5, MT, kind=2)
    column(v, 15, MT, [M], 1, kind=0)
    bunker(v, 19.5, MT, kind=0)
    v.deco(27, 4)
    return v


@level
def l110():  # a fixed stone roof over a row of tanks and toads
    v = L([3, 4, 2, 5])
    top = hut(v, 14, G, P, wide=True, tall=True, inside=(), kin=True)
    v.tank(13.3, G)
    v.enemy(14.6, G, 0)
    v.cube(13.5, top, M)
    v.enemy(14.8, top, 1)
    cage(v, 19.5, G, H)
    v.deco(6, 3)
    return v


@level
def l111():  # a bunker buried in an ice pyramid
    v = L([5, 1, 4, 2])
    bunker(v, 14, G, kind=0)
    for x in (11.9, 16.1):
        stack(v, x, G, [H, H])
    v.plank(14, G + 2.52, H)
    pyramid(v, 14, G + 3.03, H, 2)
    tanks(v, 19, G, 2)
    v.deco(6, 0)
    return v


@level
def l112():  # the ramp's fort: fixed stone, wood and a cage
    v = L([2, 3, 1, 4], RAMPA)
    bunker(v, 17, RT, kind=2)
    top = hut(v, 20.2, RT, M, inside=(0,))
    v.tri(20.2, top, M)
    cage(v, 2.5, G, H, kind=1)
    v.deco(0, 1)
    return v


@level
def l113():  # the vault: a fixed stone hall with treasure of tanks
    v = L([1, 5, 4, 3])
    top = hut(v, 14, G, P, tall=True, wide=True, inside=(), kin=True)
    tanks(v, 13.4, G, 2)
    v.enemy(14, top, 3)
    stack(v, 18, G, [M, M, M])
    v.enemy(18, G + 3.03, 0)
    v.deco(6, 2)
    return v


@level
def l114():  # bunkers stepped up the mesa's flank
    v = L([4, 2, 5, 1], MESETA)
    bunker(v, 11.75, MT, kind=0)
    top = bunker(v, 15.75, MT, kind=2)
    v.tri(15.75, top, P)
    cage(v, 20.45, MT, M, kind=1)
    v.deco(27, 0)
    return v


# ---------------------------------------------------------------- strongholds
@level
def l115():  # a stone keep: fixed walls, wooden floors
    v = L([5, 4, 2, 1])
    wall(v, 11.2, G, 5)
    wall(v, 16.8, G, 5)
    top = hut(v, 14, G, M, wide=True, inside=(0, 2))
    top = hut(v, 14, top, M, inside=(0,))
    v.tri(14, top, M)
    v.deco(21, 3)
    return v


@level
def l116():  # twin bunkers on the ramp with a tank fuse
    v = L([3, 5, 2, 4], RAMPA)
    bunker(v, 17.3, RT, kind=0)
    bunker(v, 20.7, RT, kind=2)
    tanks(v, 1.5, G, 2)
    v.enemy(4.5, G, 1)
    v.deco(4, 2)
    return v


@level
def l117():  # the gatehouse on the mesa
    v = L([2, 1, 5, 3], MESETA)
    wall(v, 11.45, MT, 4)
    wall(v, 16.55, MT, 4)
    top = cage(v, 14, MT, H, kind=0, roof=M)
    v.enemy(14, top, 2)
    v.enemy(16.55, MT + 4.04, 0)
    v.tank(19.5, MT)
    v.deco(27, 1)
    return v


@level
def l118():  # stone teeth: three fixed posts with toads behind
    v = L([1, 4, 3, 5])
    for x in (10, 13.5, 17):
        v.post(x, G, P, tall=True, kin=True)
        v.enemy(x + 1.4, G, (0, 2, 1)[int(x) % 3])
    v.tank(20.5, G)
    v.deco(5, 4)
    return v


@level
def l119():  # a bunker atop a tall stone column
    v = L([5, 3, 4, 2])
    top = column(v, 13, G, [P, P], 2, kind=None)
    bunker(v, 13, top, kind=0)
    hut(v, 18, G, M, wide=True, inside=(0, 2))
    v.tank(9.6, G)
    v.deco(5, 0)
    return v


@level
def l120():  # the quarry: stone cubes loose and fixed, a king in the pit
    v = L([4, 1, 5, 2], MESETA)
    wall(v, 11, MT, 2)
    stack(v, 12.01, MT, [P, P])
    v.enemy(14, MT, 3)
    stack(v, 15.99, MT, [P, P])
    wall(v, 17, MT, 2)
    bunker(v, 20.5, MT, kind=0)
    v.deco(27, 3)
    return v


@level
def l121():  # a fortress wall with bunkers for towers
    v = L([3, 2, 5, 4])
    bunker(v, 10, G, kind=0)
    top = bridge(v, 12, G, M, 1, tall=False)
    v.enemy(14, top, 0)
    bunker(v, 18.4, G, kind=2)
    v.tank(14, G)
    v.deco(22, 1)
    return v


@level
def l122():  # ramp and fixed ledge: a bunker out on the ramp's lip
    v = L([2, 5, 4, 1], RAMPA)
    top = bunker(v, 18, RT, kind=3, wide=True)
    hut(v, 18, top, M, inside=(0,))
    tanks(v, 1, G, 2)
    v.enemy(3.6, G, 2)
    v.deco(4, 0)
    return v


@level
def l123():  # the armoury: a fixed hall full of tanks, cages on top
    v = L([5, 1, 3, 2])
    top = hut(v, 14, G, P, wide=True, tall=True, inside=(), kin=True)
    tanks(v, 13.4, G, 2)
    cage(v, 14, top, H, kind=2)
    bunker(v, 19.5, G, kind=0)
    v.deco(6, 4)
    return v


@level
def l124():  # a mesa citadel of stone and wood
    v = L([4, 5, 1, 3], MESETA)
    top = bunker(v, 14, MT, kind=0, wide=True)
    top = hut(v, 14, top, M, wide=True, inside=(2,))
    v.tri(14, top, M)
    wall(v, 10.5, MT, 2)
    wall(v, 17.5, MT, 2)
    v.enemy(10.5, MT + 2.02, 0)
    v.deco(27, 2)
    return v


@level
def l125():  # stone maze: fixed walls at three heights
    v = L([1, 3, 5, 4])
    wall(v, 10, G, 3)
    v.enemy(11.5, G, 0)
    wall(v, 13, G, 2)
    v.enemy(14.5, G, 2)
    wall(v, 16, G, 4)
    v.enemy(17.5, G, 1)
    v.tank(19.5, G)
    v.deco(22, 0)
    return v


@level
def l126():  # the stone citadel
    v = L([5, 4, 3, 2])
    wall(v, 9.5, G, 3)
    v.enemy(9.5, G + 3.03, 0)
    top = bunker(v, 14, G, kind=2, wide=True)
    top = bunker(v, 14, top, kind=3)
    v.tri(14, top, P)
    tanks(v, 11.4, G, 1)
    cage(v, 19, G, H, kind=1, roof=P)
    v.deco(22.5, 4)
    return v


# Difficulty tuning from the level bot: where no random player got into the bunkers, their
# roofs are loose; stone where a level fell too easily.
TUNE = {
    "l86": {"loose": True, "birds": [5, 2, 5, 0]},
    "l88": {"loose": True, "birds": [5, 2, 5, 2]},
    "l91": {"unfix": True, "birds": [2, 5, 2, 5], "swap": {H: M}},
    "l101": {"loose": True, "birds": [5, 2, 1, 5]},
    "l102": {"loose": True},
    "l103": {"loose": True, "birds": [5, 2, 5, 4]},
    "l107": {"loose": True, "swap": {M: H}},
    "l109": {"loose": True},
    "l114": {"unfix": True, "birds": [5, 5, 2, 2]},
    "l116": {"loose": True},
    "l120": {"loose": True, "swap": {P: M}},
    "l89": {"loose": True},
    "l96": {"swap": {M: P}, "birds": [0, 1, 0, 0]},
    "l119": {"swap": {M: P}},
    "l111": {"tanks": 1},
}


# Play order, easiest first, from the level bot's random player.
ORDER = [
    "l119", "l96", "l111", "l87", "l97", "l102", "l115", "l92",
    "l95", "l104", "l105", "l100", "l90", "l107", "l122", "l124",
    "l120", "l89", "l126", "l113", "l108", "l110", "l118", "l93",
    "l112", "l88", "l94", "l99", "l116", "l123", "l98", "l91",
    "l121", "l85", "l106", "l125", "l117", "l86", "l103", "l101",
    "l109", "l114",
]
