"""Where the level camera stands, and placing things as it sees them.

The camera looks at the pieces a little from above and from the left, so every piece shows
its front, its top and its left side: the player reads its depth, and no quarter turn can hide
itself by turning a flat side edge-on. Pieces, the goal and the effects are laid out in the
camera's own screen plane, so they stand in neat rows on the screen however it is tilted;
the pieces still turn about the world's axes, as the moves say."""

import math

PITCH = 20.0  # degrees the camera looks down
YAW = 20.0  # degrees it looks to the right, from the left of the pieces
DISTANCE = 14.0  # from the camera to the plane the pieces stand in


def _mul(a, b):
    return [[sum(a[r][k] * b[k][c] for k in range(3)) for c in range(3)] for r in range(3)]


def _about(axis, degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    if axis == "x":
        return [[1, 0, 0], [0, c, -s], [0, s, c]]
    if axis == "y":
        return [[c, 0, s], [0, 1, 0], [-s, 0, c]]
    return [[c, -s, 0], [s, c, 0], [0, 0, 1]]


def _apply(m, v):
    return [sum(m[r][k] * v[k] for k in range(3)) for r in range(3)]


def _transpose(m):
    return [list(row) for row in zip(*m)]


CAMERA = _mul(_about("y", YAW), _about("x", PITCH))  # Ry(yaw) * Rx(pitch), as the engine reads
RIGHT, UP, FORWARD = (_apply(CAMERA, axis) for axis in ([1, 0, 0], [0, 1, 0], [0, 0, 1]))
EYE = [-DISTANCE * f for f in FORWARD]


def rounded(v, digits=2):
    return [round(x, digits) + 0.0 for x in v]


def place(x, y, depth=0.0):
    """The world point at (x, y) in the camera's screen plane, `depth` further away."""
    return rounded([RIGHT[i] * x + UP[i] * y + FORWARD[i] * depth for i in range(3)])


def camera_transform():
    return {"position": rounded(EYE), "euler": [PITCH, YAW, 0]}


def aligned_transform(at, scale=1.0):
    """A parent standing at `at`, turned as the camera is: its children's x and y run along
    the screen."""
    t = {"position": list(at), "euler": [PITCH, YAW, 0]}
    if scale != 1.0:
        t["scale"] = [scale] * 3
    return t


# World units per layout pixel in the pieces' plane, on the 720x1280 layout (a 60 degree
# vertical field of view).
UNITS_PER_PIXEL = 2 * DISTANCE * math.tan(math.radians(30)) / 1280


def euler(m):
    """Euler angles in degrees of a rotation matrix, R = Ry(y) * Rx(x) * Rz(z)."""
    sin_x = max(-1.0, min(1.0, -m[1][2]))
    x = math.degrees(math.asin(sin_x))
    y = math.degrees(math.atan2(m[0][2], m[2][2]))
    z = math.degrees(math.atan2(m[1][0], m[1][1]))
    return [round(a % 360.0, 2) % 360.0 for a in (x, y, z)]


def _normal(v):
    n = math.sqrt(sum(x * x for x in v))
    return [x / n for x in v]


def turn_between(a, b):
    """The smallest rotation that takes direction a to direction b (Rodrigues)."""
    a, b = _normal(a), _normal(b)
    axis = [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]
    s, c = math.sqrt(sum(x * x for x in axis)), sum(x * y for x, y in zip(a, b))
    if s < 1e-12:
        return [[1, 0, 0], [0, 1, 0], [0, 0, 1]]
    k = [x / s for x in axis]
    kx = [[0, -k[2], k[1]], [k[2], 0, -k[0]], [-k[1], k[0], 0]]
    kk = _mul(kx, kx)
    return [[(r == col) + s * kx[r][col] + (1 - c) * kk[r][col] for col in range(3)] for r in range(3)]


def seen_alike(piece_at, shown_at):
    """The turn, for a child of something turned as the camera is, that makes a copy standing at `shown_at` face the
    camera as a piece standing at `piece_at` does: a goal drawn higher up the screen is
    otherwise seen from further below than the pieces are."""
    q = turn_between([p - e for p, e in zip(piece_at, EYE)], [g - e for g, e in zip(shown_at, EYE)])
    return euler(_mul(_transpose(CAMERA), q))
