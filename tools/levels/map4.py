"""Map 4 draft."""
from kit import G, H, M, P, Level, hut

GROUND = 4
LEVELS = []


def level(fn):
    LEVELS.append(fn)
    return fn


@level
def l127():
    v = Level([0, 1, 2, 3], GROUND)
    hut(v, 14, G, P, inside=(2,), kin=True)
    return v


LEVELS = LEVELS * 42  # draft
