"""Map 5, levels 169-210: boulders.

Stone and wooden balls rest on the roofs of halls, on perches, stairs, racks and in cups above
the enemies; knock what holds them and they roll down. The first levels show the boulders on
plain halls and towers; later ones put them over the cages, bunkers, tank rows and toppling
towers of maps 2 to 4, over toads boxed in stone cages that the halls stand on, and over
cells of fixed stone.
"""
import kit
from kit import G, H, M, MESETA, P, RAMPA, Level, bunker, cage, cup, pyramid, tanks
import sets5 as s
from sets5 import (battlements, cell, column, gallery, hall, perch, pillar, plinth, rack, spire,
                   stair, wall)

GROUND = 5
LEVELS = []
MT = MESETA[3]
RT = RAMPA[3]


def level(fn):
    LEVELS.append(fn)
    return fn


def footed(h, base=G):
    """Posts whose middle is lower than h above the ground stand fixed: the storeys break
    above their feet, and the solver has fewer loose pieces to carry."""
    def wrap(fn):
        def build():
            v = fn()
            for b in v.blocks:
                if b["rotacionesObjectosZ"] == 90 and base < b["posicionesObjectos"][1] < base + h:
                    b["isKinematic"] = True
            return v
        build.__name__ = fn.__name__
        return build
    return wrap


def L(birds, terrain=None):
    return Level(birds, GROUND, terrain)


def W(kinds=(), roof=None, mat=M):
    return (mat, kinds, roof)


@level
def l169():  # three halls, a boulder between the battlements of every roof
    v = L([0, 0, 1, 0])
    for x, (m1, m2), (k1, k2), foot in ((4, (M, M), ((0,), ()), None),
                                        (10, (H, M), ((), ()), (H, 0)),
                                        (16, (M, H), ((), (0,)), None)):
        top = hall(v, x, G, [W(k1, mat=m1), W(k2, mat=m2)], footing=foot)
        battlements(v, x, top, M, balls=())
    for x in (7, 13):
        pillar(v, x, G, [M, M], P)
    cup(v, 0.5, G, M, P)
    return v


@level
def l170():  # the twin lookouts: slim towers on footings, a toad hall between them
    v = L([0, 1, 0, 2])
    for x, m in ((4.5, M), (15.5, H)):
        top = plinth(v, x, G, M, 2)
        column(v, x, top, [m, m], (0, None), ball=P)
        for d in (-2, 2):
            pillar(v, x + d, G, [M], M)
    top = hall(v, 10, G, [W((), roof=P)], footing=(H, 0))
    cup(v, 10, top, M, P)
    return v


@level
def l171():  # the long gallery: a deck of three spans, a slim tower with a boulder on each
    v = L([1, 0, 2, 0])
    top = gallery(v, 2, G, M, 3, deck=M, kinds=(0, 2, None))
    for i, m in enumerate((H, M, H)):
        spire(v, 4 + 4.1 * i, top, [m, M], (0 if i == 1 else None,), ball=P)
    column(v, 17.5, G, [M, M], (0, None), ball=P)
    return v


@level
def l172():  # the boulder pyramid: a lookout on a pyramid of cubes, balls all round
    v = L([0, 2, 1, 3])
    top = pyramid(v, 11, G, M, 5, mats=[P, M, M, H, M], flat=True)
    column(v, 11, top, [M], (0,), ball=P)
    column(v, 4, G, [M, M], (None, 0), ball=P)
    top = cage(v, 18, G, P, kind=0)
    column(v, 18, top, [M], (), ball=P)
    for x in (6.5, 15.5):
        pillar(v, x, G, [M, M], P)
    return v


@level
@footed(1.05)
def l173():  # the cascade: a stair of shelves, each ball falls on the step below
    v = L([2, 0, 1, 4])
    stair(v, 3, G, M, 4, ball=P, kinds=(0, None, 2, None))
    top = hall(v, 15, G, [W(()), W((), mat=H)])
    battlements(v, 15, top, M, balls=(P,))
    return v


