"""Map 2, levels 43-84: ice cages and chained tanks.

The cages are rooms of buildings: ice boxes in the bays of wooden halls, bridges and towers,
with rows of tanks in cellars, under decks and inside forts, so one good hit on a tank can
open a room far from where the bird lands. Stone comes in at the middle of the map, and at
its end sealed stone cells that only the bomb or the blast opens.

    python3 tools/levels/map2.py     # pieces and framing of every level, without writing
"""
import kit
from kit import G, H, M, P, battlements, column, crenels, hut, pyramid, stack, tanks, wall
from sets2 import (BAY, Map2Level, bays, colonnade, gables, house, pair, room, sealed, stilts,
                   vault)

GROUND = 2
LEVELS = []


def level(fn):
    def build():
        v = fn()
        v.cap = CAP.get(fn.__name__)
        return v
    build.__name__ = fn.__name__
    LEVELS.append(build)
    return build


def L(birds):
    return Map2Level(birds, GROUND)


# ---------------------------------------------------------------- ice rooms and tank rows
@level
def l43():  # the ice house: two ice rooms below, a caged helmet upstairs, a tank at the door
    v = L([0, 1, 0, 2])
    top = house(v, 3, G, [(M, M, ["r", "r"]), (M, M, ["rh", "e"])])
    gables(v, [5.02, 7.04, 9.06], top, H)
    v.tank(14.2, G)
    stack(v, 16, G, [H, H])
    v.deco(-3, 4)
    return v


@level
def l44():  # the tank bridge: tank pairs under a wooden deck, ice rooms riding on it
    v = L([1, 0, 2, 0])
    top = house(v, 1, G, [(M, M, ["t", "b", "t"]), (M, M, ["r", "Rh", "r"], True)])
    v.tri(7.06, top, H)
    top = stilts(v, 17, G, M)
    v.enemy(17, top, 0)
    v.deco(-3, 1)
    return v


@level
def l45():  # the cold store: a long wooden hall, ice rooms at its ends, a fuse of tanks between
    v = L([0, 3, 1, 0])
    top = house(v, 0, G, [(M, M, ["r", "t", "t", "rh"]), (H, H, ["e", "e"], True, 1)])
    gables(v, [6.06, 8.08, 10.1], top, M)
    v.deco(-3, 0)
    return v


@level
def l46():  # two watchtowers with caged lookouts, a fuse of five tanks between their feet
    v = L([2, 0, 1, 0])
    for x, mat in ((3, M), (16, H)):
        top = hut(v, x, G, mat, wide=True, tall=True, inside=(0,))
        top = hut(v, x, top, mat, wide=True, tall=True, inside=())
        room(v, x, top, H, kind=2 if x > 10 else 0, roof=M)
    tanks(v, 7, G, 5)
    v.deco(-3, 4)
    return v


@level
def l47():  # an ice pyramid with a caged king on its flat top, a tank shed at its foot
    v = L([3, 1, 0, 2])
    top = pyramid(v, 6, G, H, 5, mats=[M, H, H, H, H], flat=True)
    top = room(v, 6, top, H, kind=3, high=3, roof=M)
    v.tri(6, top, H)
    top = hut(v, 12.5, G, M, wide=True, inside=())
    v.tank(11.9, G)
    v.tank(13.1, G)
    v.enemy(12.5, top, 0)
    v.deco(-3, 3)
    return v


@level
def l48():  # the two-deck bridge: tanks under the low deck, ice rooms on it, a roof over them
    v = L([1, 2, 0, 1])
    top = house(v, 1, G, [(M, M, ["t", "t", "t"], False), (M, H, ["r", "rh", "r"])])
    gables(v, [3.02, 11.1], top, M)
    v.enemy(7.06, top, 0)
    v.deco(-3, 2)
    return v


