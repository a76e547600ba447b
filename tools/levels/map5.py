"""Map 5, levels 169-210: boulders.

Stone and wooden balls rest on shelves, perches and cups above the enemies; knock what holds
them and they roll down. The first levels show one boulder at a time, later ones line them
up over the towers, cages, bunkers and tank rows of maps 2 to 4.
"""
import kit
from kit import G, H, M, MESETA, P, RAMPA, Level, bridge, bunker, cage, hut, pyramid, tanks
from kit import column, skyscraper, tower
import late
from late import cup, perch, shelf, spire

GROUND = 5
LEVELS = []
MT = MESETA[3]
RT = RAMPA[3]


def level(fn):
    LEVELS.append(fn)
    return fn


def L(birds, terrain=None):
    return Level(birds, GROUND, terrain)


@level
def l169():  # one boulder on a tall shelf over two toads
    v = L([0, 0, 1, 0])
    top = shelf(v, 13, G, M, balls=(P,), kinds=(0, 0))
    column(v, 18, G, [M, M], 2, kind=0)
    v.deco(5, 1)
    return v


@level
def l170():  # a perch on a hut: the ball falls on the roof of the next hut
    v = L([0, 1, 0, 2])
    top = tower(v, 11, G, [(M, True, (0,)), (M, False, ())])
    perch(v, 11, top, M, P)
    hut(v, 15.5, G, M, inside=(0,), tall=True)
    v.deco(20, 0)
    return v


@level
def l171():  # the toll bridge: a tower before a stone bridge, a boulder at each end of its deck
    v = L([1, 0, 2, 0])
    column(v, 7.5, G, [M, M], 2, kind=0)
    top = bridge(v, 11, G, P, 2, deck=P, riders=((0, 0),))
    v.ball(11.6, top, P)
    cup(v, 17.1, top, M, P)
    v.enemy(17.1, G, 2)
    return v


@level
def l172():  # the boulder pyramid: balls on a pyramid's steps
    v = L([0, 2, 1, 3])
    top = pyramid(v, 13, G, M, 4, mats=[P, M, M, H])
    v.ball(13, top, P)
    v.enemy(9.5, G, 0)
    v.enemy(16.5, G, 0)
    column(v, 20.5, G, [M, M], 2, kind=2)
    return v


@level
def l173():  # a high shelf of three balls over a cage
    v = L([2, 0, 1, 4])
    top = skyscraper(v, 12, G, [M], [0])
    shelf(v, 12, top, M, balls=(M, P, M), kinds=(2,))
    cage(v, 18, G, H, kind=0)
    return v


@level
def l174():  # twin perches on stilts, a tank between
    v = L([1, 3, 0, 2])
    t = spire(v, 9.5, G, [M, M], 2, kind=None)
    perch(v, 9.5, t, M, P)
    t = spire(v, 16.5, G, [M, M], 2, kind=None)
    perch(v, 16.5, t, H, P)
    v.tank(12.5, G)
    v.enemy(11.2, G, 0)
    v.enemy(13.8, G, 0)
    v.enemy(18.5, G, 2)
    return v


@level
def l175():  # the mesa's edge: boulders at the brink over a toad camp
    v = L([0, 1, 2, 0], MESETA)
    cup(v, 10, MT, P, P)
    cup(v, 13, MT, M, M)
    hut(v, 18, MT, M, wide=True, inside=(0, 2), tall=True)
    v.enemy(2.5, G, 0)
    v.deco(23, 1)
    return v


@level
def l176():  # a ball on a roof on a roof: the high hut totters
    v = L([3, 1, 0, 2])
    top = skyscraper(v, 13.5, G, [M, M], [0, 2])
    v.ball(12.5, top, P)
    v.ball(14.5, top, M)
    hut(v, 19, G, P, inside=(0,))
    return v


@level
def l177():  # the ramp: a ball waits at its top above a tank row
    v = L([4, 0, 1, 2], RAMPA)
    cup(v, 18, RT, M, P)
    tanks(v, 1.5, G, 2)
    v.enemy(4.3, G, 0)
    column(v, 21, RT, [M], 1, kind=2)
    return v


@level
def l178():  # the bell tower: a ball in a cage at the top
    v = L([2, 1, 3, 0])
    top = tower(v, 13, G, [(P, True, (0,)), (M, True, (2,))])
    cage(v, 13, top, H, kind=0)
    v.ball(17.5, G, P)
    v.enemy(19, G, 0)
    return v