@level
def l174():  # the tank store: a stone-roofed hall of tanks, boulders and lookouts round it
    v = L([1, 3, 0, 2])
    top = hall(v, 10, G, [W((), roof=P), W((0,))])
    battlements(v, 10, top, M, balls=(P,))
    tanks(v, 9.4, G, 2)
    for x, m in ((4.5, P), (15.5, M)):
        top = cage(v, x, G, m, kind=0)
        column(v, x, top, [H], (None,), ball=P)
    for x in (7, 13):
        pillar(v, x, G, [M, M], P)
    return v


@level
def l175():  # the mesa's brink: cups of stone at its edge over the camp below
    v = L([0, 1, 2, 0], MESETA)
    for x in (10, 12.5):
        cup(v, x, MT, M, P)
    pillar(v, 14.3, MT, [M, M], P)
    top = hall(v, 17, MT, [W((2,))])
    spire(v, 17, top, [H], (), ball=P)
    column(v, 21, MT, [M], (0,), ball=M)
    top = hall(v, 1.2, G, [W((0,)), W(())])
    cup(v, 1.2, top, M, P)
    return v


@level
def l176():  # a roof on a roof: the high hall totters under its boulders
    v = L([3, 1, 0, 2])
    top = hall(v, 10.5, G, [W(()), W((2,), mat=H)])
    cup(v, 10.5, top, M, P)
    for x in (4.5, 16.5):
        top = hall(v, x, G, [W(())], footing=(P, 0))
        battlements(v, x, top, M, balls=())
    for x in (7.5, 13.5):
        pillar(v, x, G, [M], P)
    return v


@level
def l177():  # the ramp: balls wait at its top above a row of tanks
    v = L([4, 0, 1, 2], RAMPA)
    top = hall(v, 19, RT, [W(())], footing=(P, 0))
    battlements(v, 19, top, M, balls=())
    pillar(v, 5.2, G, [M, M], P)
    tanks(v, -3.6, G, 2)
    top = hall(v, 2.5, G, [W(()), W((2,), mat=H)], footing=(P, 0))
    battlements(v, 2.5, top, M, balls=())
    return v


@level
def l178():  # the bell tower: a ball in a cage at the top of two storeys
    v = L([2, 1, 3, 0])
    top = hall(v, 11, G, [W((), mat=P), W(())])
    top = cage(v, 11, top, H, kind=0)
    v.ball(11, top, P)
    for x, m in ((5, P), (17, M)):
        top = cage(v, x, G, m, kind=0)
        column(v, x, top, [M], (None,), ball=P)
    v.ball(7.8, G, P)
    v.ball(14.2, G, P)
    return v


@level
@footed(1.05)
def l179():  # the skittles: five slim towers in a row, boulders poised on them
    v = L([1, 0, 4, 2])
    for i, m in enumerate((M, H, M, H, M)):
        spire(v, 4 + 3.1 * i, G, [m] * (4 if i % 2 else 3), (0,) if i % 2 else (),
              ball=P if i % 2 == 0 else None)
    v.ball(1.5, G, P)
    return v


@level
def l180():  # the quarry: a stone bunker under halls and a perch of balls
    v = L([5, 0, 2, 1])
    top = bunker(v, 11, G, kind=2, wide=True)
    top = hall(v, 11, top, [W((), mat=H)])
    perch(v, 11, top, M, P)
    for x in (5.5, 16.5):
        top = hall(v, x, G, [W((0,) if x < 10 else ()), W(())])
        battlements(v, x, top, M, balls=(P,))
    return v


@level
def l181():  # the stone hall with a cup on its roof, spires of toads either side
    v = L([0, 3, 2, 1])
    top = hall(v, 11, G, [W((0,), mat=P), W(())])
    cup(v, 11, top, M, P)
    for x in (9.2, 12.8):
        v.ball(x, top, M)
    for x, k in ((5.2, 2), (16.8, 0)):
        spire(v, x, G, [M, H, M], (k,), ball=P)
    for x in (2.5, 19.5):
        pillar(v, x, G, [M, P], M)
    return v