@level
def l49():  # the greenhouse: a hall of ice, wooden rooms inside it, tanks in its cellar bay
    v = L([0, 3, 2, 1])
    top = house(v, 2, G, [(H, H, ["r", "t", "rk"]), (H, M, ["e", "r"], True)], cage=M)
    gables(v, [4.02, 8.06], top, H)
    v.cube(16.5, G, M)
    v.enemy(16.5, G + 1.01, 1)
    v.deco(-3, 0)
    return v


@level
def l50():  # the granary: a tall wooden barn, caged toads in its loft, a tank row outside
    v = L([1, 4, 0, 2])
    top = house(v, 2, G, [(M, M, ["h", "e", "e"], False), (M, M, ["r", "", "r"], True)], cage=[P, H, P])
    pyramid(v, 8.06, top, M, 3)
    tanks(v, 15.5, G, 3)
    v.deco(-3, 4)
    return v


@level
def l51():  # the stair of cages: cages climbing a stair of stilts, two of them held
    v = L([3, 0, 1, 3])
    room(v, 2, G, H, None)
    top = hut(v, 6.5, G, M, wide=True, inside=())
    pair(v, 6.5, G)
    room(v, 6.5, top, P, 2)
    top = hut(v, 11, G, M, wide=True, tall=True, inside=())
    top = room(v, 11, top, H, None)
    v.tri(11, top, M)
    top = hut(v, 15.5, G, M, wide=True, tall=True, inside=())
    v.tank(15.5, G)
    top = hut(v, 15.5, top, P, wide=True, inside=())
    room(v, 15.5, top, P, 3, roof=M)
    v.deco(-3, 1)
    return v


@level
def l52():  # the ice bridge: a long deck of ice on wooden piers, rooms on it, tanks below
    v = L([4, 1, 0, 4])
    top = house(v, 0, G, [([M, H, H, H, M], H, ["e", "t", "t", "e"])])
    for c, k in zip(bays(0, 4), ("r", "", "", "rh")):
        fill(v, c, top, k)
    hut(v, 8.08, top, M, wide=True, tall=True, inside=(3,), point=H)
    v.deco(-3, 0)
    return v


@level
def l53():  # twin halls, a tank alley between them under a wooden bridge
    v = L([2, 1, 3, 0])
    for x in (0, 14.2):
        top = house(v, x, G, [(M, M, ["r"]), (H, H, ["e"])])
        v.tri(x + 2.02, top, M)
    top = house(v, 5, G, [(H, M, ["t", "t"])])
    v.enemy(7.02, top, 2)
    v.deco(-3, 3)
    return v


@level
def l54():  # the lighthouse: a tall ice tower on wooden stilts, a caged keeper at its lamp
    v = L([1, 0, 2, 3])
    top = hut(v, 9, G, M, wide=True, tall=True, inside=())
    pair(v, 9, G)
    top = hut(v, 9, top, H, wide=True, tall=True, inside=(0,))
    top = room(v, 9, top, H, 0, roof=M)
    v.tri(9, top, H)
    house(v, 14, G, [(M, H, ["e", "rb"])])
    tanks(v, 3, G, 3)
    v.deco(-3, 4)
    return v


@level
def l55():  # the ice palace: three floors of ice, each narrower, rooms in its wings
    v = L([3, 2, 1, 0])
    top = house(v, 1, G, [(M, H, ["r", "t", "rh"]), (H, H, ["e", "e"], True, 0.5)])
    hut(v, 7.06, top, H, wide=True, inside=(0,), point=M)
    stack(v, 15.5, G, [M, H])
    v.deco(-3, 1)
    return v


@level
def l56():  # the stepped pyramid of wood and ice, a caged king on top and tanks at its feet
    v = L([2, 4, 0, 1])
    top = pyramid(v, 8, G, M, 6, mats=[M, H, M, H, M, H], flat=True)
    top = room(v, 8, top, H, 3, high=3, roof=M)
    v.tri(8, top, H)
    v.tank(1.5, G)
    v.tank(14.5, G)
    room(v, 17.5, G, H, 0)
    v.deco(-3, 0)
    return v


