"""Map 4, levels 127-168: tall towers that topple.

Towers of two to four storeys on footings of cubes carry their enemies high above the ground
and fill the screen's height; knocked at the right height they fall into their neighbours, so
a row of them goes down like dominoes. The later levels build cities of towers round the
bunkers, cages and tank rows of maps 2 and 3, and seal enemies in fixed stone that only a bomb
or a blast opens.
"""
import kit
from kit import G, H, M, MESETA, P, RAMPA, Level, bunker, cage, hut, pyramid, tanks
from sets4 import column, footing, hall, highrise, pillar, rooted_column, sealed, stilts

GROUND = 4
LEVELS = []
MT = MESETA[3]
RT = RAMPA[3]


def level(fn):
    LEVELS.append(fn)
    return fn


def L(birds, terrain=None):
    return Level(birds, GROUND, terrain)


# ---------------------------------------------------------------- one tower, then two
@level
def l127():  # one tall wooden tower with a room on each floor, a woodpile at its foot
    v = L([0, 1, 0, 2])
    highrise(v, 12.5, G, [M, M], [0, 2], rows=2, fmats=(P, M), rooms=(0, 1), cap="bat",
             cap_mat=M, top=0)
    pillar(v, 7.5, G, [M, M, M])
    pillar(v, 8.6, G, [M, M])
    v.tank(17.4, G)
    pyramid(v, 20, G, M, 3)
    v.deco(4, 0)
    return v


@level
def l128():  # a stilt tower of ice: tip it over onto the hall
    v = L([1, 0, 2, 0])
    stilts(v, 10.5, G, [M, H, H, H], kind=1, fmats=(P,))
    top = hall(v, 15.4, G, M, 2, kinds=((0, 0), (1, 2)))
    for x in (15.4, 19.5):
        pyramid(v, x, top, H, 3)
    pillar(v, 6.5, G, [M, M, M])
    v.deco(4, 4)
    return v


@level
def l129():  # two slim towers: the first falls onto the second, then the ice hut
    v = L([0, 3, 1, 2])
    # Helmets' boxes stay on slim tops.
    rooted_column(v, 9.5, G, [M, M], kind=2, rows=2, fmats=(M, P), cap=M)
    rooted_column(v, 14, G, [M, H], kind=2, rows=2, fmats=(P,))
    top = hut(v, 19, G, H, wide=True, inside=(0, 0))
    for x in (17.6, 19, 20.4):
        pillar(v, x, top, [H, H] if x != 19 else [H])
    pillar(v, 6, G, [M, M, M])
    pillar(v, 7.1, G, [M, M])
    v.deco(3, 1)
    return v


@level
def l130():  # a skyscraper of wood with a toad on each floor
    v = L([2, 1, 0, 3])
    highrise(v, 12.5, G, [M, M], [0, 2], rows=1, fmats=(P,), rooms=(0, 1), cap="spire")
    tanks(v, 16.5, G, 2, step=1.2)
    pyramid(v, 20.5, G, M, 4, flat=True)
    v.enemy(20.5, G + 3.54, 0)
    pillar(v, 8, G, [M, H, M])
    pillar(v, 6.9, G, [M, M])
    v.deco(5, 2)
    return v


@level
def l131():  # three dominoes of wood and ice, an ice cage at the end of the row
    v = L([1, 2, 0, 0])
    for i, (mats, k) in enumerate((([M, M], None), ([H, M], 2), ([M, H], 2))):
        rooted_column(v, 8 + 3.6 * i, G, mats, kind=k, rows=2, fmats=(M, P))
    cage(v, 19.6, G, H)
    pillar(v, 21.6, G, [H, H])
    v.deco(4, 3)
    return v