@level
def l182():  # the aqueduct: two decks of spans, boulders on the upper
    v = L([2, 4, 1, 0])
    top = gallery(v, 2.5, G, M, 3, deck=M, kinds=(None, 2, None))
    for i, m in enumerate((P, P, M)):
        t = cage(v, 4.5 + 4.1 * i, top, m, kind=0)
        cup(v, 4.5 + 4.1 * i, t, H, P)
    for x in (6.55, 10.65):
        pillar(v, x, top, [H], None)
    return v


@level
def l183():  # the mesa fortress, boulders on its battlements
    v = L([1, 5, 3, 2], MESETA)
    top = hall(v, 15, MT, [W((2,), mat=P)])
    spire(v, 15, top, [M], (), ball=P)
    for dx in (-1.6, 1.6):
        v.ball(15 + dx, top, P)
    cage(v, 20.5, MT, M, kind=0)
    v.ball(20.5, MT + 2.53, P)
    for x in (9.8, 12.3, 17.95):
        pillar(v, x, MT, [M] if x > 17 else [M, M], P)
    top = hall(v, 1.2, G, [W((), mat=H), W(())])
    cup(v, 1.2, top, M, P)
    return v


@level
@footed(1.05)
def l184():  # the tank cellar: a stair of balls leans on a two-bay cellar of tanks; roll them in
    v = L([0, 1, 2, 3])
    top = gallery(v, 5.5, G, M, 2, deck=P, kinds=(None, 2))
    tanks(v, 6.9, G, 2)
    top = hall(v, 9.55, top, [W((0,), mat=H)])
    battlements(v, 9.55, top, M, balls=(P,))
    stair(v, -1.6, G, M, 3, ball=P, kinds=(0, None, None))
    spire(v, 17.5, G, [M, H], (), ball=P)
    return v


@level
def l185():  # the ice slide: balls on an ice pyramid between two halls
    v = L([4, 2, 0, 1])
    top = pyramid(v, 11, G, H, 4, flat=True)
    for dx in (-1.2, 1.2):
        v.ball(11 + dx, top, P)
    v.enemy(11, top, 0)
    for x in (4.8, 17.2):
        top = plinth(v, x, G, M, 4, kin=True)
        top = hall(v, x, top, [W((0,)), W((), mat=H)])
        battlements(v, x, top, M, balls=(M,))
    for x in (7.9, 14.1):
        pillar(v, x, G, [M], P)
    return v


@level
def l186():  # the high shelf strung between two towers, full of balls
    v = L([3, 2, 5, 1])
    for x in (9, 13):
        column(v, x, G, [M, M], ())
    v.enemy(11, G, 0)
    top = v.plank(11, G + 9.04, P)
    v.ball(10.4, top, P)
    v.ball(11.6, top, M)
    for x in (4.5, 17.5):
        top = hall(v, x, G, [W((), mat=H), W(())], footing=(P if x < 10 else H, 0))
        battlements(v, x, top, M, balls=())
    return v


@level
def l187():  # the ramp city: towers on the slope's top, boulders parked above them
    v = L([1, 4, 0, 2], RAMPA)
    spire(v, 17.2, RT, [M, H], (), ball=P)
    cup(v, 20.5, RT, P, P)
    top = hall(v, 2, G, [W((0,)), W((0,), mat=H)], footing=(P, 2))
    battlements(v, 2, top, M, balls=())
    cage(v, -2, G, P, kind=0)
    pillar(v, 5, G, [M, M], P)
    return v


@level
def l188():  # the dropping cage: a ball perched over a cage on tall stilts
    v = L([2, 0, 3, 4])
    top = column(v, 11, G, [P, M], (0,))
    cup(v, 11, top, M, P)
    for x in (2.5, 19.5):
        pillar(v, x, G, [M, M], P)
    for x, m, k in ((6.5, P, 0), (15.5, H, 2)):
        top = cage(v, x, G, m, kind=k, high=2)
        top = hall(v, x, top, [W((0,), mat=H)])
        v.ball(x, top, P)
    return v