# ---------------------------------------------------------------- stone joins in
@level
def l57():  # the gatehouse: stone towers, an ice room in the gate, a lodge on the lintel
    v = L([1, 2, 0, 5])
    for x in (3, 8.4):
        top = wall(v, x, wall(v, x, G, P, 2, 2, kin=True), P, 2, 3)  # fixed feet: cheaper to play
        # The top course parts a little: the guard sits in the notch and cannot roll off.
        for dx in (-0.15, 1.15):
            t = v.cube(x + dx, top, P)
        v.enemy(x + 0.5, t, 0)
    room(v, 6.2, G, H, 0, high=1)
    top = v.plank(6.2, G + 6.06, P)
    hut(v, 6.2, top, H, wide=True, tall=True, inside=(2,), point=H)
    tanks(v, 12.5, G, 3)
    v.deco(-3, 2)
    return v


@level
def l58():  # the stone bridge: tanks in its cellar bays, ice rooms on its deck
    v = L([3, 1, 5, 0])
    top = house(v, 1, G, [(P, P, ["r", "e", "r"]), (H, M, ["t", "rk", "t"])], cage=P)
    gables(v, [5.04, 9.08], top, P)
    v.deco(-3, 4)
    return v


@level
def l59():  # an ice tower on a footing of stone, tanks racked beside it
    v = L([2, 0, 1, 4])
    wall(v, 6, G, P, 5, 2)
    top = hut(v, 8, G + 2.02, H, wide=True, tall=True, inside=(0, 0))
    hut(v, 8, top, H, wide=True, inside=(2,), point=M)
    top = hut(v, 15, G, P, wide=True, inside=())
    pair(v, 15, G)
    pair(v, 15, top)
    room(v, 2, G, H, 0)
    v.deco(-3, 1)
    return v


@level
def l60():  # cages on a stone shelf: a long stone deck, rooms on it, tanks below
    v = L([4, 3, 0, 1])
    top = house(v, 0, G, [(P, P, ["T", "t", "T", "t"])])
    for c, k, cage in zip(bays(0, 4), ("r", "rh", "R", "r"), (H, M, M, H)):
        t = fill(v, c, top, k, cage)
        if k == "R":
            v.tri(c, t, M)
    v.deco(-3, 0)
    return v


@level
def l61():  # the long fuse: tanks from an ice hall round a corner to a second hall
    v = L([0, 1, 3, 2])
    tanks(v, 0, G, 4)
    top = stack(v, 5.3, G, [H, H])
    v.tank(5.3, top)
    for x, k in ((7, "rk"), (17, "r")):
        top = house(v, x, G, [(M, M, [k]), (H, H, ["e"])])
        v.tri(x + 2.02, top, M)
    tanks(v, 12.7, G, 3)
    v.deco(-3, 3)
    return v


@level
def l62():  # the barn: a hall on piers of cubes, caged toads in the loft under a pointed roof
    v = L([1, 5, 2, 0])
    top = house(v, 2, G, [([M, H, H, M], M, ["h", "t", "e"], True, 0, True), (M, M, ["r", "r"], True, 0.5)])
    pyramid(v, 8.06, top, H, 4, flat=False)
    v.deco(-3, 2)
    return v


@level
def l63():  # the gallows: stone columns joined by beams, ice cages hung on the beams
    v = L([3, 0, 4, 1])
    for x in (3, 7, 11, 15):
        top = column(v, x, G, [P, M], 2, kind=None)
    for x in (5, 9, 13):
        v.plank(x, top, M)
        v.tank(x, G)
    for x in (5, 13):
        t = room(v, x, top + 0.51, H, 0)
    v.enemy(9, top + 0.51, 2)
    v.deco(-3, 4)
    return v


