"""The quick look at fairness, for design: which orientations of a piece draw alike.

The camera looks at the pieces from the front, a little from above and from the left, so a
piece shows the faces that point to the front (-z), up (+y) and left (-x). Two orientations
draw the same picture when the faces they show hold the same colours and markings in the
same places, wherever the piece stands. Pieces whose 24 orientations all draw differently
can never be unfair, whatever a level accepts. The rendered judge (quarterturn-fairness) has
the last word, since a cube can also hide another; this is the check the generator runs first."""

import rotations as rot

# How a decal is laid on each face of a cube: (normal, up), as the renderer lays it.
FACES = [((1, 0, 0), (0, 1, 0)), ((-1, 0, 0), (0, 1, 0)), ((0, 0, 1), (0, 1, 0)),
         ((0, 0, -1), (0, 1, 0)), ((0, 1, 0), (0, 0, -1)), ((0, -1, 0), (0, 0, 1))]
UP_OF = dict(FACES)
SEEN = {(0, 0, -1), (0, 1, 0), (-1, 0, 0)}

# The quarter turns in its own plane after which a marking looks the same: 1 for a marking
# that reads one way only, 2 for one that reads the same upside down, 4 for a round one.
MARK_SYMMETRY = {"circle": 4, "dot": 4, "window": 4, "cross": 4, "stripe": 2, "handle": 2}
ORIENTATIONS = sorted(rot.all_orientations())


def apply(m, v):
    return tuple(sum(m[r][k] * v[k] for k in range(3)) for r in range(3))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def mark_turn(normal, up, mark):
    """How a face's marking lies, as the quarter turns from the face's own up to where the
    marking's up points, reduced by the marking's own symmetry."""
    if not mark:
        return 0
    v = UP_OF[normal]
    for k in range(4):
        if v == up:
            return k % (4 // MARK_SYMMETRY.get(mark, 1))
        v = cross(normal, v)
    raise ValueError("not in the face's plane")


def picture(cubes, g):
    """What the camera sees of the piece turned by g: each face it shows, placed relative to
    the piece's lowest corner, with its colour and how its marking lies."""
    cells = {tuple(c["at"]): (c["color"], c.get("mark", "")) for c in cubes}
    turned = {apply(g, at): look for at, look in cells.items()}
    lo = [min(a[i] for a in turned) for i in range(3)]
    faces = set()
    for at, (color, mark) in cells.items():
        place = tuple(v - l for v, l in zip(apply(g, at), lo))
        for normal, up in FACES:
            if tuple(a + n for a, n in zip(at, normal)) in cells:
                continue  # pressed against another cube of the piece
            n2 = apply(g, normal)
            if n2 in SEEN:
                faces.add((place, n2, color, mark, mark_turn(n2, apply(g, up), mark)))
    return frozenset(faces)


def classes(cubes):
    """The orientations (indices into ORIENTATIONS) grouped by the picture they draw."""
    groups = {}
    for i, g in enumerate(ORIENTATIONS):
        groups.setdefault(picture(cubes, g), []).append(i)
    return list(groups.values())


def look_alikes(cubes):
    """How many orientations draw like another one: 0 for a piece that is always fair."""
    return sum(len(c) for c in classes(cubes) if len(c) > 1)


def connected(cubes):
    """Whether the cubes hold together face to face: a piece that falls apart into separate
    clusters reads as two pieces that turn as one."""
    cells = {tuple(c["at"]) for c in cubes}
    first = next(iter(cells))
    seen, todo = {first}, [first]
    while todo:
        at = todo.pop()
        for normal, _ in FACES:
            n = tuple(a + d for a, d in zip(at, normal))
            if n in cells and n not in seen:
                seen.add(n)
                todo.append(n)
    return len(seen) == len(cells)