@level
def l189():  # the wheel house: a stone room of balls under a hall, spires either side
    v = L([5, 1, 3, 2])
    top = hall(v, 11, G, [W((), mat=P)])
    for dx in (-0.65, 0.65):
        v.ball(11 + dx, G, M)
    top = hall(v, 11, top, [W((0,))])
    battlements(v, 11, top, M, balls=(P,))
    for x, k in ((5.5, 2), (16.5, 0)):
        spire(v, x, G, [M, H, M, M], (k,), ball=P)
    s.crate(v, 2, G, P)
    pillar(v, 20, G, [P, M], M)
    return v


@level
@footed(1.05, MT)
def l190():  # the mesa terraces: a stair of shelves on the table, a camp below
    v = L([0, 2, 4, 1], MESETA)
    stair(v, 10.2, MT, M, 3, ball=P, kinds=(0, None, None))
    top = hall(v, 18.3, MT, [W((0,))])
    battlements(v, 18.3, top, H, balls=(P,))
    column(v, 21.5, MT, [M], ())
    top = hall(v, 1.3, G, [W(())])
    perch(v, 1.3, top, M, P)
    return v


@level
def l191():  # the dominoes: five slim towers in a row, the first pushed by a perched boulder
    v = L([4, 3, 1, 0])
    for i, m in enumerate((M, P, M, M, M)):
        top = column(v, 4 + 3.2 * i, G, [m, M], (), ball=P if i % 2 == 0 else None)
        if i % 2:
            v.enemy(4 + 3.2 * i, top, 0)
    for x in (8.8, 15.2):
        v.enemy(x, G, 0)
    perch(v, 1, G, M, P, tall=True)
    v.ball(19.3, G, P)
    return v


@level
def l192():  # the powder frame: tanks in every bay of a stone frame, a sealed lookout
    v = L([3, 2, 0, 5])
    top = gallery(v, 1.5, G, P, 3, deck=M, balls=((0, P), (2, P)))
    for i in range(3):
        tanks(v, 2.9 + 4.1 * i, G, 2)
    v.enemy(7.6, top - 1.01, 0)
    top = cell(v, 17.8, G, 0, thick=2)
    column(v, 17.8, top, [M], (0,), ball=P)
    return v


@level
def l193():  # the stacked perches: a spire of four storeys between two halls
    v = L([1, 2, 4, 3])
    spire(v, 11, G, [P, M, H, M], (None, None, 2), ball=P)
    for x in (7.8, 14.2):
        cup(v, x, G, M, P)
    for x, m in ((3.5, M), (18.5, H)):
        top = hall(v, x, G, [W((0,)), W((), mat=m)], footing=(P, 0) if m == H else None)
        battlements(v, x, top, M, balls=())
    return v


@level
def l194():  # the quarry cart: a rack of stone balls over a hall of tanks
    v = L([2, 5, 0, 1])
    top = hall(v, 7, G, [W((), mat=P), W((0,))])
    tanks(v, 6.4, G, 2)
    cup(v, 7, top, M, P)
    top = hall(v, 15.5, G, [W((0,), mat=P), W((), mat=H)])
    spire(v, 15.5, top, [M], ())
    column(v, 1.5, G, [M, P], (None, 0), ball=P)
    for x in (11.25, 19.8):
        cup(v, x, G, M, P)
    return v


@level
def l195():  # the boulder house: a ball on every floor of a hall with a spire on top
    v = L([0, 4, 3, 2])
    b = G
    for m, k in ((P, 0), (M, None)):
        top = v.post(11 - 1.7, b, m, tall=True)
        v.post(11 + 1.7, b, m, tall=True)
        if k is not None:
            v.enemy(10.4, b, k)
        v.ball(11.8, b, P)
        b = v.plank(11, top, m)
    spire(v, 11, b, [H], ())
    for x in (5.5, 16.5):
        top = plinth(v, x, G, M, 2)
        column(v, x, top, [M, H], (), ball=P)
    cage(v, 2, G, P, kind=0)
    cage(v, 20.2, G, M, kind=2)
    return v