@level
def l64():  # wood, ice and stone rooms side by side in one long hall, a gallery over them
    v = L([2, 1, 5, 3])
    deck = colonnade(v, 0, G, P, 4, deck=M)
    for c, mat, k in zip(bays(0, 4), (M, H, P, H), (0, None, None, 3)):
        room(v, c, G, mat, k)
    top = colonnade(v, 4.04, deck, H, 2, deck=H, piers=True)
    v.enemy(6.06, deck, 0)
    v.enemy(10.1, deck, 1)
    gables(v, [6.06, 8.08, 10.1], top, H)
    v.deco(-3, 1)
    return v


@level
def l65():  # a pyramid of tanks under ice planks, a caged king beside it
    v = L([4, 2, 1, 0])
    tanks(v, 3, G, 4)
    top = v.plank(4.9, G + 1.45, H)
    tanks(v, 3.6, top, 3)
    top = v.plank(4.9, top + 1.45, H, long=False)
    v.tank(4.9, top)
    top = house(v, 9, G, [(M, M, ["rk", "e"]), (M, H, ["r"], True, 0.5)])
    v.enemy(13.04, top, 1)  # a lookout on the roof
    v.deco(-3, 0)
    return v


@level
def l66():  # the aqueduct: tanks under low stone arches, ice rooms in the arcade above
    v = L([1, 3, 2, 5])
    top = house(v, 0, G, [(P, P, ["T", "T", "T", "T"], False), (H, H, ["r", "e", "h", "r"])])
    hut(v, 8.08, top, M, wide=True, inside=(0,), point=H)
    v.deco(-3, 3)
    return v


# ---------------------------------------------------------------- forts
@level
def l67():  # a wooden fort: two caged keeps and a tall lodge on a walled hall
    v = L([3, 5, 1, 2])
    top = house(v, 2, G, [(M, M, ["e", "t", "e"])])
    for c in (4.02, 12.1):
        t = room(v, c, top, H, 0)
        v.tri(c, t, P)
    hut(v, 8.06, top, H, wide=True, tall=True, inside=(2,), point=P)
    wall(v, 17, G, P, 2, 3)
    v.enemy(17.5, G + 3.03, 0)
    v.deco(-3, 4)
    return v


@level
def l68():  # the tank tower: tank pairs on every floor of a tall tower, a caged king on top
    v = L([2, 3, 4, 1])
    top = hut(v, 9, G, M, wide=True, tall=True, inside=())
    pair(v, 9, G)
    t2 = hut(v, 9, top, H, wide=True, tall=True, inside=())
    pair(v, 9, top)
    t2 = room(v, 9, t2, H, 3, roof=M)
    v.tri(9, t2, H)
    for x0 in (0.5, 13.5):
        top = house(v, x0, G, [(H, M, ["r"])])
        v.enemy(x0 + 2.02, top, 0)
    v.deco(-3, 0)
    return v


@level
def l69():  # a walled yard: a tank shed between stone walls, caged toads at the walls
    v = L([5, 1, 3, 0])
    for x in (0, 17):
        top = wall(v, x, G, P, 2, 6)
        v.enemy(x + 0.5, top, 0)
    room(v, 4.5, G, H, 0)
    room(v, 13.5, G, H, 2)
    top = hut(v, 9, G, M, wide=True, tall=True, inside=())
    pair(v, 9, G)
    top = hut(v, 9, top, H, wide=True, tall=True, inside=(0,))
    room(v, 9, top, H, 0, roof=M)
    v.deco(-3, 2)
    return v


@level
def l70():  # the vault: a guard sealed in stone under a wooden hall
    v = L([1, 2, 5, 2])
    top = house(v, 1, G, [(P, P, ["r", "sk", "e"]), (M, M, ["e", "r", ""], True)])
    v.tri(11.1, top, H)
    v.tri(3.02, top, H)
    tanks(v, 16, G, 2)
    v.deco(-3, 1)
    return v


@level
def l71():  # three cages up a staircase of stone, a tank at the foot of each flight
    v = L([3, 2, 1, 4])
    for i in range(3):
        x = 2 + 5.5 * i
        b = wall(v, x - 1, G, P, 3, 3 * i) if i else G
        top = room(v, x, b, H, (0, 2, 3)[i])
        v.tri(x, top, M)
    for x in (4.6, 10.1, 15.6):
        v.tank(x, G)
    top = hut(v, 19, G, M, tall=True, inside=(0,))
    v.deco(-3, 3)
    return v


