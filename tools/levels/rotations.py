"""Quarter-turn orientations as exact integer matrices, read in the game's Euler convention
(R = Ry(y) * Rx(x) * Rz(z), degrees in [0, 360), z = 0 at gimbal lock)."""

import math

IDENTITY = ((1, 0, 0), (0, 1, 0), (0, 0, 1))


def mul(a, b):
    return tuple(tuple(sum(a[r][k] * b[k][c] for k in range(3)) for c in range(3)) for r in range(3))


def quarter(axis, quarters):
    """The rotation by quarters * 90 degrees about a world axis 'x', 'y' or 'z' (right-handed)."""
    c, s = [(1, 0), (0, 1), (-1, 0), (0, -1)][quarters % 4]
    if axis == "x":
        return ((1, 0, 0), (0, c, -s), (0, s, c))
    if axis == "y":
        return ((c, 0, s), (0, 1, 0), (-s, 0, c))
    return ((c, -s, 0), (s, c, 0), (0, 0, 1))


def turn(axis):
    """A positive quarter turn about a world axis given as a unit vector, such as (0, -1, 0)."""
    ((name, sign),) = [(n, v) for n, v in zip("xyz", axis) if v]
    return quarter(name, sign)


def from_euler(x, y, z):
    return mul(mul(quarter("y", y // 90), quarter("x", x // 90)), quarter("z", z // 90))


def euler(m):
    def deg(v):
        return round(math.degrees(v)) % 360

    sin_x = -m[1][2]
    if abs(sin_x) == 1:
        return (90 if sin_x > 0 else 270, deg(math.atan2(-m[2][0], m[0][0])), 0)
    return (deg(math.asin(sin_x)), deg(math.atan2(m[0][2], m[2][2])), deg(math.atan2(m[1][0], m[1][1])))


def all_orientations():
    seen, frontier = {IDENTITY}, [IDENTITY]
    while frontier:
        m = frontier.pop()
        for s in (quarter("x", 1), quarter("y", 1)):
            n = mul(s, m)
            if n not in seen:
                seen.add(n)
                frontier.append(n)
    return seen


assert len(all_orientations()) == 24
assert euler(quarter("x", 2)) == (0, 180, 180)
assert euler(quarter("y", -1)) == (0, 270, 0)
for _m in all_orientations():
    assert from_euler(*euler(_m)) == _m