@level
def l196():  # the ramp's boulder run: balls on a stair at the slope's top
    v = L([4, 1, 2, 3], RAMPA)
    top = hall(v, 19, RT, [W((0,))], footing=(M, 0))
    battlements(v, 19, top, M, balls=())
    stair(v, -1.5, G, M, 3, kinds=(0, None, None))
    pillar(v, 5, G, [M, M], P)
    return v


@level
def l197():  # the wobbly crown: three balls on a stone roof
    v = L([3, 2, 1, 4])
    top = hall(v, 10, G, [W((2,)), W((0,), mat=P)], footing=(M, 0))
    battlements(v, 10, top, P, balls=())
    top = hall(v, 4, G, [W(()), W((), mat=H)], footing=(P, 0))
    battlements(v, 4, top, M, balls=())
    column(v, 16, G, [M, H], (), ball=P)
    tanks(v, 18.5, G, 2)
    for x in (7, 13):
        pillar(v, x, G, [M, M], P)
    cup(v, 0.5, G, M, P)
    return v


@level
def l198():  # the mesa bunker: a sealed cell and a fixed stone hut under boulders
    v = L([5, 2, 1, 5], MESETA)
    top = hall(v, 13.5, MT, [W((), mat=P)])
    spire(v, 13.5, top, [M], (), ball=P)
    top = cage(v, 19, MT, H, kind=0, high=1)
    perch(v, 19, top, M, P)
    cup(v, 10.3, MT, M, P)
    pillar(v, 16.3, MT, [M, M], P)
    pillar(v, 22.2, MT, [P, M], P)
    top = plinth(v, 1.2, G, P, 4)
    top = hall(v, 1.2, top, [W(()), W(())])
    battlements(v, 1.2, top, M, balls=(P,))
    top = cell(v, -3.5, G, 0, thick=2)
    v.ball(-3.5, top, P)
    return v


@level
def l199():  # twin bell towers: a caged boulder on each
    v = L([2, 4, 5, 1])
    for x, m in ((6, M), (16, H)):
        top = hall(v, x, G, [W((), mat=P), W((), mat=m)])
        top = cage(v, x, top, m, kind=0)
        v.ball(x, top, P)
    top = cage(v, 11, G, P, kind=1)
    v.ball(11, top, P)
    for x in (1.5, 20.5):
        cup(v, x, G, M, P)
    return v


@level
def l200():  # the vault: a sealed cell under a lookout, halls of boulders either side
    v = L([1, 5, 2, 3])
    top = cell(v, 11, G, 2)
    column(v, 11, top, [M, M], (0,), ball=P)
    for x, m in ((5.5, M), (16.5, H)):
        top = plinth(v, x, G, m, 4, kin=True)
        top = hall(v, x, top, [W((0,)), W((), mat=m, roof=P)])
        battlements(v, x, top, M, balls=(P,))
    for x in (8.45, 13.55):
        pillar(v, x, G, [M], P)
    tanks(v, 1.7, G, 1)
    tanks(v, 20.3, G, 1)
    return v


@level
@footed(1.05)
def l201():  # stepped shelves: two stairs, each ball falls on the step below
    v = L([3, 1, 4, 0])
    stair(v, 1, G, M, 3, kinds=(0, None, None))
    stair(v, 9.8, G, H, 4, kinds=(None, 0))
    return v


@level
def l202():  # the quarry wall: a wall of cubes with boulders on top, a sealed cell behind
    v = L([2, 5, 3, 2])
    for x in (2.25, 3.75, 5.25, 6.75):
        wall(v, x, G, M if x != 5.25 else P, 3)
    for x in (3, 4.5, 6):
        kit.cupped(v, x, G + 2.02, P)
    top = cell(v, 9.8, G, 0, thick=2)
    v.ball(9.8, top, P)
    top = plinth(v, 14.5, G, M, 4)
    top = hall(v, 14.5, top, [W((0,)), W((), mat=H)])
    battlements(v, 14.5, top, M, balls=(P,))
    spire(v, 18.8, G, [M, H, M], (), ball=P)
    return v