@level
def l179():  # the skittles: balls before a row of slim towers
    v = L([1, 0, 4, 2])
    for i, m in enumerate((M, H, M)):
        spire(v, 11 + 3.3 * i, G, [m] * (3 if i == 1 else 2), 0, kind=0)
    perch(v, 7.5, G, M, P, tall=True)
    return v


@level
def l180():  # the quarry: a stone shelf of balls over the bunker
    v = L([5, 0, 2, 1])
    bunker(v, 13, G, kind=2, wide=True)
    shelf(v, 18.5, G, M, balls=(P, M), kinds=(0,))
    column(v, 8.5, G, [H, H], 2, kind=0)
    return v


@level
def l181():  # a cup on a wide roof: its ball rolls off onto a toad either side
    v = L([0, 3, 2, 1])
    top = hut(v, 13, G, M, wide=True, inside=(0,), tall=True)
    top = cup(v, 13, top, M, P)
    v.enemy(9, G, 2)
    v.enemy(17, G, 0)
    return v


@level
def l182():  # the long gallery: a bridge of three spans carries a ball each
    v = L([2, 4, 1, 0])
    top = bridge(v, 5.5, G, M, 3, deck=M, riders=())
    for i, m in ((0, P), (2, P)):
        v.ball(7.5 + 4.1 * i, top, m)
    for i, k in enumerate((0, 2, 0)):
        v.enemy(7.5 + 4.1 * i, G, k)
    skyscraper(v, 7.5 + 4.1, top, [H], [0])
    return v


@level
def l183():  # the mesa fortress with boulders on its battlements
    v = L([1, 5, 3, 2], MESETA)
    top = skyscraper(v, 15, MT, [P], [0])
    v.ball(14, top, P)
    v.ball(16, top, P)
    v.enemy(11.5, MT, 2)
    cage(v, 20.5, MT, M, kind=0)
    v.enemy(2.5, G, 0)
    return v


@level
def l184():  # a ball above a tank store: roll it in
    v = L([0, 1, 2, 3])
    top = hut(v, 12, G, P, wide=True, inside=(), tall=True)
    tanks(v, 11.4, G, 2)
    perch(v, 12, top, M, P)
    column(v, 17, G, [M, M], 2, kind=0)
    v.enemy(20, G, 1)
    return v


@level
def l185():  # the ice slide: balls on an ice pyramid
    v = L([4, 2, 0, 1])
    top = pyramid(v, 12, G, H, 3, flat=True)
    v.ball(11.3, top, P)
    v.ball(12.7, top, P)
    spire(v, 17, G, [M, M, M], 3, kind=0)
    v.enemy(8, G, 0)
    return v


@level
def l186():  # two towers and a stone shelf strung between, full of balls
    v = L([3, 2, 5, 1])
    column(v, 11, G, [M, M], 2, kind=None)
    top = column(v, 15, G, [M, M], 2, kind=None)
    for x, k in ((9, 0), (13, 0), (17, 2)):
        v.enemy(x, G, k)
    top = v.plank(13, top, P)
    v.ball(12.4, top, P)
    v.ball(13.6, top, M)
    v.enemy(19, G, 0)
    return v


@level
def l187():  # the ramp city: boulders parked above the towers on the slope
    v = L([1, 4, 0, 2], RAMPA)
    column(v, 17.5, RT, [M], 1, kind=0)
    cup(v, 20.5, RT, P, P)
    spire(v, 4, G, [M, M], 2, kind=2)
    v.tank(1.2, G)
    return v


@level
def l188():  # the cage under the ball: break the stilts and it drops
    v = L([2, 0, 3, 4])
    t = spire(v, 12, G, [P, P], 2, kind=None)
    t = perch(v, 12, t, M, P)
    cage(v, 16.5, G, H, kind=2, high=2)
    cage(v, 8, G, M, kind=0, high=1)
    return v


@level
def l189():  # the stone wheel house: a roofed hall of balls
    v = L([5, 1, 3, 2])
    top = skyscraper(v, 13, G, [P], [None])
    for dx in (-0.65, 0.65):
        v.ball(13 + dx, G, M)
    top = skyscraper(v, 13, top, [M], [0])
    v.ball(13, top, P)
    v.enemy(18.5, G, 0)
    v.enemy(8, G, 2)
    return v