@level
def l132():  # a tower on the mesa, a tank and an ice column beside it
    v = L([3, 0, 2, 1], MESETA)
    highrise(v, 12.5, MT, [M], [0], rows=2, fmats=(P, M), rooms=(0,), cap="bat", top=1)
    v.tank(16.5, MT)
    column(v, 19.5, MT, [H], kind=2, rows=2, fmats=(M, P), cap=H)
    pillar(v, 21.6, MT, [M, M, M])
    pillar(v, 9.8, MT, [M, M])
    v.deco(27, 4)
    return v


@level
def l133():  # a tower of cages, three high
    v = L([2, 4, 1, 0])
    b = footing(v, 13, G, 2, 2, (P, M))
    top = cage(v, 13, b, H, kind=0)
    top = cage(v, 13, top, M, kind=1)
    top = cage(v, 13, top, H, kind=0)
    v.tri(13, top, H)
    tanks(v, 7.5, G, 2)
    stilts(v, 18.8, G, [M, M, M], kind=None, fmats=(M,), cap=M)
    pillar(v, 21.3, G, [M, M])
    v.deco(23.5, 0)
    return v


@level
def l134():  # stone base, ice top: a tower that breaks where it is thin
    v = L([1, 3, 5, 2])
    highrise(v, 12.5, G, [P, H], [2, 0], rows=1, fmats=(P,), rooms=(0, 1), room_mat=H,
             cap="bat", top=3)
    stilts(v, 18, G, [H, H, H], kind=0, fmats=(P,))
    pillar(v, 20.5, G, [P, H, H])
    pillar(v, 7.5, G, [H, H])
    pillar(v, 8.6, G, [H])
    v.deco(4, 1)
    return v


@level
def l135():  # twin towers and a sky bridge between them
    v = L([3, 2, 4, 1])
    t1 = column(v, 10, G, [M, M], kind=None, rows=2, fmats=(P, M))
    column(v, 15.4, G, [M, M], kind=None, rows=2, fmats=(P, M))
    top = v.plank(12.7, t1, M)
    v.enemy(12.7, top, 0)
    hut(v, 12.7, G, M, inside=(2,))
    stilts(v, 19.8, G, [M, M, H], kind=1, rows=2, fmats=(P, M))
    pillar(v, 7, G, [M, M, M])
    v.deco(4, 2)
    return v


@level
def l136():  # a leaning row: towers of falling height
    v = L([4, 1, 2, 0])
    column(v, 7.5, G, [M, M], kind=0, rows=2, fmats=(P, M))
    column(v, 10.9, G, [H, M], kind=0, rows=1, fmats=(M,))
    stilts(v, 14.3, G, [M, M, H], kind=2, fmats=(M,))
    stilts(v, 17.5, G, [M, M], kind=0, fmats=(M,))
    v.tank(19.8, G)
    v.enemy(21.2, G, 1)
    pillar(v, 5, G, [M, M])
    v.deco(3, 4)
    return v


@level
def l137():  # a stone arch of two columns: knock the toads off its lintel
    v = L([2, 5, 1, 3])
    column(v, 10.7, G, [P, P], kind=None, fmats=(P,))
    t = column(v, 15.3, G, [P, P], kind=None, fmats=(P,))
    top = v.plank(13, t, P)
    hut(v, 13, G, H, inside=(2,))
    v.enemy(12.4, top, 0)
    v.enemy(13.6, top, 0)
    v.cube(11.45, top, P)
    v.cube(14.55, top, P)
    stilts(v, 19.5, G, [P, P, M], kind=1, rows=2, fmats=(P, M))
    pillar(v, 7.5, G, [P, M, M])
    pillar(v, 8.6, G, [P, M])
    v.deco(5, 0)
    return v


@level
def l138():  # a clock tower on the ramp, a tank row at its foot
    v = L([1, 4, 3, 2], RAMPA)
    highrise(v, 19, RT, [M], [0], rows=2, fmats=(P, M), rooms=(0,), cap="spire")
    tanks(v, -0.55, G, 2)
    hut(v, 2.6, G, M, inside=(0,))  # sheltered: one lucky bird does not clear the field
    column(v, 4.7, G, [M, M], kind=2, rows=2, fmats=(M, P))
    pyramid(v, -2.8, G, M, 3)
    v.deco(-3, 3)
    return v