@level
def l72():  # the ice palace on a strongroom: a helmet in fixed stone, ice storeys on its roof
    v = L([4, 5, 2, 1])
    top = vault(v, 7, G, 2)
    top = hut(v, 7, top, H, wide=True, tall=True, inside=())
    hut(v, 7, top, H, inside=(), point=M)
    for x in (1.5, 14.5):
        t = stilts(v, x, G, M if x > 10 else H, tall=True)
        v.enemy(x, t, 3) if x > 10 else v.tri(x, t, M)
    v.deco(-3, 0)
    return v


@level
def l73():  # tanks on the roofs of a row of ice rooms: a fire that runs along the top
    v = L([2, 5, 3, 0])
    top = house(v, 1, G, [(M, M, ["r", "w", "rb", "rh"])], cage=P)
    for c in bays(1, 4):
        v.tank(c, top)
    for x in (5.04, 9.08, 13.12):
        t = stilts(v, x, top, H)
        v.tri(x, t, P)
    v.deco(-3, 4)
    return v


@level
def l74():  # a tall stone gate with a sealed king under the lintel, its towers stepped
    v = L([1, 5, 4, 2])
    for s_, inner in ((-1, 4.7), (1, 9.4)):
        for k, rows in enumerate((4, 3, 2)):
            x = inner + s_ * k
            for r in range(rows):
                v.cube(x, G + r * 1.01, P, kin=r < 2)
        if s_ > 0:
            v.enemy(inner, G + 4.04, 2)  # a box: no rolling off the top cube
        else:
            v.tri(inner, G + 4.04, P)
    sealed(v, 7.05, G, 3)
    top = v.plank(7.05, G + 4.04, P)
    v.tri(7.05, top, P)
    top = house(v, 14, G, [(M, H, ["t"]), (H, M, ["e"])])
    v.deco(-3, 2)
    return v


@level
def l75():  # a row of rooms linked by tanks, a sealed guard at the end of the fuse
    v = L([5, 2, 1, 3])
    top = house(v, 0, G, [(P, H, ["R", "T", "Rh", "T", "Rk"])])
    for c in bays(0, 5)[:4]:
        t = stilts(v, c, top, M)
        v.enemy(c, t, 0) if c < 10 else v.tri(c, t, H)
    v.deco(-3, 1)
    return v


@level
def l76():  # a windmill: a stone tower with wooden sails and a caged miller at the top
    v = L([3, 4, 1, 2])
    top = column(v, 8, G, [P, M], 2, kind=None)
    top = v.plank(8, top, M)
    top = room(v, 8, top, H, 0)
    v.tri(8, top, M)
    for x in (3, 13):
        t = column(v, x, G, [M], 1, kind=None)
        v.enemy(x, t, 0)
    sealed(v, 17.5, G, 1)
    tanks(v, 10.0, G, 2, step=1.2)
    v.deco(-3, 0)
    return v


# ---------------------------------------------------------------- the ice citadel
@level
def l77():  # a stone wall with an ice door; tanks and a sealed guard behind it
    v = L([4, 5, 2, 1])
    for c in range(3):
        t = G
        for r in range(4):
            t = v.cube(2.5 + c, t, H if c == 1 and r < 2 else P)
    v.enemy(3.5, t, 2)
    tanks(v, 5.5, G, 2)
    top = house(v, 9, G, [(P, P, ["sh", "w"]), (H, M, ["e", "e"], True, 0, True)])
    v.tri(13.04, top, H)
    v.deco(-3, 2)
    return v


