"""Map 2, levels 43-84: ice cages and chained tanks.

Enemies sit boxed in cages of ice cubes; rows of tanks set each other off, so one good hit on
the first tank of a row can open a cage far from where the bird lands. Later levels put the
cages on wooden and stone frames and hide the tank rows under bridges and roofs.
"""
from kit import (G, H, M, P, Level, battlements, bridge, cage, column, hut, pyramid, stack,
                 tanks, tower, vault)

GROUND = 2
LEVELS = []


def level(fn):
    LEVELS.append(fn)
    return fn


def L(birds, terrain=None):
    return Level(birds, GROUND, terrain)


# ---------------------------------------------------------------- cages and tanks, one by one
@level
def l43():  # one ice cage, a tank beside it
    v = L([0, 1, 0, 2])
    cage(v, 12, G, H)
    v.tank(14.6, G)
    top = hut(v, 18, G, M, inside=(0,))
    v.tri(18, top, M)
    v.deco(4, 4)
    v.deco(23, 0)
    return v


@level
def l44():  # two cages on either side of a tank pair
    v = L([1, 0, 2, 0])
    cage(v, 10, G, H)
    tanks(v, 13.4, G, 2)
    cage(v, 18, G, H, kind=1)
    v.deco(22.5, 1)
    return v


@level
def l45():  # a cage up on a wooden hut
    v = L([0, 3, 1, 0])
    top = hut(v, 14, G, M, wide=True, inside=(0,))
    cage(v, 14, top, H)
    v.tank(9.5, G)
    v.enemy(19, G, 0)
    v.deco(4, 0)
    return v


@level
def l46():  # a fuse of three tanks burns to a cage
    v = L([2, 0, 1, 0])
    tanks(v, 8, G, 3)
    cage(v, 13.6, G, H, kind=1)
    top = hut(v, 19, G, M, inside=(2,))
    v.cube(19, top, H)
    v.deco(23, 4)
    return v


@level
def l47():  # an ice pyramid crowned with a cage
    v = L([3, 1, 0, 2])
    top = pyramid(v, 15, G, H, 3, flat=True)
    cage(v, 15, top, H, roof=M)
    v.tank(10.6, G)
    v.enemy(19.5, G, 0)
    v.deco(6, 3)
    return v


@level
def l48():  # tanks under a wooden bridge, toads on its deck
    v = L([1, 2, 0, 1])
    tanks(v, 10.4, G, 2)
    tanks(v, 14.5, G, 2)
    bridge(v, 9, G, M, 2, riders=((0, 0), (1, 2)))
    cage(v, 21, G, H)
    v.deco(5, 2)
    return v


@level
def l49():  # two cages stacked
    v = L([0, 3, 2, 1])
    top = cage(v, 16, G, H, kind=1)
    cage(v, 16, top, H)
    v.tank(12.6, G)
    v.tank(19.6, G)
    v.cube(21, G, M)
    v.deco(6, 0)
    return v


@level
def l50():  # a tank shut in the cage with the toad
    v = L([1, 4, 0, 2])
    for x in (11, 17):
        v.cube(x - 1.6, G, H)
        v.cube(x - 1.6, G + 1.01, H)
        v.cube(x + 1.6, G, H)
        top = v.cube(x + 1.6, G + 1.01, H)
        v.enemy(x - 0.55, G, 0)
        v.tank(x + 0.6, G)
        v.plank(x, top, M)
    v.deco(21.5, 4)
    return v


@level
def l51():  # wooden tower with an ice cage for its top floor
    v = L([3, 0, 1, 3])
    top = tower(v, 13, G, [(M, True, (0, 0)), (M, False, ())])
    cage(v, 13, top, H, kind=3)
    tanks(v, 17.5, G, 2)
    v.enemy(20.5, G, 2)
    v.deco(5, 1)
    return v