@level
def l139():  # four stilts like a forest of poles
    v = L([3, 1, 4, 0])
    for i, (m, k, n) in enumerate(((M, 0, 3), (H, 2, 4), (M, 1, 3), (H, 0, 4))):
        stilts(v, 7.5 + 3.6 * i, G, [m] * n, kind=k, fmats=(P, M))
    pillar(v, 21.5, G, [M, H])
    v.deco(4, 1)
    return v


@level
def l140():  # a tower between two tanks
    v = L([2, 3, 5, 1])
    v.tank(9, G)
    highrise(v, 12.8, G, [M, H], [0, 1], rows=2, fmats=(M, P), rooms=(0, 1), room_mat=M,
             cap="tri")
    v.tank(16.6, G)
    column(v, 19.8, G, [M, H], kind=2, rows=2, fmats=(P, M))
    pillar(v, 7.4, G, [M, M, M])
    pillar(v, 6.3, G, [M, M])
    pillar(v, 22, G, [H, H])
    v.deco(4, 2)
    return v


# ---------------------------------------------------------------- towers in company
@level
def l141():  # the lighthouse: a tall stone column on the mesa with an ice lamp, the harbour
    v = L([5, 2, 1, 3], MESETA)
    top = column(v, 13, MT, [P], kind=None, rows=2, fmats=(P,))
    cage(v, 13, top, H, kind=0, high=1)
    top = hall(v, 18, MT, M, 1, kinds=((0, 2),), tall=False)
    pyramid(v, 18, top, H, 3)
    top = hut(v, 21.6, MT, P, inside=(0,))
    pillar(v, 21.6, top, [M, M])
    pillar(v, 11, MT, [H, H])
    pillar(v, 15.3, MT, [M, M, M])
    pillar(v, 9.6, MT, [M, M, M])
    v.deco(27, 0)
    return v


@level
def l142():  # a tower on a stone bunker
    v = L([1, 5, 4, 2])
    top = bunker(v, 12.5, G, kind=0, wide=True)
    highrise(v, 12.5, top, [H], [2], rows=2, fmats=(M, H), rooms=(0,), room_mat=M, cap="tri",
             cap_mat=M)
    tanks(v, 17, G, 2)
    stilts(v, 20.8, G, [M, M, M], kind=1, fmats=(P,))
    pillar(v, 7.5, G, [M, M, M])
    pillar(v, 6.4, G, [M, M])
    v.deco(4, 4)
    return v


@level
def l143():  # dominoes on the mesa falling toward a tank and the king's stone hut
    v = L([0, 0, 1, 0], MESETA)
    column(v, 10.5, MT, [M], kind=0, rows=2, fmats=(M, P), cap=M)
    column(v, 13.9, MT, [H], kind=2, rows=2, fmats=(M, P), cap=H)
    v.tank(17.2, MT)
    top = footing(v, 20.5, MT, 2, 2, (P, M))
    top = hut(v, 20.5, top, P, wide=True, inside=(1,))
    for x in (19.2, 20.5, 21.8):
        pillar(v, x, top, [M, M])
    v.deco(27, 2)
    return v


@level
def l144():  # a tower of tanks: one spark and it all goes
    v = L([2, 1, 3, 4])
    b = footing(v, 12.5, G, 2, 2, (P, M))
    top = hut(v, 12.5, b, M, wide=True, tall=True, inside=())
    v.tank(11.8, b)
    v.tank(13.2, b)
    top = hut(v, 12.5, top, M, wide=True, inside=(0, 0))
    top = hut(v, 12.5, top, M, inside=())
    v.tank(12.5, top)
    column(v, 18, G, [H, H], kind=3, rows=2, fmats=(P, M))
    pillar(v, 20.4, G, [H, H, H])
    pillar(v, 8, G, [M, M, M])
    pillar(v, 6.9, G, [M, M])
    v.deco(5, 0)
    return v