@level
def l203():  # the ramp castle: a two-storey hall on the slope's top, a sealed cell below
    v = L([5, 3, 2, 4], RAMPA)
    top = hall(v, 19, RT, [W((), mat=P), W(())])
    battlements(v, 19, top, M, balls=())
    top = cell(v, 0.6, G, 0, thick=2)
    column(v, 0.6, top, [H], (), ball=P)
    cup(v, 4.6, G, M, P)
    cage(v, -4.3, G, H, kind=0)
    pillar(v, -6.9, G, [M, M], P)
    return v


@level
def l204():  # the long fall: a boulder on a stilt spire above a fixed bunker
    v = L([2, 5, 1, 2])
    spire(v, 9, G, [P, M, M], (None, None, 2))
    perch(v, 9, G + 3 * 2.52, H, P)
    top = hall(v, 15, G, [W((), mat=P), W(())])
    battlements(v, 15, top, M, balls=(P,))
    top = cell(v, 3.5, G, 0)
    pillar(v, 3.5, top, [M], P)
    pillar(v, 6.5, G, [M, M], P)
    top = hall(v, -0.5, G, [W(()), W((), mat=H)])
    battlements(v, -0.5, top, M, balls=(P,))
    top = plinth(v, 20.3, G, P, 2)
    column(v, 20.3, top, [M], (), ball=P)
    return v


@level
def l205():  # the boulder gallery on the mesa, a sealed cell at its head
    v = L([1, 5, 2, 5], MESETA)
    cell(v, 11.5, MT, 0, thick=2)
    top = gallery(v, 14.2, MT, M, 2, deck=M, kinds=())
    for i in range(2):
        spire(v, 16.2 + 4.1 * i, top, [H], (), ball=P)
    top = plinth(v, 1.2, G, M, 4)
    top = hall(v, 1.2, top, [W((0,)), W(())])
    battlements(v, 1.2, top, M, balls=(P,))
    rack(v, -3.2, G, M, (P, M))
    return v


@level
def l206():  # the dam: a row of stone balls held by one post, a sealed cell downstream
    v = L([5, 2, 3, 5])
    for i in range(3):
        v.ball(4.6 + 1.05 * i, G, P)
    v.post(7.5, G, M, tall=True)
    top = plinth(v, 11.5, G, P, 4)
    top = hall(v, 11.5, top, [W((0,)), W(())])
    battlements(v, 11.5, top, M, balls=(P,))
    spire(v, 16.2, G, [H, H, H], (None, None, 0), ball=P)
    rack(v, 20, G, M, (P, P))
    cell(v, 1.2, G, 0, thick=2)
    return v


@level
def l207():  # the tank quarry: tanks on a stone floor under a hall, a sealed cell aside
    v = L([5, 2, 4, 2])
    top = hall(v, 12, G, [W((), mat=P)])
    tanks(v, 11.4, G, 2)
    top = hall(v, 12, top, [W((0,))])
    battlements(v, 12, top, M, balls=(P,))
    s.crate(v, 5.75, G, H, long=False)
    top = cell(v, 1.6, G, 0, thick=2)
    spire(v, 1.6, top, [M], (), ball=P)
    top = plinth(v, 17.5, G, P, 2)
    column(v, 17.5, top, [M, M], (), ball=P)
    for x in (8.75, 20.5):
        cup(v, x, G, M, P)
    return v


@level
def l208():  # three spires, three boulders, two sealed cells between them
    v = L([5, 2, 3, 5])
    for x, m, k in ((5, M, (None, None, 2)), (11, P, ()), (17, H, ())):
        top = spire(v, x, G, [m, M, m], k)
        cup(v, x, top, M, P)
    cell(v, 8, G, 0)
    for sgn in (-1, 1):
        v.cube(14 + sgn * 1.06, G, P)
    top = v.plank(14, G + 1.01, P, long=False)
    v.ball(14, top, P)
    return v


@level
def l209():  # the citadel of rocks: a bunker, a hall with a cup on its roof, a sealed tower
    v = L([2, 5, 3, 4])
    top = bunker(v, 4, G, kind=0)
    perch(v, 4, top, M, P)
    top = hall(v, 10, G, [W((2,), mat=P), W(())])
    cup(v, 10, top, M, P)
    top = cell(v, 15.5, G, 0)
    column(v, 15.5, top, [M, M], (None, 0), ball=P, stiff=1)
    spire(v, 19.8, G, [M, H, M], (), ball=P)
    return v