@level
def l190():  # cups on the mesa's brink, a tower on top
    v = L([0, 2, 4, 1], MESETA)
    cup(v, 10.3, MT, H, P)
    top = tower(v, 16, MT, [(M, True, (0,)), (M, False, (2,))])
    v.ball(16, top, P)
    v.enemy(6, G, 0)
    return v


@level
def l191():  # the toppling skittle row with a ball at each end
    v = L([4, 3, 1, 0])
    for i, m in enumerate((M, P, M, H)):
        column(v, 8 + 3.2 * i, G, [m] * (1 + i % 2), 0, kind=0 if i % 2 == 0 else 2)
    perch(v, 5, G, M, P)
    v.ball(20, G, P)
    return v


@level
def l192():  # balls on a frame over the chained tanks
    v = L([3, 0, 2, 5])
    top = bridge(v, 8, G, P, 2, deck=M)
    tanks(v, 9.2, G, 2)
    tanks(v, 13.3, G, 2)
    v.ball(10, top, P)
    v.ball(14.1, top, P)
    column(v, 19.5, G, [M, M], 2, kind=0)
    return v


@level
def l193():  # the stacked perches: a spire of balls
    v = L([1, 2, 4, 3])
    t = spire(v, 13, G, [P, M, H], 3, kind=None)
    perch(v, 13, t, M, P)
    cup(v, 8, G, M, P)
    v.enemy(10.2, G, 0)
    v.enemy(16.5, G, 0)
    hut(v, 20, G, M, inside=(2,))
    return v


@level
def l194():  # the quarry cart: tanks under a shelf of stone
    v = L([2, 5, 0, 1])
    shelf(v, 11, G, P, balls=(P, P), kinds=())
    tanks(v, 10.4, G, 2)
    top = skyscraper(v, 17, G, [M, H], [0, 2])
    v.ball(17, top, M)
    return v


@level
def l195():  # a skyscraper with a ball on every floor
    v = L([0, 4, 3, 2])
    b = G
    for m, k in ((P, 0), (M, 2)):
        top = v.post(11.5 - 1.7, b, m, tall=True)
        v.post(11.5 + 1.7, b, m, tall=True)
        v.enemy(10.9, b, k)
        v.ball(12.3, b, P)
        b = v.plank(11.5, top, m)
    v.enemy(18, G, 0)
    return v


@level
def l196():  # the ramp's boulder run: three balls down the slope
    v = L([4, 1, 2, 3], RAMPA)
    for i, m in enumerate((P, M, P)):
        v.ball(17 + 1.3 * i, RT, m)
    hut(v, 3, G, M, wide=True, inside=(0, 0), tall=True)
    cage(v, -0.8, G, H, kind=2)
    column(v, 21, RT, [M], 1, kind=0)
    return v


@level
def l197():  # a wobbly crown: a pyramid of balls on a roof
    v = L([3, 2, 1, 4])
    top = skyscraper(v, 12, G, [M, P], [0, 0])
    v.ball(11.5, top, P)
    v.ball(12.5, top, P)
    column(v, 17.5, G, [H, H], 2, kind=2)
    v.tank(20.5, G)
    return v


@level
def l198():  # the mesa bunker with a shelf of boulders above it
    v = L([5, 3, 1, 2], MESETA)
    bunker(v, 13, MT, kind=2)
    shelf(v, 18.5, MT, M, balls=(P, P), kinds=(0,))
    cup(v, 10, MT, M, P)
    v.enemy(2.5, G, 0)
    return v


@level
def l199():  # twin bell towers
    v = L([2, 4, 5, 1])
    for x, m in ((9, M), (17, H)):
        top = tower(v, x, G, [(P, False, (0,)), (m, False, (2,))])
        perch(v, x, top, m, P)
    v.enemy(13, G, 1)
    return v


@level
def l200():  # the vault of balls: a wide stone room, its roof heavy with them
    v = L([1, 5, 2, 3])
    top = kit.vault(v, 12, G, M, kinds=(0, 2), roof=P)
    v.ball(12, top - 1.01, P)
    spire(v, 18, G, [M, M, M], 3, kind=0)
    v.tank(7.5, G)
    return v