@level
def l145():  # a pagoda: wide floors getting narrower
    v = L([4, 3, 2, 5])
    b = footing(v, 13, G, 3, 1, (P,))
    top = highrise(v, 13, b, [P], [2], rows=0, rooms=(0,), room_mat=M)
    top = kit.tower(v, 13, top, [(M, True, (0,)), (H, False, (0,))])
    v.tri(13, top, H)
    stilts(v, 19.5, G, [M, M, M], kind=0, rows=2, fmats=(M, P))
    pillar(v, 7.5, G, [M, H, H])
    pillar(v, 6.4, G, [M, H])
    pillar(v, 21.5, G, [M, M])
    v.deco(4, 1)
    return v


@level
def l146():  # towers on the ramp and on the ground, a tank between
    v = L([1, 2, 5, 3], RAMPA)
    column(v, 17.6, RT, [M], kind=0, rows=2, fmats=(P, M), cap=M)
    stilts(v, 20.6, RT, [H, H], kind=2, rows=2, fmats=(M, H))
    column(v, 3.5, G, [H, M], kind=2, rows=2, fmats=(P, M))
    v.tank(0.8, G)
    pillar(v, 5.6, G, [M, M])
    pillar(v, -1.2, G, [M, M, M])
    pillar(v, -2.3, G, [M, M])
    v.deco(-4, 4)
    return v


@level
def l147():  # a stone tower in a ring of ice stilts
    v = L([4, 3, 5, 1])  # darts first: they rake the ring of stilts
    stilts(v, 5.6, G, [H, H], kind=None, fmats=(P,), cap=H)
    stilts(v, 8.6, G, [H, H, H], kind=0, fmats=(P,))
    highrise(v, 13, G, [P, P], [2, None], rows=1, fmats=(P,), rooms=(0, 1), room_mat=M, top=1)
    stilts(v, 17.4, G, [H, H, H], kind=None, fmats=(P,), cap=H)
    stilts(v, 20.4, G, [H, H], kind=None, fmats=(P,), cap=H)
    v.deco(3, 3)
    return v


@level
def l148():  # a tall cage tower on a stone storey over a sealed cellar: bomb the cellar
    v = L([2, 4, 5, 1])
    top = sealed(v, 12.5, G, 0)
    top = highrise(v, 12.5, top, [P], [None], rows=0)
    top = cage(v, 12.5, top, H, kind=3)
    cage(v, 12.5, top, H, kind=0, high=1)
    v.tank(17, G)
    stilts(v, 19.5, G, [M, M, M], kind=None, rows=2, fmats=(P, M), cap=M)
    stilts(v, 7.5, G, [M, M, H], kind=None, rows=2, fmats=(P, M), cap=M)
    pillar(v, 21.7, G, [M, M])
    v.deco(4, 0)
    return v


@level
def l149():  # the aqueduct: two tiers of arches, towers on the top
    v = L([5, 1, 2, 4])
    top = hall(v, 8.5, G, P, 3, roof=M)
    top = hall(v, 8.5, top, M, 3, tall=False)
    stilts(v, 8.5, top, [M], kind=0, rows=1, fmats=(M,))
    v.tri(12.6, top, M)
    pillar(v, 11.6, top, [H])
    pillar(v, 13.6, top, [H])
    stilts(v, 16.7, top, [H], kind=0, rows=1, fmats=(M,))
    for i in range(3):
        pillar(v, 7.55 + 4.1 * i, G, [P, M])
        pillar(v, 9.45 + 4.1 * i, G, [P, M])
    v.enemy(12.6, G, 0)
    v.deco(4, 2)
    return v