@level
def l52():  # a row of small cages like market stalls
    v = L([4, 1, 0, 4])
    for i, k in enumerate((0, 2, 0)):
        cage(v, 8 + 4.4 * i, G, H, kind=k, roof=M if i == 1 else H)
    v.tank(21, G)
    v.deco(4, 0)
    return v


@level
def l53():  # battlements of ice over a hall of wood
    v = L([2, 1, 3, 0])
    top = vault(v, 14, G, M, kinds=(0, 1))
    battlements(v, 14, top, H, n=2, step=2.4)
    tanks(v, 9, G, 2, step=-1.25)
    cage(v, 20, G, H)
    v.deco(4, 3)
    return v


@level
def l54():  # a tall ice column with a toad on top, tanks at its foot
    v = L([1, 0, 2, 3])
    column(v, 12, G, H, 2, kind=0)
    tanks(v, 14.6, G, 3)
    cage(v, 20, G, M, kind=1)
    v.deco(7, 4)
    return v


@level
def l55():  # two halls joined by a bridge of ice, tanks under it
    v = L([3, 2, 1, 0])
    hut(v, 9, G, M, wide=True, inside=(0,))
    tanks(v, 12.4, G, 2, step=1.2)
    bridge(v, 11, G, H, 1, riders=((0, 1),))
    hut(v, 18, G, M, wide=True, inside=(2,))
    v.deco(22, 1)
    return v


@level
def l56():  # a stepped pyramid of wood and ice, a caged king at the foot
    v = L([2, 4, 0, 1])
    top = pyramid(v, 12, G, M, 4, mats=[M, H, M, H])
    v.enemy(12, top, 0)
    cage(v, 18.5, G, H, kind=3, roof=P)
    v.tank(15.9, G)
    v.deco(5, 0)
    return v


# ---------------------------------------------------------------- stone joins in
@level
def l57():  # stone cage: only the tank beside it opens it
    v = L([1, 2, 0, 5])
    cage(v, 13, G, P)
    tanks(v, 15.6, G, 2)
    top = hut(v, 20, G, H, inside=(0,))
    v.tri(20, top, H)
    v.deco(6, 2)
    return v


@level
def l58():  # a gatehouse: stone towers with an ice gate between
    v = L([3, 1, 5, 0])
    stack(v, 10, G, [P, P, P])
    stack(v, 16, G, [P, P, P])
    top = cage(v, 13, G, H, kind=1)
    v.tri(13, top, P)
    v.enemy(10, G + 3.03, 0)
    v.enemy(16, G + 3.03, 2)
    v.tank(19.5, G)
    v.deco(22, 4)
    return v


@level
def l59():  # tanks stacked in an ice rack beside a stone bridge
    v = L([2, 0, 1, 4])
    top = hut(v, 12, G, H, wide=True, inside=())
    v.tank(11.3, G)
    v.tank(12.7, G)
    v.tank(12, top)
    # A stone bridge past the rack: the king under it, a helmet riding its deck.
    v.enemy(22, G, 1)
    bridge(v, 20, G, P, 1, riders=[(0, 2)])
    v.deco(5, 1)
    return v


@level
def l60():  # cages on a stone shelf
    v = L([4, 3, 0, 1])
    top = bridge(v, 10, G, P, 2, deck=P, tall=False)
    cage(v, 12, top, H)
    cage(v, 16, top, H, kind=2)
    v.tank(12, G)
    v.deco(20.5, 0)
    return v


@level
def l61():  # the long fuse: five tanks round a corner of ice
    v = L([0, 1, 3, 2])
    tanks(v, 7.5, G, 4)
    stack(v, 12.6, G, [H, H])
    v.tank(12.6, G + 2.02)
    cage(v, 16.2, G, P, kind=3)
    v.enemy(20.5, G, 0)
    v.deco(4, 3)
    return v