@level
def l78():  # an arsenal: tanks shelved in a stone frame, a sealed king on top
    v = L([2, 1, 5, 4])
    top = house(v, 2, G, [(P, P, ["t", "t", "t"])])
    v.enemy(5.26, top, 0)  # against the post: the deck's slight tilt rolls it no further
    top = house(v, 2, top, [(M, M, ["", "sk", "r"])])
    gables(v, [4.02, 12.1], top, H)
    v.enemy(8.06, top, 1)  # a lookout on the roof
    v.deco(-3, 1)
    return v


@level
def l79():  # the long bridge: sealed guards in its end piers, tall ice rooms on its deck
    v = L([3, 5, 4, 2])
    top = house(v, 0, G, [(M, M, ["s", "t", "t", "s"])])
    for c, k in zip(bays(0, 4), ("R", "", "", "w")):
        t = fill(v, c, top, k)
        if k:
            v.tri(c, t, P)
    t = hut(v, 8.08, top, H, wide=True, tall=True, inside=(1,))
    v.deco(-3, 0)
    return v


@level
def l80():  # the frozen keep: a sealed king on a pyramid of stone and ice
    v = L([5, 3, 2, 1])
    top = pyramid(v, 8, G, P, 6, mats=[P, H, P, H, P, H], flat=True)
    top = sealed(v, 8, top, 3)
    v.tri(8, top, H)
    tanks(v, 0.5, G, 2)
    room(v, 16, G, H, 0)
    v.deco(-3, 4)
    return v


@level
def l81():  # twin halls of stone with sealed cellars, a tank bridge between them
    v = L([1, 5, 3, 2])
    for x, k in ((0, "s_"), (13.2, "s_")):
        top = house(v, x, G, [(P, P, [k]), (M, H, ["e"])])
        v.tri(x + 2.02, top, P)
    top = house(v, 4.5, G, [(H, M, ["t", "t"])])
    v.enemy(8.54, top, 1)
    v.deco(-3, 3)
    return v


@level
def l82():  # the stair tower: a helmet sealed in a stone hall under an ice loft, a cage by the tanks
    v = L([0, 5, 0, 5])
    top = house(v, 0, G, [(P, P, ["w", "sh"]), (H, H, ["w"], True, 0.5)], cage=M)
    v.tri(4.04, top, H)
    v.enemy(6.06, top, 0)
    tanks(v, 10.5, G, 2)
    room(v, 15, G, H, 1)
    v.deco(-3, 1)
    return v


@level
def l83():  # the great hall: a toad sealed in its low stone cellar, tall ice floors, tanks outside
    v = L([4, 2, 5, 1])
    wall(v, bays(0, 4)[0] - 0.5, G, P, 2, 1, kin=True)
    sealed(v, bays(0, 4)[2], G, 0, high=1)
    top = colonnade(v, 0, G, P, 4, tall=False)
    top = house(v, 0, top, [(H, H, ["e", "", "rh", ""]), (M, M, ["", "e"], False, 1)])
    tanks(v, 17.5, G, 2)
    gables(v, [6.06, 10.1], top, P)
    v.deco(-3, 0)
    return v


@level
def l84():  # the ice citadel: curtain walls, a sealed king in the great hall, ice rooms above
    v = L([5, 4, 2, 2])
    wall(v, 1.5, G, P, 2, 6)
    v.enemy(2, G + 6.06, 0)
    top = house(v, 4.5, G, [(P, P, ["w", "sk", "w"]), (H, H, ["e", "e", "r"])])
    crenels(v, 5.1, 16.02, top, P, step=2.73)
    wall(v, 18.5, G, P, 2, 4)
    v.enemy(19, G + 4.04, 1)
    tanks(v, 20.9, G, 2)
    v.deco(-3, 2)
    return v


def fill(v, c, b, what, cage=H):
    from sets2 import fill as f
    return f(v, c, b, what, cage)