@level
def l150():  # the spire: thin storeys of stone and ice on a sealed crypt
    v = L([3, 0, 2, 5])  # the crypt opens to the last two birds
    top = sealed(v, 13, G, 0)
    stilts(v, 13, top, [P, H, H], kind=3, rows=0)
    for x in (7, 8.1, 9.2):
        pillar(v, x, G, [M, M, H][: 2 + (x == 8.1)])
    for x in (10.9, 15.1):
        pillar(v, x, G, [P, P, P])
        v.tri(x, G + 3.03, P)
    top = kit.hut(v, 18.5, G, P, inside=(), kin=True)
    pyramid(v, 18.5, top, H, 2)
    pillar(v, 21, G, [P, M, M])
    v.deco(4, 1)
    return v


@level
def l151():  # two skyscrapers side by side
    v = L([1, 3, 5, 2])
    highrise(v, 9.8, G, [M, M], [0, None], rows=1, fmats=(P,), rooms=(0,), top=None, cap="bat")
    highrise(v, 16.5, G, [H, H], [None, 0], rows=1, fmats=(P,), rooms=(1,), top=1)
    pillar(v, 19.6, G, [M, M, M])
    pillar(v, 20.7, G, [M, M])
    pillar(v, 21.8, G, [M])
    pillar(v, 6.9, G, [H, H])
    pillar(v, 5.8, G, [H])
    v.deco(4, 4)
    return v


@level
def l152():  # a tower on the mesa's brink, a bunker and a column behind it
    v = L([3, 2, 4, 1], MESETA)
    highrise(v, 11.5, MT, [M], [0], rows=2, fmats=(M, P), rooms=(0,), cap="tri")
    top = hut(v, 16.2, MT, P, inside=(2,))
    pyramid(v, 16.2, top, M, 2)
    column(v, 20.5, MT, [M], kind=0, rows=2, fmats=(P, M))
    pillar(v, 22.2, MT, [H, H])
    v.deco(27, 3)
    return v


@level
def l153():  # a ziggurat with a sealed heart, crowned by a tower of stilts
    v = L([2, 5, 3, 4])
    for x in (9.9, 10.9, 15.1, 16.1):
        pillar(v, x, G, [P, P, M])
    sealed(v, 13, G, 0)
    top = G + 3 * 1.01
    for row, n in enumerate((7, 5, 3)):
        for i in range(n):
            v.cube(13 + i - (n - 1) / 2, top, M if row else P, kin=row < 1)  # fixed step
        top += 1.01
    top = v.plank(13, top, M, long=False)
    stilts(v, 13, top, [H, H], kind=0, rows=0)
    v.tank(19, G)
    stilts(v, 21, G, [M, M], kind=None, fmats=(P,), cap=M)
    pillar(v, 7.5, G, [M, M])
    v.deco(5, 0)
    return v


@level
def l154():  # a row of five dominoes
    v = L([2, 1, 4, 3])
    for i, (mats, k) in enumerate((([M, M], 0), ([H, H], 0), ([M, M], 2), ([H, H], 0),
                                    ([M], 1))):
        column(v, 6.5 + 3.3 * i, G, mats, kind=k, rows=2 if i < 4 else 1, fmats=(P, M),
               cap=H if i % 2 else M)
    v.deco(3.5, 4)
    return v


# ---------------------------------------------------------------- cities of towers
@level
def l155():  # a castle: corner towers round a keep, curtain walls between
    v = L([3, 5, 2, 4])
    column(v, 7, G, [P, M], kind=None, rows=2, fmats=(P, M))
    highrise(v, 13, G, [M, H], [2, 0], rows=1, fmats=(P,), rooms=(0, 1), room_mat=M,
             cap="tri", cap_mat=M)
    column(v, 19, G, [P, M], kind=0, rows=2, fmats=(P, M))
    for x in (9.4, 10.4, 15.6, 16.6):
        pillar(v, x, G, [P, P, M])
    for x in (9.9, 16.1):
        v.tri(x, G + 3.03, P)
    pillar(v, 21.5, G, [P, P])
    v.deco(4, 2)
    return v


