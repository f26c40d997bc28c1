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
    """A shape from rows of text: one layer, x to the right, y up (last row is y = 0).
    '#' is a cube, letters are cubes with a marking (see MARKS)."""
    out = []
    rows = design.strip("\n").split("\n")
    for r, row in enumerate(reversed(rows)):
        for c, ch in enumerate(row):
            if ch == " " or ch == ".":
                continue
            mark = (marks or {}).get(ch, "") if ch != "#" else ""
            cube = {"at": [c, r, 0], "color": color}
            if mark:
                cube["mark"] = mark
            out.append(cube)
    # The cube nearest the middle is moved to the origin, so a tap on the piece's centre hits.
    cx = round(sum(q["at"][0] for q in out) / len(out))
    cy = round(sum(q["at"][1] for q in out) / len(out))
    best = min(out, key=lambda q: (q["at"][0] - cx) ** 2 + (q["at"][1] - cy) ** 2)
    ox, oy = best["at"][0], best["at"][1]
    for q in out:
        q["at"] = [q["at"][0] - ox, q["at"][1] - oy, 0]
    return out


MARKS = {"o": "circle", "x": "cross", "s": "star", "d": "dot", "l": "stripe", "a": "arrow",
         "h": "handle", "w": "window", "c": "clock"}

PALETTE = ["#e4572e", "#29335c", "#f3a712", "#669bbc", "#a8c686", "#8e5572", "#4f6d7a", "#c0d6df"]

# Generic shapes for the abstract levels: told apart by outline and marking.
GENERIC = [
    ("hook", "#.\n##\n.#", {}),
    ("tee", "###\n.a.", {"a": "arrow"}),
    ("ell", "#.\n#.\nd#", {"d": "dot"}),
    ("step", ".##\n##.", {}),
    ("bar", "x##", {"x": "cross"}),
    ("corner", "##\nl.", {"l": "stripe"}),
    ("cup", "#.#\n###", {}),
    ("flag", "s#\n#.\n#.", {"s": "star"}),
]

THEMES = {
    "ConditionLevelPC": [("monitor", "###\n#w#\n.#.", {}), ("keyboard", "ddd\n###", {}),
                         ("tower", "o\n#\n#", {})],
    "ConditionLevelCupBoard": [("cabinet", "##\n##\n##", {}), ("door", "h\n#\n#", {}),
                               ("shelf", "###", {})],
    "ConditionLevelSpeaker": [("box", "#o#\n#o#", {}), ("woofer", "o\n#", {}), ("stand", "#.#\n###", {})],
    "ConditionLevelDrayer": [("drum", "###\n#o#\n###", {}), ("panel", "ddd", {}), ("feet", "#.#", {})],
    "ConditionLevelFran": [("blades", "#.#\n.o.\n#.#", {}), ("pole", "#\n#\n#", {}), ("base", "###", {})],
    "ConditionLevelDrobe": [("wardrobe", "##\n##\n##\n##", {}), ("left door", "h\n#\n#", {}),
                            ("right door", "#\n#\nh", {})],
    "ConditionLevelDraw": [("chest", "###\n###", {}), ("top drawer", "#h#", {}), ("low drawer", "h##", {})],
    "ConditionLevelClock": [("face", ".#.\n#c#\n.#.", {}), ("hands", "#.\n##", {}), ("pendulum", "#\n#\no", {})],
    "ConditionLevelChair": [("seat", "###", {}), ("back", "#\n#\n#", {}), ("legs", "#.#\n#.#", {})],
    "ConditionLevelCompCase": [("case", "##\n#o\n##", {}), ("front", "d\n#\n#", {})],
    "ConditionLevelHospital": [("building", "#x#\n###\n#w#", {}), ("wing", "ww\n##", {})],
    "ConditionLevelPolice": [("station", "#s#\n###", {}), ("tower", "a\n#\n#", {})],
    "ConditionLevelBank": [("columns", "###\n#.#\n#.#", {}), ("roof", ".#.\n###", {})],
    "ConditionLevelState": [("dome", ".#.\n###", {}), ("hall", "#w#\n###", {}), ("steps", "###\n.#.", {})],
    "ConditionLevelBeauty": [("mirror", "#o#\n#.#", {}), ("chair", "#.\n##", {})],
    "ConditionLevelFashion": [("shop", "#w#\n###", {}), ("hanger", ".a.\n###", {})],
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