@level
def l62():  # a barn of wood, caged toads in its loft
    v = L([1, 5, 2, 0])
    top = hut(v, 14, G, M, wide=True, tall=True, inside=(2,))
    top = cage(v, 14, top, H)
    v.tri(13, top, M)
    v.tri(15, top, M)
    tanks(v, 18.4, G, 2)
    v.deco(7, 2)
    return v


@level
def l63():  # two columns and a cage hung between them on a plank
    v = L([3, 0, 4, 1])
    column(v, 9.8, G, P, 1, kind=None)
    top = column(v, 15.2, G, P, 1, kind=None)
    top = v.plank(12.5, top, M)
    cage(v, 12.5, top, H)
    v.tank(18.5, G)
    v.enemy(20, G, 1)
    v.deco(5, 4)
    return v


@level
def l64():  # wood, ice and stone cages side by side
    v = L([2, 1, 5, 3])
    cage(v, 8.5, G, M, kind=0)
    cage(v, 13, G, H, kind=1)
    cage(v, 17.5, G, P, kind=2)
    v.tank(20.5, G)
    v.deco(4, 1)
    return v


@level
def l65():  # a pyramid of tanks under ice
    v = L([4, 2, 1, 0])
    tanks(v, 11, G, 3)
    v.plank(12.25, G + 1.45, H)
    v.tank(11.6, G + 1.96)
    v.tank(12.9, G + 1.96)
    cage(v, 17.5, G, M, kind=3)
    v.enemy(21, G, 0)
    v.deco(6, 0)
    return v


@level
def l66():  # a cage on stilts of tall stone posts
    v = L([1, 3, 2, 5])
    top = hut(v, 15, G, P, wide=True, tall=True, inside=())
    cage(v, 15, top, H, kind=1)
    tanks(v, 14.4, G, 2)
    hut(v, 20, G, H, inside=(0,))
    v.deco(8, 3)
    return v


# ---------------------------------------------------------------- forts
@level
def l67():  # a fort of wood with two caged keeps
    v = L([3, 5, 1, 2])
    top = hut(v, 13, G, M, wide=True, inside=(0, 0))
    cage(v, 13, top, H)
    cage(v, 18.5, G, P, kind=2)
    v.tank(9.2, G)
    v.deco(22, 4)
    return v


@level
def l68():  # twin ice towers, a tank bridge between them
    v = L([2, 3, 4, 1])
    column(v, 9, G, [H, M], 2, kind=0)
    column(v, 18, G, [H, M], 2, kind=2)
    tanks(v, 12.3, G, 3)
    v.plank(13.55, G + 1.46, M)
    v.enemy(13.55, G + 1.97, 1)
    v.deco(22, 0)
    return v


@level
def l69():  # a walled yard: tanks in the middle, caged toads at the walls
    v = L([5, 1, 3, 0])
    stack(v, 8, G, [P, P])
    cage(v, 10.6, G, H)
    tanks(v, 13.4, G, 2)
    cage(v, 17.4, G, H, kind=1)
    stack(v, 20.2, G, [P, P])
    v.enemy(20.2, G + 2.02, 0)
    v.deco(4, 2)
    return v


@level
def l70():  # a cage hidden inside a stone hall
    v = L([1, 4, 5, 2])
    top = cage(v, 14, G, H, kind=0, roof=P)
    pyramid(v, 14, top, M, 2)
    tanks(v, 18.3, G, 2)
    v.enemy(21, G, 0)
    v.deco(7, 1)
    return v


@level
def l71():  # three cages up a staircase of stone cubes
    v = L([3, 2, 1, 4])
    for i in range(3):
        b = G
        for _ in range(2 * i):
            b = v.plank(9 + 4 * i, b, P)
        cage(v, 9 + 4 * i, b, H, kind=(0, 2, 1)[i])
    v.tank(21, G)
    v.deco(5, 3)
    return v