@level
def l156():  # a tower of bunkers and sealed cells
    v = L([0, 3, 2, 5])
    top = kit.hut(v, 13, G, P, wide=True, inside=(), kin=True)
    top = sealed(v, 13, top, 0)
    top = kit.hut(v, 13, top, P, inside=(), kin=True)
    v.tri(13, top, P)
    stilts(v, 8.3, G, [M, M, M, H], kind=0, fmats=(M,))
    stilts(v, 5.5, G, [M, M], kind=None, fmats=(M,), cap=M)
    tanks(v, 17.3, G, 2, step=1.2)
    stilts(v, 20.6, G, [H, H, H], kind=None, rows=2, fmats=(P, M), cap=H)
    v.deco(3.5, 1)
    return v


@level
def l157():  # the ramp city: towers climbing the slope
    v = L([4, 3, 1, 5], RAMPA)  # the toads live up the slope; the towers below shield them
    column(v, 3.5, G, [M, M], kind=None, rows=2, fmats=(P, M), cap=M)
    stilts(v, 0.2, G, [M, H, H], kind=None, rows=2, fmats=(P, M), cap=H)
    column(v, 17, RT, [H], kind=2, rows=2, fmats=(M, P), cap=H)
    highrise(v, 20.3, RT, [M], [0], rows=2, fmats=(P, M), rooms=(0,), cap="tri")
    v.tank(-2.2, G)
    pillar(v, 5.5, G, [M, M, M])
    pillar(v, -4, G, [M, M])
    v.deco(-6.5, 0)
    return v


@level
def l158():  # a tall tank store: tanks on every floor
    v = L([2, 5, 4, 3])
    b = footing(v, 12.5, G, 2, 2, (P, M))
    for m, k in ((P, None), (M, 0)):
        t = v.post(12.5 - 1.7, b, m, tall=True)
        v.post(12.5 + 1.7, b, m, tall=True)
        if k is None:
            v.tank(12.5, b)
            pillar(v, 11.5, b, [M])
            pillar(v, 13.5, b, [M])
        else:
            kit.hut(v, 12.5, b, M, inside=(k,))
        b = v.plank(12.5, t, m)
    v.enemy(12.5, b, 3)
    stilts(v, 18.5, G, [H, H, H, H], kind=0, fmats=(P,))
    v.tank(21, G)
    pillar(v, 7.5, G, [M, M, M])
    pillar(v, 6.4, G, [M, M])
    v.deco(4, 4)
    return v


@level
def l159():  # two towers on the mesa with a cage strung between, a caged king beyond
    v = L([1, 5, 3, 2], MESETA)  # the dash first: it can carry through both towers
    t = column(v, 11.5, MT, [M], kind=None, rows=2, fmats=(M, P))
    column(v, 15.4, MT, [H], kind=None, rows=2, fmats=(M, P))
    top = v.plank(13.45, t, M)
    cage(v, 13.45, top, H, kind=0, high=1)
    v.enemy(13.45, MT, 0)
    b = footing(v, 20, MT, 2, 2, (P, M))
    top = cage(v, 20, b, H, kind=1)
    pyramid(v, 20, top, H, 2)
    pillar(v, 17.2, MT, [H, H])
    pillar(v, 9.7, MT, [M, M, M])
    v.deco(27, 0)
    return v


@level
def l160():  # the three sisters: tall, taller, tallest
    v = L([3, 1, 5, 4])
    stilts(v, 8.5, G, [M, M], kind=0, rows=2, fmats=(P, M))
    stilts(v, 12.5, G, [H, H, H], kind=2, rows=2, fmats=(P, M))
    stilts(v, 16.5, G, [M, M, M, M], kind=0, rows=1, fmats=(P,))
    for x in (10.5, 14.5):
        pillar(v, x, G, [M, M])
    v.tank(19.5, G)
    pyramid(v, 21.3, G, M, 2)
    pillar(v, 5.5, G, [H, H, H])
    v.deco(3.5, 3)
    return v


