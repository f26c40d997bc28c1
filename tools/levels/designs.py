"""What each level looks like: the pieces' shapes (unit cubes with a colour and a marking),
which pieces turn only sideways, and decorations. Level k binds the k-th check."""

# The checks in declaration order, one level each: level k binds CHECKS[k - 1]. The generator
# holds them to the game's own table.
CHECKS = (
    [f"ConditionLevel{i}" for i in range(1, 15)]
    + ["ConditionLevelPC", "ConditionLevelCupBoard", "ConditionLevelSpeaker", "ConditionLevelDrayer",
       "ConditionLevelFran", "ConditionLevelDrobe", "ConditionLevelDraw", "ConditionLevelClock",
       "ConditionLevelChair", "ConditionLevelCompCase", "ConditionLevelHospital",
       "ConditionLevelPolice", "ConditionLevelBank", "ConditionLevelState", "ConditionLevelBeauty",
       "ConditionLevelFashion"]
    + [f"ConditionLevel{i}" for i in range(15, 25)]
)


def cubes(design, color, marks=None):
    """A shape from rows of text, x to the right and y up (the last row is y = 0). Layers are
    separated by '|', front to back (z = 0, 1, ...); every layer has the same rows. '#' is a
    cube, a letter is a cube with a marking (see MARKS); a capital letter's cube is also drawn
    in the piece's lighter accent colour, so the eye finds which way the piece faces."""
    out = []
    for z, layer in enumerate(design.split("|")):
        rows = layer.strip("\n").split("\n")
        for r, row in enumerate(reversed(rows)):
            for c, ch in enumerate(row):
                if ch == " " or ch == ".":
                    continue
                mark = (marks or {}).get(ch.lower(), "") if ch != "#" else ""
                cube = {"at": [c, r, z], "color": accent(color) if ch.isupper() else color}
                if mark:
                    cube["mark"] = mark
                out.append(cube)
    # The front cube nearest the middle (a plain one where two are as near) is moved to the
    # origin: the piece turns about it, so it sweeps the least room, and a tap on the piece's
    # centre hits.
    cx = round(sum(q["at"][0] for q in out) / len(out))
    cy = round(sum(q["at"][1] for q in out) / len(out))
    best = min(out, key=lambda q: (q["at"][2], (q["at"][0] - cx) ** 2 + (q["at"][1] - cy) ** 2,
                                   "mark" in q or q["color"] != color))
    ox, oy, oz = best["at"]
    for q in out:
        q["at"] = [q["at"][0] - ox, q["at"][1] - oy, q["at"][2] - oz]
    return out