@level
def l72():  # the ice palace: wide storeys of ice on a stone floor
    v = L([4, 3, 2, 1])
    top = hut(v, 14, G, P, wide=True, inside=(0,), roof=P)
    top = hut(v, 14, top, H, wide=True, inside=(2,))
    top = hut(v, 14, top, H, inside=(0,))
    v.tri(14, top, H)
    tanks(v, 9.5, G, 2, step=-1.25)
    v.tank(18.6, G)
    v.deco(21.5, 0)
    return v


@level
def l73():  # tanks on the roofs of wooden huts: a fire that spreads along the top
    v = L([2, 5, 3, 1])
    for i, x in enumerate((9, 13.4, 17.8)):
        top = hut(v, x, G, M, inside=((0,), (1,), (2,))[i])
        v.tank(x, top)
    cage(v, 21, G, H)
    v.deco(4.5, 4)
    return v


@level
def l74():  # a tall stone gate with a caged king under the lintel
    v = L([1, 5, 4, 3])
    stack(v, 11.45, G, [P, P, P, P])
    stack(v, 16.55, G, [P, P, P, P])
    top = cage(v, 14, G, H, kind=0)
    v.tri(14, top, P)
    v.enemy(11.45, G + 4.04, 0)
    tanks(v, 19.5, G, 2)
    v.deco(6, 2)
    return v


@level
def l75():  # a chain of cages linked by tanks
    v = L([5, 2, 1, 3])
    for i in range(3):
        cage(v, 8 + 5 * i, G, (H, M, P)[i], kind=(0, 1, 2)[i])
        if i < 2:
            v.tank(10.5 + 5 * i, G)
    v.deco(22, 1)
    return v


@level
def l76():  # a windmill of wood: column, sails of planks and a caged miller
    v = L([3, 4, 1, 2])
    top = column(v, 14, G, [M, H], 2, kind=None)
    v.plank(14, top, M)
    cage(v, 14, top + 0.51, H, kind=0)
    cage(v, 19.5, G, P, kind=1)
    tanks(v, 8.5, G, 2)
    v.deco(4, 0)
    return v


# ---------------------------------------------------------------- the ice citadel
@level
def l77():  # a stone wall with an ice door; tanks behind it
    v = L([4, 5, 2, 1])
    stack(v, 10, G, [P, P, P])
    stack(v, 11, G, [P, P, P])
    v.plank(10.5, G + 3.04, P, long=False)
    v.enemy(10.5, G + 3.55, 2)
    tanks(v, 13.5, G, 2)
    top = hut(v, 18.5, G, H, wide=True, inside=(0, 1))
    cage(v, 18.5, top, H)
    v.deco(5, 2)
    return v


@level
def l78():  # an arsenal: tanks shelved in a stone frame, kings on top
    v = L([2, 1, 5, 4])
    top = hut(v, 13, G, P, wide=True, tall=True, roof=P, inside=())
    tanks(v, 12.4, G, 2, step=1.2)
    cage(v, 13, top, H, kind=3)
    hut(v, 19.5, G, M, inside=(2,))
    v.deco(7, 1)
    return v


@level
def l79():  # two-storey ice cages on a long wooden bridge
    v = L([3, 1, 4, 5])
    top = bridge(v, 8, G, M, 3, deck=M)
    cage(v, 10, top, H, kind=0)
    cage(v, 18, top, H, kind=2)
    tanks(v, 13.4, G, 2)
    v.enemy(10, G, 1)
    v.deco(4, 0)
    return v


@level
def l80():  # the frozen keep: caged king on a pyramid of stone and ice
    v = L([5, 3, 2, 1])
    top = pyramid(v, 14, G, P, 4, mats=[P, H, P, H], flat=True)
    cage(v, 14, top, H, kind=3, roof=P)
    tanks(v, 8.5, G, 2)
    v.tank(19, G)
    v.enemy(20.5, G, 0)
    v.deco(4, 4)
    return v