@level
def l161():  # a tower over a sealed keep, guarded by fixed walls
    v = L([4, 0, 2, 5])
    for x in (7.5, 8.5, 17.5, 18.5):
        pillar(v, x, G, [P, P])
    for x in (8, 18):
        v.plank(x, G + 2.02, M, long=False)
    top = sealed(v, 14, G, 0)
    column(v, 14, top, [P, H], kind=0, rows=0)  # slim: it falls onto the ice stilts
    stilts(v, 21, G, [H, H], kind=None, fmats=(P,), cap=H)
    v.deco(4, 2)
    return v


@level
def l162():  # a giant's table: tall legs, a long top, toads under it and on it
    v = L([2, 4, 3, 5])
    top = column(v, 10.4, G, [P, M], kind=None, rows=1, fmats=(P,))
    column(v, 15.6, G, [P, M], kind=None, rows=1, fmats=(P,))
    hut(v, 13, G, P, inside=(2,))
    for x in (11.15, 14.85):
        v.cube(x, top, M)
    v.plank(13, top + 1.01, H)
    v.enemy(10, top, 0)
    v.enemy(16, top, 1)
    pillar(v, 6.7, G, [M, M, M])
    pillar(v, 5.6, G, [M, M])
    pillar(v, 19.3, G, [M, M, M])
    pillar(v, 20.4, G, [M, M])
    pillar(v, 21.5, G, [M])
    v.deco(3.5, 0)
    return v


@level
def l163():  # skyline: five towers of all heights
    v = L([1, 3, 4, 5])
    for i, (n, m, k) in enumerate(((2, M, None), (3, H, 2), (2, M, None), (4, H, 0), (3, P, 1))):
        stilts(v, 6.5 + 3.5 * i, G, [m] * n, kind=k, rows=2 if n < 4 else 1, fmats=(P, M),
               cap=m)
    for i in range(4):
        pillar(v, 8.25 + 3.5 * i, G, [M])
    v.deco(3.5, 4)
    return v


@level
def l164():  # the mesa fortress: sealed bunker, tower and caged king on the top
    v = L([5, 2, 5, 2], MESETA)
    top = sealed(v, 12, MT, 0, thick=True)
    v.tri(12, top, P)
    highrise(v, 15.6, MT, [M], [None], rows=2, fmats=(P, M), rooms=(0,), cap="bat", top=2)
    b = footing(v, 20.5, MT, 2, 2, (P, M))
    top = hut(v, 20.5, b, H, wide=True, inside=())
    v.tri(20.5, top, H)
    v.deco(27, 1)
    return v


@level
def l165():  # the great wall: a long stone bridge with towers on it, a sealed gate before it
    v = L([2, 5, 4, 5])
    sealed(v, 5, G, 0, thick=True)
    top = hall(v, 10, G, P, 3, tall=False)
    stilts(v, 10, top, [M, M, M], kind=0, rows=1, fmats=(M,))
    stilts(v, 14.1, top, [H, H, H], kind=2, rows=1, fmats=(M,))
    stilts(v, 18.2, top, [M, M, M], kind=0, rows=1, fmats=(M,))
    for i in range(3):
        pillar(v, 9.1 + 4.1 * i, G, [M, M])
        pillar(v, 10.9 + 4.1 * i, G, [M, M])
    v.deco(2.5, 3)
    return v


@level
def l166():  # a tower of tanks and toads on the ramp, a village below
    v = L([4, 2, 5, 1], RAMPA)
    top = hut(v, 19, RT, P, wide=True, inside=())
    tanks(v, 18.4, RT, 2)
    roof = highrise(v, 19, top, [M], [0], rows=1, fmats=(M,), rooms=(0,))
    v.enemy(19, roof, 3)
    column(v, 3.5, G, [H, M], kind=0, rows=2, fmats=(P, M))
    stilts(v, 0.2, G, [M, M, H], kind=None, rows=2, fmats=(P, M), cap=H)
    pyramid(v, -3.3, G, M, 3)
    pillar(v, 5.5, G, [M, M, M])
    pillar(v, 1.85, G, [H, H])
    # Merlons each side of the king, who would roll off the bare roof; put last, so that the
    # other pieces keep the pool slots that they had.
    for dx in (-1.5, 1.5):
        v.cube(19 + dx, roof, M)
    v.deco(-6, 1)
    return v