def accent(color):
    """The piece's colour lifted halfway to white."""
    rgb = [int(color[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{(v + 255) // 2:02x}" for v in rgb)


MARKS = {"o": "circle", "x": "cross", "s": "star", "d": "dot", "l": "stripe", "a": "arrow",
         "h": "handle", "w": "window", "c": "clock"}

# Any four in a row (a level takes its pieces' colours so) are far apart in hue; the yellow
# and the amber stand four apart, so no level (four pieces at most) holds both, and nor do
# the pink and the red-orange. None is near the backdrop's purple.
PALETTE = ["#e4572e", "#2f6fb0", "#f3a712", "#7fb04f", "#f06595", "#3fb8af", "#ffd23f", "#b8c0cc"]

# Generic shapes for the abstract levels. Each one looks different in every one of its 24
# quarter-turn orientations (fair.py proves it), so the player can always tell from the
# picture alone whether a piece stands as in the goal: no outline or marking repeats itself
# after a turn. A cube behind the front layer gives every view some depth, and the accent
# cube with its marking shows at a glance which way the piece faces.
GENERIC = [
    ("hook", "#.\n##\n.S|..\n..\n.#", {}),
    ("tee", "###\n.A.|#..\n...", {}),
    ("ell", "#.\n#.\nD#|#.\n..\n..", {}),
    ("step", ".##\n##.|..S\n...", {}),
    ("bar", "A##\n#..|..#\n...", {}),
    ("corner", "##\nS.|.#\n..", {}),
    ("cup", "#.#\n###|...\nA..", {}),
    ("flag", "S#\n#.\n#.|..\n..\n#.", {}),
]

THEMES = {
    "ConditionLevelPC": [("monitor", "###\n#W#\n.#.|...\n...\n.#.", {}), ("keyboard", "ddD\n###|...\n#..", {}),
                         ("tower", "O\n#\n#|.\n.\n#", {})],
    "ConditionLevelCupBoard": [("cabinet", "#H\n##\n##|..\n..\n#.", {}), ("door", "H\n#\n#|.\n.\n#", {}),
                               ("shelf", "##D|#..", {})],
    "ConditionLevelSpeaker": [("box", "#o#\n#O#|...\n#..", {}), ("woofer", "O\n#|.\n#", {}),
                              ("stand", "#.#\n##D|...\n#..", {})],
    "ConditionLevelDrayer": [("drum", "###\n#O#\n###|...\n...\n#..", {}), ("panel", "ddD|#..", {}),
                             ("feet", "###\n#.A|...\n#..", {})],
    "ConditionLevelFran": [("blades", "##.\n.O#\n.#.|...\n.#.\n...", {}), ("pole", "A\n#\n#|.\n.\n#", {}),
                           ("base", "##D|.#.", {})],
    "ConditionLevelDrobe": [("wardrobe", "##\n#H\n##\n##|..\n..\n..\n#.", {}), ("left door", "H\n#\n#|.\n.\n#", {}),
                            ("right door", "#\n#\nH|#\n.\n.", {})],
    "ConditionLevelDraw": [("chest", "###\n##H|...\n#..", {}), ("top drawer", "#H#|#..", {}),
                           ("low drawer", "H##|..#", {})],
    "ConditionLevelClock": [("face", ".A.\n#C#\n.#.|...\n.#.\n...", {}), ("hands", "#.\nA#|..\n.#", {}),
                            ("pendulum", "#\n#\nO|#\n.\n.", {})],
    "ConditionLevelChair": [("seat", "##A|#..", {}), ("back", "#\n#\nS|#\n.\n.", {}),
                            ("legs", "###\nD.#|#..\n...", {})],
    "ConditionLevelCompCase": [("case", "##\n#O\n##|..\n..\n#.", {}), ("front", "D\n#\n#|.\n.\n#", {})],
    "ConditionLevelHospital": [("building", "#X#\n###\n#w#|...\n...\n#..", {}), ("wing", "wW\n##|..\n#.", {})],
    "ConditionLevelPolice": [("station", "#S#\n###|...\n#..", {}), ("tower", "A\n#\n#|.\n.\n#", {})],
    "ConditionLevelBank": [("columns", "###\n#.#\nD.#|...\n...\n#..", {}), ("roof", ".#.\n##A|...\n#..", {})],
    "ConditionLevelState": [("dome", ".O.\n###|...\n#..", {}), ("hall", "#W#\n###|...\n..#", {}),
                            ("steps", "###\n.A.|#..\n...", {})],
    "ConditionLevelBeauty": [("mirror", "#O#\n#.#|...\n#..", {}), ("chair", "#.\nS#|#.\n..", {})],
    "ConditionLevelFashion": [("shop", "#W#\n###|...\n#..", {}), ("hanger", ".A.\n###|...\n..#", {})],
}


def shapes_for(check, pieces, level):
    if check in THEMES:
        chosen = THEMES[check]
    else:
        chosen = [GENERIC[(level * 3 + i) % len(GENERIC)] for i in range(pieces)]
    out = []
    for i, (label, design, extra) in enumerate(chosen[:pieces]):
        marks = dict(MARKS)
        marks.update(extra)
        out.append({"label": label, "cubes": cubes(design, PALETTE[(level + i) % len(PALETTE)], marks)})
    return out


# Starts kept as the first releases had them: level 1's tutorial demonstrates on its pieces,
# and levels 2 and 6 are played by plans the game's scenarios know. Euler angles per piece.
KEPT_STARTS = {
    1: [(0, 270, 180), (270, 180, 0)],
    2: [(0, 90, 180), (0, 180, 180)],
    6: [(90, 90, 0), (0, 0, 180)],
}

# The par curve: gentle while the moves are new, then one more swipe every six levels up to
# the least that every one of the last ten levels allows (6); those last ten start as far from
# solved as their pieces and accepted sets allow, so the curve never falls back.
FIRST_FARTHEST_LEVEL = 31
RAMP_TOP = 6


def target_par(level, farthest):
    if level >= FIRST_FARTHEST_LEVEL:
        return farthest
    return min(farthest, RAMP_TOP, 2 + (level - 3) // 6)


# A hint's price in diamonds; a level pays 5 to 25.
HINT_PRICE = 10