@level
def l81():  # twin halls of stone, a tank fuse between them
    v = L([1, 4, 3, 5])
    top = vault(v, 9.5, G, P, kinds=(0,))
    tanks(v, 13.3, G, 2)
    top2 = vault(v, 18.5, G, P, kinds=(2,))
    v.enemy(9.5, top - 1.01, 0)
    v.enemy(18.5, top2 - 1.01, 1)
    v.deco(4, 3)
    return v


@level
def l82():  # a stair of three cages climbing on stone plinths
    v = L([2, 5, 4, 3])
    cage(v, 10.8, G, H, kind=0)
    v.tank(13.2, G)
    cage(v, 15.9, v.plank(15.9, G, P), H, kind=0)
    stack(v, 19, G, [P, P])
    stack(v, 21.1, G, [P, P])
    cage(v, 20.05, v.plank(20.05, G + 2.02, P), H, kind=0)
    # Tanks at the foot of the stair and of its top plinth: a hit there brings cages down.
    tanks(v, 22.3, G, 2)
    v.deco(6, 1)
    return v


@level
def l83():  # the great hall: stone columns, ice floors, tanks in the cellar
    v = L([4, 2, 5, 1])
    tanks(v, 12.7, G, 2)
    top = hut(v, 13.3, G, P, wide=True, roof=P, inside=())
    top = hut(v, 13.3, top, H, wide=True, inside=(0, 2))
    cage(v, 13.3, top, H, kind=3)
    column(v, 19.5, G, [M, H], 2, kind=1)
    v.deco(6, 0)
    return v


@level
def l84():  # the ice citadel
    v = L([5, 4, 3, 2])
    stack(v, 7.5, G, [P, P, P])
    v.enemy(7.5, G + 3.03, 0)
    tanks(v, 9.8, G, 2)
    top = hut(v, 15, G, P, wide=True, tall=True, roof=P, inside=(2, 0))
    top = cage(v, 15, top, H, kind=3)
    v.tri(15, top, H)
    column(v, 20.5, G, [H, M], 2, kind=1)
    v.deco(4, 2)
    return v


# Difficulty tuning from the level bot: stone where a level fell too easily, tanks taken away.
TUNE = {
    "l44": {"tanks": 1, "birds": [0, 0, 2, 0]},
    "l46": {"swap": {M: P}, "birds": [2, 0, 0, 0], "tanks": 1},
    "l49": {"tanks": 2, "birds": [0, 0, 0, 1], "swap": {M: P, H: P}},
    "l50": {"swap": {H: P, M: P}, "birds": [0, 0, 0, 0], "tanks": 2},
    "l54": {"tanks": 2, "swap": {M: P, H: P}, "birds": [0, 0, 0, 0]},
    "l60": {"tanks": 1},
    "l63": {"tanks": 1, "swap": {M: P, H: M}, "birds": [0, 0, 0, 0], "anchor": 4.6},
    "l66": {"tanks": 1, "swap": {H: M}, "birds": [1, 0, 0, 0]},
    "l68": {"swap": {M: P, H: M}, "birds": [0, 0, 1, 0]},
    "l72": {"tanks": 1, "birds": [1, 0, 2, 0]},
    "l76": {"tanks": 1, "swap": {M: P}, "birds": [0, 1, 0, 2]},
    "l79": {"tanks": 1, "swap": {M: P}, "birds": [0, 0, 1, 0]},
    "l81": {"tanks": 1, "birds": [1, 0, 0, 0]},
    "l83": {"tanks": 1, "swap": {M: P, H: M}, "birds": [0, 0, 1, 0], "anchor": 3},
}


# Play order, easiest first, from the level bot's random player.
ORDER = [
    "l43", "l45", "l49", "l55", "l66", "l44", "l47", "l60",
    "l53", "l51", "l65", "l54", "l79", "l81", "l68", "l61",
    "l74", "l72", "l58", "l59", "l46", "l80", "l67", "l84",
    "l62", "l75", "l71", "l76", "l52", "l56", "l77", "l50",
    "l48", "l73", "l78", "l70", "l83", "l69", "l57", "l82",
    "l64", "l63",
]