# Enemies a level keeps (loose ones go first): fewer enemies, fewer points for three stars.
CAP = {"l43": 3, "l44": 3, "l45": 3, "l46": 3, "l47": 3, "l48": 4, "l49": 3, "l50": 4, "l51": 2, "l52": 2, "l53": 3, "l54": 3, "l55": 2, "l56": 3, "l57": 3, "l58": 2, "l59": 3, "l60": 3, "l61": 2, "l62": 3, "l63": 3, "l64": 2, "l65": 4, "l66": 3, "l67": 3, "l68": 3, "l69": 3, "l70": 2, "l71": 3, "l72": 2, "l73": 3, "l74": 2, "l75": 4, "l76": 2, "l77": 2, "l78": 4, "l79": 2, "l80": 3, "l81": 2, "l82": 2, "l83": 3, "l84": 2}

TUNE = {
    "l52": {"swap": {M: P, H: M}, "birds": [0, 0, 0, 0], "tanks": 4, "anchor": 2.5},
    "l60": {"birds": [0, 0, 0, 0], "tanks": 5},
    "l54": {"swap": {M: P, H: M}, "birds": [0, 0, 0, 0], "tanks": 2},
    "l67": {"swap": {M: P, H: M}, "birds": [0, 0, 0, 0], "anchor": 2.5},
    "l63": {"swap": {M: P, H: M}, "birds": [0, 0, 0, 0], "anchor": 2.5},
    "l50": {"swap": {M: P, H: M}, "birds": [0, 0, 0, 0]},
    "l46": {"swap": {M: P, H: M}, "tanks": 5, "birds": [0, 0, 0, 0]},
    "l66": {"swap": {H: M}, "birds": [0, 0, 0, 0], "tanks": 2},
    "l71": {"swap": {M: P, H: M}, "birds": [0, 0, 0, 0]},
    "l49": {"swap": {H: M}, "birds": [0, 0, 0, 0]},
    "l61": {"swap": {M: P}, "tanks": 5, "birds": [0, 0, 0, 0]},
    "l78": {"swap": {M: P, H: M}, "tanks": 4, "birds": [0, 0, 0, 0]},
    "l65": {"swap": {H: M, M: P}, "birds": [0, 0, 0, 0], "tanks": 1},
    "l58": {"swap": {M: P, H: M}, "birds": [0, 0, 0, 0], "tanks": 4},
    "l48": {"swap": {M: P, H: M}, "tanks": 2, "birds": [0, 0, 0, 0]},
    "l62": {"swap": {M: P}, "tanks": 1, "birds": [0, 0, 0, 0]},
    "l47": {"swap": {M: P}, "birds": [0, 0, 0, 0]},
    "l45": {"swap": {M: P}, "birds": [0, 0, 0, 0]},
    "l68": {"birds": [0, 0, 0, 0]},
    "l44": {"birds": [0, 0, 0, 0]},
    "l80": {"anchor": 1.5},
    "l43": {"birds": [0, 0, 0, 0]},
    "l53": {"swap": {M: P}, "birds": [0, 0, 0, 0]},
    "l59": {"birds": [0, 0, 0, 0]},
    "l55": {"birds": [0, 0, 0, 0]},
    "l51": {"birds": [0, 0, 0, 1], "anchor": 2.5},
    "l77": {"birds": [0, 5, 2, 5]},
    "l74": {"birds": [0, 5, 0, 5]},
    "l84": {"birds": [5, 5, 5, 5]},
    "l72": {"birds": [0, 5, 0, 5]},
    "l83": {"birds": [0, 2, 5, 5]},
    "l81": {"birds": [5, 5, 5, 5]},
}


if __name__ == "__main__":
    kit.check(LEVELS)


# Play order, easiest first, from the level bot's random player.
ORDER = [
    "l78", "l54", "l65", "l46", "l48", "l60", "l62", "l50",
    "l71", "l44", "l56", "l49", "l43", "l63", "l45", "l59",
    "l47", "l53", "l68", "l57", "l69", "l55", "l66", "l80",
    "l73", "l61", "l52", "l67", "l76", "l83", "l58", "l75",
    "l64", "l77", "l74", "l82", "l79", "l51", "l70", "l72",
    "l84", "l81",
]