@level
def l210():  # the boulder king: a great stone hall on the mesa between two sealed cells
    v = L([5, 2, 3, 5], MESETA)
    top = hall(v, 15.5, MT, [W((1,), mat=P)])
    spire(v, 15.5, top, [M], (), ball=P)
    for dx in (-1.6, 1.6):
        v.ball(15.5 + dx, top, P)
    top = s.crate(v, 11.5, MT, H, high=1)
    perch(v, 11.5, top, H, P)
    top = s.crate(v, 20, MT, M, high=1)
    perch(v, 20, top, H, P)
    top = plinth(v, 1.2, G, P, 4)
    top = hall(v, 1.2, top, [W(()), W((), mat=H)])
    battlements(v, 1.2, top, M, balls=(P,))
    top = cell(v, -3.5, G, 0, thick=2)
    v.ball(-3.5, top, P)
    return v


# Difficulty from the level bot's random player: plainer birds (launch order) where a level
# was easier than its place on the map's curve.
TUNE = {
    "l197": {"birds": [0, 2, 1, 4]},
    "l173": {"birds": [1, 0, 4, 1]},
    "l190": {"birds": [0, 2, 4, 0]},
    "l208": {"birds": [0, 0, 5, 0]},
    "l204": {"birds": [0, 5, 0, 2]},
    "l179": {"birds": [0, 0, 0, 0]},
    "l183": {"birds": [0, 5, 3, 0]},
    "l169": {"birds": [0, 0, 0, 0]},
    "l170": {"birds": [0, 0, 0, 2]},
    "l171": {"birds": [0, 0, 2, 0]},
    "l181": {"birds": [1, 0, 2, 0]},
    "l182": {"birds": [0, 0, 0, 0]},
    "l184": {"birds": [0, 0, 0, 0], "tanks": 2},
    "l185": {"birds": [0, 2, 0, 0]},
    "l189": {"birds": [5, 0, 0, 2]},
    "l191": {"birds": [0, 0, 0, 0]},
    "l192": {"birds": [2, 0, 0, 5]},
    "l194": {"birds": [0, 5, 0, 0]},
    "l198": {"birds": [5, 3, 4, 3]},
    "l199": {"birds": [2, 0, 5, 0]},
    "l202": {"birds": [3, 5, 0, 5]},
    "l203": {"birds": [0, 2, 0, 2]},
    "l210": {"birds": [3, 2, 0, 5]},
    "l187": {"birds": [0, 0, 0, 0]},
    "l201": {"birds": [0, 0, 0, 0]},
    "l180": {"birds": [0, 2, 0, 0]},
    "l207": {"birds": [0, 2, 0, 2]},
    "l177": {"birds": [0, 0, 1, 0]},
    "l196": {"birds": [0, 1, 0, 0]},
    "l195": {"birds": [0, 0, 3, 0]},
    "l178": {"birds": [0, 1, 0, 0]},
    "l206": {"birds": [0, 2, 0, 5]},
    "l186": {"birds": [0, 2, 0, 1]},
    "l188": {"birds": [0, 0, 3, 0]},
    "l174": {"birds": [0, 3, 0, 0]},
    "l200": {"birds": [0, 5, 0, 3]},
}

# Play order, easiest first, from the level bot's random player.
ORDER = [
    "l184", "l194", "l187", "l191", "l197", "l171", "l193", "l177",
    "l176", "l170", "l182", "l174", "l181", "l188", "l186", "l204",
    "l208", "l200", "l199", "l185", "l209", "l195", "l206", "l178",
    "l201", "l175", "l169", "l198", "l196", "l189", "l172", "l205",
    "l183", "l173", "l210", "l179", "l180", "l203", "l192", "l202",
    "l190", "l207",
]


if __name__ == "__main__":
    kit.check(LEVELS)
