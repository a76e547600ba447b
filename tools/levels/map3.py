"""Map 3, levels 85-126: fixed stone bunkers on the mesa and the ramp."""
from kit import G, H, M, P, Level, hut

GROUND = 3
LEVELS = []


def level(fn):
    LEVELS.append(fn)
    return fn


@level
def l85():
    v = Level([0, 1, 2, 3], GROUND)
    hut(v, 14, G, P, inside=(2,), kin=True)
    return v


LEVELS = LEVELS * 42  # draft