@level
def l167():  # the cathedral: twin spires and a nave over a sealed crypt
    v = L([0, 5, 2, 5])
    stilts(v, 7.5, G, [P, M, M, H], kind=None, fmats=(P,), cap=H)
    top = sealed(v, 13, G, 0)
    top = highrise(v, 13, top, [M, H], [None, None], rows=0, rooms=(0,))
    for x in (10.4, 15.6):
        pillar(v, x, G, [P, P, P, M])
    stilts(v, 18.5, G, [P, M, M, H], kind=0, fmats=(P,))
    v.deco(22.5, 0)
    return v


@level
def l168():  # the tower city round a sealed vault; the bomb leads
    v = L([2, 5, 5, 2])
    top = kit.hut(v, 5.6, G, P, inside=(), kin=True)
    pyramid(v, 5.6, top, M, 2)
    column(v, 9.2, G, [M, H], kind=2, rows=2, fmats=(P, M))
    top = sealed(v, 14, G, 0)
    highrise(v, 14, top, [P, M], [None, None], rows=0, rooms=(0, 1), room_mat=H, top=0)
    for x in (11.4, 16.6):
        pillar(v, x, G, [P, M, M, H])
    v.tank(18.1, G)
    stilts(v, 20.3, G, [H, H, H], kind=None, rows=2, fmats=(P, M), cap=H)
    v.deco(2.5, 4)
    return v


# Difficulty from the level bot's random player: towers whose feet stand fixed (anchor:
# what stands below that height) fall less, stone for wood, wood and ice for stone.
TUNE = {
    "l127": {"anchor": 1.5},
    "l129": {"swap": {M: P}},
    "l130": {"anchor": 2.5},
    "l132": {"swap": {P: M, M: H}},
    "l133": {"anchor": 4.6},
    "l134": {"anchor": 2.5},
    "l135": {"anchor": 2.5},
    "l136": {"anchor": 2.5},
    "l137": {"anchor": 4.6},
    "l138": {"anchor": 2.5},
    "l139": {"anchor": 4.6},
    "l140": {"anchor": 2.5},
    "l143": {"anchor": 4.6},
    "l144": {"anchor": 4.6},
    "l145": {"anchor": 2.5},
    "l146": {"anchor": 4.6},
    "l147": {"anchor": 2.5},
    "l151": {"anchor": 4.6},
    "l153": {"anchor": 3.0},  # the ziggurat stands fixed up to its steps
    "l154": {"anchor": 7.6},
    "l155": {"anchor": 2.5},
    "l157": {"anchor": 4.6},
    "l158": {"anchor": 4.6},
    "l159": {"anchor": 4.6},
    "l160": {"anchor": 4.6},
    "l162": {"anchor": 2.5},
    "l163": {"anchor": 4.6},
    "l165": {"swap": {M: P, H: M}, "anchor": 2.6},
    "l166": {"anchor": 4.6},
}


# Play order, easiest first, from the level bot's random player; the levels that need a
# bomb or a blast close the map.
ORDER = [
    "l144", "l132", "l129", "l134", "l145", "l127", "l140", "l143",
    "l160", "l158", "l136", "l128", "l163", "l142", "l138", "l135",
    "l152", "l139", "l130", "l146", "l159", "l154", "l133", "l166",
    "l131", "l147", "l149", "l151", "l162", "l155", "l165", "l137",
    "l148", "l153", "l150", "l156", "l161", "l157", "l141", "l167",
    "l164", "l168",
]


if __name__ == "__main__":
    kit.check(LEVELS)