@level
def l201():  # stepped shelves: each ball falls on the next
    v = L([3, 1, 4, 0])
    shelf(v, 8, G, M, balls=(P,), tall=False, kinds=(0,))
    shelf(v, 12.5, G, M, balls=(P,), kinds=(2,))
    top = shelf(v, 17, G, P, balls=(), kinds=(0,))
    shelf(v, 17, top - 1.01, M, balls=(P,), tall=False)
    return v


@level
def l202():  # a cage of stone balls: the toad boxed in round rocks
    v = L([4, 2, 3, 5])
    cup(v, 9.5, G, P, P)
    v.enemy(13, G, 0)
    cup(v, 16.5, G, P, P)
    top = skyscraper(v, 13, G, [M, H], [None, 2])
    v.ball(13, top, P)
    return v


@level
def l203():  # the ramp castle: a tower on the ramp, boulders on the ground
    v = L([5, 3, 2, 4], RAMPA)
    top = tower(v, 19, RT, [(P, True, (0,)), (M, False, (2,))])
    v.ball(19, top, P)
    cup(v, 4.5, G, M, P)
    cage(v, 0.8, G, H, kind=0)
    return v


@level
def l204():  # the long fall: a ball on a stilt spire above a bunker
    v = L([2, 3, 1, 5])
    t = spire(v, 10, G, [P, M, M], 3, kind=None)
    perch(v, 10, t, H, P)
    bunker(v, 15, G, kind=0, wide=True)
    column(v, 20, G, [M], 1, kind=2)
    return v


@level
def l205():  # the boulder gallery on the mesa: cups, shelf and tower
    v = L([1, 4, 5, 3], MESETA)
    cup(v, 10.5, MT, P, P)
    shelf(v, 15, MT, M, balls=(M, P), kinds=(2,))
    column(v, 21, MT, [M], 1, kind=0)
    v.enemy(2.5, G, 0)
    return v


@level
def l206():  # the dam: a row of stone balls held by a single plank wall
    v = L([3, 5, 2, 4])
    for i in range(3):
        v.ball(8 + 1.05 * i, G, P)
    v.post(11.4, G, M)
    tower(v, 15, G, [(M, True, (0, 0)), (M, False, (2,))])
    spire(v, 20, G, [H, H, H], 3, kind=0)
    return v


@level
def l207():  # the tank quarry: balls over tanks over toads
    v = L([5, 2, 4, 1])
    top = skyscraper(v, 14, G, [P], [0])
    tanks(v, 13.4, top, 2)
    top = skyscraper(v, 14, top, [M], [None])
    v.ball(14, top, P)
    cage(v, 8.5, G, H, kind=2)
    return v


@level
def l208():  # three spires, three boulders
    v = L([4, 3, 5, 2])
    for i, (m, k) in enumerate(((M, 0), (P, 2), (H, 0))):
        t = spire(v, 9 + 3.6 * i, G, [m, m], 2, kind=None)
        v.enemy(9 + 3.6 * i, G, k)
        perch(v, 9 + 3.6 * i, t, m, P)
    return v


@level
def l209():  # the citadel of rocks
    v = L([2, 5, 3, 4])
    bunker(v, 8, G, kind=0)
    top = skyscraper(v, 13.5, G, [P, M], [2, 0])
    cup(v, 13.5, top, M, P)
    shelf(v, 19, G, H, balls=(P,), kinds=(1,))
    return v


@level
def l210():  # the boulder king: all the rock of the map over one hall
    v = L([5, 4, 3, 2], MESETA)
    top = skyscraper(v, 14.5, MT, [P], [2])
    v.enemy(11.8, MT, 0)
    v.ball(13.8, top, P)
    v.ball(15.2, top, P)
    cup(v, 10, MT, M, P)
    shelf(v, 20.5, MT, M, balls=(P,), tall=False, kinds=(0,))
    v.enemy(2.5, G, 1)
    return v


# Difficulty steps from the level bot (late_tune.json).
TUNE = late.tunes(LEVELS)


# Play order, easiest first, from the level bot's random player.


# Play order, easiest first, from the level bot's random player.
ORDER = [
    "l169", "l170", "l177", "l197", "l205", "l203", "l192", "l202",
    "l185", "l187", "l195", "l207", "l210", "l184", "l181", "l183",
    "l196", "l175", "l191", "l189", "l179", "l186", "l194", "l176",
    "l206", "l198", "l200", "l180", "l204", "l209", "l201", "l172",
    "l173", "l188", "l208", "l178", "l174", "l193", "l182", "l171",
    "l199", "l190",
]
