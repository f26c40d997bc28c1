#!/usr/bin/env python3
"""Writes the game's scene files: the menu, the forty levels and the scene list.

    python3 tools/levels/generate_levels.py --table build/debug/src/quarterturn-solve

Each level binds the check of its build index, holds exactly the pieces that check reads,
starts from a scramble of one accepted arrangement (never solved), and gets harder with the
level. `quarterturn-solve` proves every file winnable; this script only proposes starts.
"""

import argparse
import itertools
import json
import math
import pathlib
import random
import subprocess
from collections import deque

import designs
import fair
import rotations as rot
import view

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "data" / "scenes"
GENERATED_BY = "tools/levels/generate_levels.py (see data/scenes/README.md)"
ORIENTATIONS = sorted(rot.all_orientations())
INDEX = {m: i for i, m in enumerate(ORIENTATIONS)}
READING = [rot.euler(m) for m in ORIENTATIONS]
# How each swipe turns a piece, read from the game by use_moves: NEXT[orientation][swipe].
SWIPE_NAMES, NEXT, SIDEWAYS = [], [], []
SIDEWAYS_ONLY_TAG = None


def use_moves(table):
    global SIDEWAYS_ONLY_TAG
    moves = table["moves"]
    SWIPE_NAMES[:] = [m["swipe"] for m in moves]
    NEXT[:] = [[INDEX[rot.mul(rot.turn(m["axis"]), o)] for m in moves] for o in ORIENTATIONS]
    SIDEWAYS[:] = [i for i, m in enumerate(moves) if not m["vertical"]]
    SIDEWAYS_ONLY_TAG = table["sidewaysOnlyTag"]


def allowed(tag):
    return SIDEWAYS if tag == SIDEWAYS_ONLY_TAG else list(range(len(SWIPE_NAMES)))


def distances(tag):
    """Fewest swipes between every two orientations for a piece with this tag (None: never)."""
    table = []
    for source in range(len(ORIENTATIONS)):
        seen = {source: 0}
        queue = deque([source])
        while queue:
            o = queue.popleft()
            for s in allowed(tag):
                n = NEXT[o][s]
                if n not in seen:
                    seen[n] = seen[o] + 1
                    queue.append(n)
        table.append([seen.get(o) for o in range(len(ORIENTATIONS))])
    return table


def wanted(i, y):
    """The orientations piece i may have in an accepted arrangement whose Y tuple gives it y:
    the check also wants Z of the first two pieces to read 180."""
    return [o for o, r in enumerate(READING) if r[1] == y and (i >= 2 or r[2] == 180)]


class Rules:
    """One level's pieces and accepted set. Pieces turn independently, so the fewest swipes to
    an accepted arrangement is the sum of each piece's distance to its part of it."""

    def __init__(self, row, tags):
        self.row, self.tags = row, tags
        self.tuples = sorted(row["accepted"])
        self.dist = [distances(t) for t in tags]

    def nearest(self, i, o, y):
        """The closest orientation from o that piece i may have for y, and its distance."""
        best = None
        for t in wanted(i, y):
            d = self.dist[i][o][t]
            if d is not None and (best is None or d < best[0]):
                best = (d, t)
        return best

    def solve(self, state):
        """(par, accepted tuple, the arrangement reached), or None when it cannot be won."""
        best = None
        for tup in self.tuples:
            total, reached = 0, []
            for i, o in enumerate(state):
                if i >= self.row["pieces"]:
                    reached.append(o)
                    continue
                found = self.nearest(i, o, tup[i])
                if found is None:
                    total = None
                    break
                total += found[0]
                reached.append(found[1])
            if total is not None and (best is None or total < best[0]):
                best = (total, tup, reached)
        return best

    def spread(self, start):
        """Every arrangement reachable from `start`, grouped by par: {par: [arrangement]}.
        Orientations with the same distances to every goal are one class, so the count of
        combinations stays small even with four pieces."""
        classes = []
        for i, o in enumerate(start):
            reach = [p for p in range(len(ORIENTATIONS)) if self.dist[i][o][p] is not None]
            groups = {}
            for p in reach:
                if i >= self.row["pieces"]:
                    key = ()
                else:
                    key = tuple((self.nearest(i, p, y) or (99,))[0] for y in (0, 90, 180, 270))
                groups.setdefault(key, []).append(p)
            classes.append(list(groups.values()))
        by_par = {}
        for combo in itertools.product(*classes):
            found = self.solve(tuple(c[0] for c in combo))
            if found is not None:
                by_par.setdefault(found[0], []).append(combo)
        return by_par


def choose_start(rules, level, rng, tutorial=False):
    """A start whose par is the curve's target, drawn from all that have it. Returns the start
    as loaded, the par the player faces, the farthest par possible and the arrangement the
    plan reaches. With the tutorial, the player starts where its demonstrations leave the
    pieces: Cube2 right, left again, then up."""
    kept = designs.KEPT_STARTS.get(level)
    if kept:
        loaded = tuple(INDEX[rot.from_euler(*e)] for e in kept)
        up = SWIPE_NAMES.index("up")
        played = loaded[:1] + (NEXT[loaded[1]][up],) + loaded[2:] if tutorial else loaded
        by_par = rules.spread(played)
        found = rules.solve(played)
        return loaded, found[0], max(by_par), found[2]
    # Any start will do to measure the spread: every arrangement reaches every other one.
    probe = tuple(INDEX[rot.from_euler(0, 0, 180 if i < 2 else 0)] for i in range(len(rules.tags)))
    by_par = rules.spread(probe)
    farthest = max(by_par)
    goal = designs.target_par(level, farthest)
    combo = rng.choice(by_par[goal])
    start = tuple(rng.choice(sorted(c)) for c in combo)
    found = rules.solve(start)
    assert found[0] == goal
    return start, goal, farthest, found[2]


# ---------------------------------------------------------------- scene building blocks

def obj(name, **kw):
    o = {"name": name}
    o.update({k: v for k, v in kw.items() if v is not None})
    return o


def comp(type_, **fields):
    c = {"type": type_}
    if fields:
        c["fields"] = fields
    return c


def ref(path):
    return {"object": path}


def cref(path, type_):
    return {"component": path, "type": type_}


def bind(target, component, operation, argument=None):
    b = {"target": target, "component": component, "operation": operation}
    if argument is not None:
        b["argument"] = argument
    return b


def text(name, words, anchor, offset, size=(600, 80), font=40, color="#ffffffff", **kw):
    return obj(name, components=[comp("Text", text=words)],
               ui={"kind": "text", "rect": {"anchor": anchor, "offset": offset, "size": list(size)},
                   "fontSize": font, "color": color}, **kw)


BUTTON_BLUE = "#2f80edff"


def button(name, label_words, anchor, offset, on_click, color=BUTTON_BLUE, size=(300, 110)):
    return obj(name, ui={"kind": "button", "rect": {"anchor": anchor, "offset": offset, "size": list(size)},
                         "color": color, "onClick": on_click},
               children=[text(name + " Label", label_words, anchor, offset, size, 44)])


def FADE_OUT(name, length):
    return {"name": name, "clip": {"length": length, "tracks": [
        {"property": "opacity", "keys": [{"time": 0, "value": 1}, {"time": length, "value": 0}]}]}}


AWAY = {"name": "Away", "clip": {"length": 1.0, "tracks": [
    {"property": "opacity", "keys": [{"time": 0, "value": 0}]}]}}
FADE_IN = {"name": "Return", "clip": {"length": 0.3, "tracks": [
    {"property": "opacity", "keys": [{"time": 0, "value": 0}, {"time": 0.3, "value": 1}]}]}}

CONTROLLERS = {
    "PieceWin": {
        "name": "PieceWin", "triggers": ["Win"],
        "states": [{"name": "Idle"},
                   {"name": "Win", "clip": {"length": 0.6, "tracks": [
                       {"property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]},
                                                      {"time": 0.3, "value": [1.15, 1.15, 1.15]},
                                                      {"time": 0.6, "value": [1, 1, 1]}]}]}}],
        "transitions": [{"from": "Idle", "to": "Win", "trigger": "Win"}, {"from": "Win", "to": "Idle"}]},
    "DiamondPop": {
        "name": "DiamondPop", "triggers": ["DiamondWin"],
        "states": [{"name": "Idle"},
                   {"name": "Pop", "clip": {"length": 0.7, "tracks": [
                       {"property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]},
                                                      {"time": 0.35, "value": [1.6, 1.6, 1.6]},
                                                      {"time": 0.7, "value": [1, 1, 1]}]}],
                       "events": [{"time": 0.7, "component": "DiamonAn", "operation": "setUiScore"}]}}],
        "transitions": [{"from": "Idle", "to": "Pop", "trigger": "DiamondWin"},
                        {"from": "Pop", "to": "Idle"}]},
    "LevelIntro": {
        "name": "LevelIntro", "triggers": [],
        "states": [{"name": "Intro", "clip": {"length": 0.6, "tracks": [
                       {"property": "opacity", "keys": [{"time": 0, "value": 1}, {"time": 0.6, "value": 0}]}],
                       "events": [{"time": 0.6, "component": "eventFunc", "operation": "enableControll"}]}},
                   {"name": "Done"}],
        "transitions": [{"from": "Intro", "to": "Done"}]},
    # The menu fades out, and leaves with the scene; when it stays (a Continue with no save),
    # it fades back in, so the player is never left on an empty screen.
    "MenuElement": {
        "name": "MenuElement", "triggers": ["hide", "hideContinue"],
        "states": [{"name": "Shown"}, FADE_OUT("Hidden", 0.4), AWAY, FADE_IN],
        "transitions": [{"from": "Shown", "to": "Hidden", "trigger": "hide"},
                        {"from": "Shown", "to": "Hidden", "trigger": "hideContinue"},
                        {"from": "Hidden", "to": "Away"}, {"from": "Away", "to": "Return"},
                        {"from": "Return", "to": "Shown"}]},
    "MenuNext": {
        "name": "MenuNext", "triggers": ["hide", "hideContinue"],
        "states": [{"name": "Shown"},
                   dict(FADE_OUT("HideForNext", 0.5), clip=dict(FADE_OUT("", 0.5)["clip"], events=[
                       {"time": 0.5, "component": "mainNext", "operation": "Next"}])),
                   dict(FADE_OUT("HideForContinue", 0.5), clip=dict(FADE_OUT("", 0.5)["clip"], events=[
                       {"time": 0.5, "component": "mainNext", "operation": "Continue"}])),
                   AWAY, FADE_IN],
        "transitions": [{"from": "Shown", "to": "HideForNext", "trigger": "hide"},
                        {"from": "Shown", "to": "HideForContinue", "trigger": "hideContinue"},
                        {"from": "HideForNext", "to": "Away"}, {"from": "HideForContinue", "to": "Away"},
                        {"from": "Away", "to": "Return"}, {"from": "Return", "to": "Shown"}]},
    # The tutorial says what it does: WATCH while it turns Cube2 itself (the player's swipes
    # are locked meanwhile), then the pieces are the player's and it stays until the win, so
    # the line can answer the player's own first swipe.
    "Tutorial": {
        "name": "Tutorial", "triggers": ["Step2", "Step3"],
        "states": [
            {"name": "Step1", "clip": {"length": 2.2, "events": [
                {"time": 0.01, "component": "coachText", "operation": "ShowWatch"},
                {"time": 0.05, "component": "tutorial", "operation": "lockControll"},
                {"time": 0.5, "component": "tutorial", "operation": "swipeRight"},
                {"time": 1.3, "component": "tutorial", "operation": "swipeLeft"},
                {"time": 2.2, "component": "tutorial", "operation": "gotoStep2"}]}},
            {"name": "Step2", "clip": {"length": 1.6, "events": [
                {"time": 0.3, "component": "tutorial", "operation": "swipeUp"},
                {"time": 1.2, "component": "tutorial", "operation": "unlockControll"},
                {"time": 1.6, "component": "tutorial", "operation": "gotoStep3"}]}},
            {"name": "Step3", "clip": {"length": 0.1, "events": [
                {"time": 0.01, "component": "coachText", "operation": "ShowYourTurn"}]}}],
        "transitions": [{"to": "Step2", "trigger": "Step2"}, {"to": "Step3", "trigger": "Step3"}]},
}

# Where the pieces stand in the camera's screen plane: below the goal, above the buttons. The
# top row stands low enough that a tall piece in it stays clear of the goal's card.
LAYOUTS = {2: [(-1.9, -1.0), (1.9, -1.0)],
           3: [(-2.0, -0.2), (2.0, -0.2), (0, -3.2)],
           4: [(-2.0, -0.2), (2.0, -0.2), (-2.0, -3.2), (2.0, -3.2)]}
# Three or four pieces are drawn a little smaller, so that they stand clear of each other and
# of the goal; the goal's copies keep their size, to stay readable.
PIECE_SCALE = {2: 0.9, 3: 0.74, 4: 0.72}

# The goal: the pieces as the level wants them, drawn smaller at the top of the screen, big
# enough to read on a phone (a cell is over 24 CSS pixels on a 412x915 screen), opaque, and
# seen from the same side as the pieces themselves.
# Of a cube: two pieces leave room for a larger goal. Three or four pieces' goal stands a
# little higher, over their lowered top row, where it is seen more from below and drawn a
# little smaller; its scale makes that good.
GOAL_SCALE = {2: 0.7, 3: 0.56, 4: 0.56}
# The copies stand further apart than the pieces, across and down: drawn smaller than the
# pieces' rows, at their own size, they would crowd.
GOAL_SPREAD = 1.3
GOAL_SPREAD_DOWN = 1.15
GOAL_TOP = 165  # layout pixels from the top of a 720x1280 screen to the goal's top
GOAL_CAPTION_AT = -128
TICK_COLOR = "#52d273ff"
GOAL_CARD_COLOR = "#0b132b8c"


def camera(objects, tilted=True):
    transform = view.camera_transform() if tilted else {"position": [0, 0, -14]}
    objects.append(obj("Main Camera", tag="MainCamera", transform=transform,
                       components=[comp("Camera", verticalFovDegrees=60)]))


def diamond_count(objects):
    objects.append(text("DiNumber", "0", [1, 1], [-90, -60], (160, 70), 44, "#ffd166ff"))


# The gem is drawn just left of the count whatever the screen's shape (the anchor). A level's
# gem pops when diamonds are won, which animates the parent's scale, so the gem's own size and
# tilt live on a child.
def diamond_gem(name, animation=None, components=None):
    return obj(name, animation=animation, transform={"position": [2.5, 7.25, 0]},
               ui={"kind": "anchor", "rect": {"anchor": [1, 1], "offset": [-170, -60]}},
               components=components,
               children=[obj("Diamond Gem", transform={"euler": [30, 45, 0], "scale": [0.5, 0.5, 0.5]},
                             shape={"cubes": [{"at": [0, 0, 0], "color": "#4fc3f7ff",
                                               "mark": "diamond"}]})])


def wallet_and_services(objects, reward):
    objects.append(obj("Wallet", components=[comp("scoreManager", DiamondToAddEachLevel=reward)]))
    diamond_count(objects)
    objects.append(diamond_gem("DiamondAn", animation="DiamondPop",
                               components=[comp("Animator"), comp("DiamonAn")]))
    objects.append(obj("Analytics", components=[comp("initGA"), comp("gaManager")]))


# A press a little beside a drawn cube still selects its piece: each part's hit volume
# reaches this far (world units) beyond its cube, over 12 CSS px on a 412x915 phone upright
# and sideways. Where the margins of two pieces overlap, the engine gives a press to the cube
# it lies nearest on the screen, so no piece takes a press from a cube drawn under it.
PART_HIT_MARGIN = 0.42


def piece_objects(i, name, design, at, start, tag, scale):
    cubes = design["cubes"]
    margin = round(PART_HIT_MARGIN / scale, 3)  # the part's own units, scaled with it
    parts = [obj(f"{name} Part{j}", transform={"position": c["at"]}, collider={"margin": margin})
             for j, c in enumerate(cubes)]
    where = view.place(*at)
    piece = obj(name, tag=tag if tag != "Untagged" else None,
                transform={"position": where, "euler": list(rot.euler(start))},
                animation="PieceWin",
                components=[comp("cube", Left=ref(name + "Left"), Right=ref(name + "Right"),
                                 Up=ref(name + "Up"), Down=ref(name + "Down")),
                            comp("Animator")],
                children=[obj(name + " Body", transform={"scale": [scale] * 3} if scale != 1 else None,
                              shape={"cubes": cubes}, children=parts)])
    pivots = [obj(name + side, transform={"position": where})
              for side in ("Left", "Right", "Up", "Down")]
    return piece, pivots


def _turned(euler):
    x, y, z = euler
    return view._mul(view._mul(view._about("y", y), view._about("x", x)), view._about("z", z))


def copy_extent(cubes, holder_euler, solved):
    """How far a goal copy reaches from its holder across and up the screen, in cubes: the
    holder and the goal are turned as the camera is, so their x and y are the screen's."""
    turn = view._mul(_turned(holder_euler), [list(row) for row in solved])
    points = [view._apply(turn, [c["at"][k] + (corner >> k & 1) - 0.5 for k in range(3)])
              for c in cubes for corner in range(8)]
    return [min(q[0] for q in points), max(q[0] for q in points),
            min(q[1] for q in points), max(q[1] for q in points)]


def pin(offset, wide_offset=None, scale=None, shown=True):
    """An anchor that pins a decoration on the wide layout to the left column and, on the
    portrait one, where it stands (with no offset: follows the goal), or hides it there."""
    ui = {"kind": "anchor"}
    if not shown:
        ui["rect"] = {"scale": 0}
    elif offset is not None:
        ui["rect"] = {"anchor": [0.5, 0.5], "offset": [round(v, 1) for v in offset]}
    if wide_offset is not None:
        ui["wideRect"] = wide_rect([0, 0.5], [round(v) for v in wide_offset],
                                   scale=None if scale is None else round(scale, 2))
    return ui


# The goal on a wide screen: the copies in rows of the left column, each with its tick on its
# right, as large as fits there, up to their size on the portrait layout.
WIDE_GOAL_BOX = (330, 480)  # wide layout pixels, below SOUND and the caption
WIDE_GOAL_AT = (190, -60)  # its centre, from the left edge and the middle
WIDE_TICK_ROOM = 1.3  # cubes beside a copy for its tick
WIDE_GOAL_GAP = 0.5  # cubes between copies, and around them on the card


def wide_goal_rows(extents, stretch):
    """The arrangement of copies into rows, with the ticks beside them or under them, that
    draws them largest in the box: the rows, where the ticks go, the cube's size in wide
    layout pixels, and the size of the whole in cubes."""
    n = len(extents)
    splits = {2: [[[0], [1]], [[0, 1]]], 3: [[[0, 1], [2]], [[0], [1], [2]]],
              4: [[[0, 1], [2, 3]], [[0], [1], [2], [3]]]}[n]
    best = None
    for rows in splits:
        for below in (False, True):
            width = max(sum(slot(extents[i], below)[0] for i in row) + WIDE_GOAL_GAP * (len(row) + 1)
                        for row in rows)
            height = sum(max(slot(extents[i], below)[1] for i in row) for row in rows) \
                + WIDE_GOAL_GAP * (len(rows) + 1)
            cell = min(WIDE_GOAL_BOX[0] / width / stretch[0], WIDE_GOAL_BOX[1] / height / stretch[1])
            if best is None or cell > best[2]:
                best = (rows, below, cell, width, height)
    return best


def slot(extent, below):
    """The room a copy and its tick take, across and down, in cubes."""
    lo_x, hi_x, lo_y, hi_y = extent
    return (hi_x - lo_x + (0 if below else WIDE_TICK_ROOM), hi_y - lo_y + (WIDE_TICK_ROOM if below else 0))


def column_stretch(wide_height, wide_width):
    """How much wider and taller than their size on the layout screen shapes pinned to the
    middle of the left column are drawn: the wide view shows them far off its axis, where a
    flat picture stretches them (most across). The most of it on screens from 4:3 to 21:9."""
    worst = (1, 1)
    for aspect in (4 / 3, 16 / 9, 915 / 412, 21 / 9):
        h = max(wide_height, wide_width / aspect)  # portrait layout pixels shown, top to bottom
        if aspect < 16 / 9:  # the wide layout fills the width, the height shows more
            tan = math.tan(math.radians(30)) * h / 1280 * aspect * (1 - 2 * WIDE_GOAL_AT[0] / 1280)
        else:
            tan = math.tan(math.radians(30)) * h / 1280 * (aspect - 2 * WIDE_GOAL_AT[0] / 720)
        worst = max(worst, (1 + tan * tan, math.sqrt(1 + tan * tan)))
    return worst


def goal_preview(looks, solved_state, count, stretch, extent_of=None):
    """The goal, just above the pieces (a taller screen shows more above it). Each copy of a piece stands in a holder
    that turns it to face the camera as its piece does, and beside it a tick (hidden until
    goalMarks shows it) says that the piece already stands as in the goal. On a wide screen
    the copies and ticks are pinned one by one to the left column, on a card of their own.
    Returns the goal, that card and where the wide goal's top edge is."""
    layout = LAYOUTS[count]
    ys = [y for _, y in layout]
    middle = (max(ys) + min(ys)) / 2
    rows = (max(ys) - min(ys)) * GOAL_SPREAD_DOWN + 3.4  # a piece's height included
    scale = GOAL_SCALE[count]
    centre_px = GOAL_TOP + rows * scale / view.UNITS_PER_PIXEL / 2
    goal_y = 640 - centre_px
    centre = view.place(0, goal_y * view.UNITS_PER_PIXEL)
    cell_px = scale / view.UNITS_PER_PIXEL  # a copy's cube on the portrait layout
    holders, extents, ticks = [], [], []
    for i, design in enumerate(looks):
        x, y = layout[i][0] * GOAL_SPREAD, (layout[i][1] - middle) * GOAL_SPREAD_DOWN
        shown_at = [c + scale * (view.RIGHT[k] * x + view.UP[k] * y) for k, c in enumerate(centre)]
        holders.append(((x, y), view.seen_alike(view.place(*layout[i]), shown_at)))
        extents.append(extent_of(i, holders[-1][1]) if extent_of
                       else copy_extent(design["cubes"], holders[-1][1], solved_state[i]))
        # Outside its copy, away from the others, a little nearer the camera.
        side = -1 if x < 0 else 1
        ticks.append((x + side * 2.2, y - 1.2, -1.5))

    arrangement, below, cell, width, height = wide_goal_rows(extents, stretch)
    cell = min(cell, cell_px)
    wide_scale = cell / cell_px
    wide_at = {}
    top = height / 2
    for row in arrangement:
        row_height = max(slot(extents[i], below)[1] for i in row)
        row_width = sum(slot(extents[i], below)[0] for i in row) + WIDE_GOAL_GAP * (len(row) - 1)
        left = -row_width / 2
        top -= WIDE_GOAL_GAP
        for i in row:
            lo_x, hi_x, lo_y, hi_y = extents[i]
            room = WIDE_TICK_ROOM if below else 0
            copy_x = left - lo_x  # the holder, so that the copy's left edge is at `left`
            copy_y = top - (row_height - room) / 2 - (lo_y + hi_y) / 2
            if below:  # under the copy's right end
                tick = (left + hi_x - lo_x - 0.55, top - row_height + room / 2)
            else:  # beside its foot
                tick = (left + hi_x - lo_x + WIDE_TICK_ROOM / 2, top - row_height + 0.55)
            wide_at[i] = ((copy_x, copy_y), tick)
            left += slot(extents[i], below)[0] + WIDE_GOAL_GAP
        top -= row_height

    def in_column(at):
        return [WIDE_GOAL_AT[0] + at[0] * cell * stretch[0], WIDE_GOAL_AT[1] + at[1] * cell * stretch[1]]

    children = []
    for i, design in enumerate(looks):
        (x, y), turn = holders[i]
        copy_at, tick_at = wide_at[i]
        children.append(obj(f"Goal Cube{i + 1} Holder", transform={"position": [x, y, 0], "euler": turn},
                            ui=pin(None, in_column(copy_at), wide_scale),
                            children=[
            obj(f"Goal Cube{i + 1}", tag="Ghost", transform={"euler": list(rot.euler(solved_state[i]))},
                shape={"cubes": design["cubes"]})]))
        tx, ty, tz = ticks[i]
        children.append(obj(f"Goal Cube{i + 1} Tick", active=False,
                            transform={"position": [tx, ty, tz], "scale": [1.1, 1.1, 0.2]},
                            ui=pin(None, in_column(tick_at), wide_scale),
                            shape={"cubes": [{"at": [0, 0, 0], "color": TICK_COLOR, "mark": "tick"}]}))
    # A dark card behind the copies sets the goal apart from the pieces below it.
    xs = [x for x, _ in layout]
    card = obj("Goal Card", transform={"position": [0, 0, 2.2],
                                       "scale": [(max(xs) - min(xs)) * GOAL_SPREAD + 6.4, rows + 1.4, 0.2]},
               shape={"cubes": [{"at": [0, 0, 0], "color": GOAL_CARD_COLOR}]})
    # On a wide screen the portrait card is left out (the goal's own pin hides it there) and
    # this one, sized for the column and pinned by itself, is drawn instead; upright, it hides.
    farther = (view.DISTANCE + 2.2 * scale) / view.DISTANCE
    wide_card = obj("Goal Card Wide", transform={"position": [0, 0, 2.2],
                                                 "scale": [round(side * farther, 2) for side in (width, height)] + [0.2]},
                    ui=pin(None, WIDE_GOAL_AT, wide_scale, shown=False),
                    shape={"cubes": [{"at": [0, 0, 0], "color": GOAL_CARD_COLOR}]})
    goal = obj("Goal", transform=view.aligned_transform(centre, scale),
               ui=pin((0, goal_y), [0, 0], 0), children=[card] + children + [wide_card])
    return [goal], WIDE_GOAL_AT[1] + height * cell * stretch[1] / 2


def level_scene(level, row, rng, tutorial):
    check = designs.CHECKS[level - 1]
    n = row["pieces"]
    looks = designs.shapes_for(check, n, level)
    for look in looks:
        alike = fair.look_alikes(look["cubes"])
        assert not alike, f"level {level}: the {look['label']} draws alike in {alike} orientations"
        assert fair.connected(look["cubes"]), f"level {level}: the {look['label']} falls apart"
    tags = ["Untagged"] * n
    if n >= 3 and level >= 8 and level % 4 == 0:
        tags[n - 1] = "CenterCubes"

    start, found_par, farthest, reached = choose_start(Rules(row, tags), level, rng, tutorial)
    # The goal shows the arrangement a shortest plan reaches, so matching it is never longer.
    solved_state = [ORIENTATIONS[o] for o in reached]

    objects = []
    camera(objects)
    pieces, pivots = [], []
    for i in range(n):
        name = f"Cube{i + 1}"
        p, pv = piece_objects(i, name, looks[i], LAYOUTS[n][i], ORIENTATIONS[start[i]], tags[i],
                              PIECE_SCALE[n])
        pieces.append(p)
        pivots += pv
    swipe_fields = {f"Cube{i + 1}": ref(f"Cube{i + 1}") for i in range(n)}
    objects.append(obj("Rig", components=[comp("SwipeDetector", **swipe_fields), comp("control2"),
                                          comp("eventFunc")]))
    objects += pieces + pivots
    # A base plate on every third level from the sixth, where two pieces leave it room.
    plate = level >= 6 and level % 3 == 0 and n == 2
    if plate:
        # A base plate: taps select it, and it never turns. It runs along the screen, so it
        # reads as a shelf under the pieces; three or four pieces leave it no room.
        objects.append(obj("Plane", transform={"position": view.place(0, -4.6, 0.5), "euler": [0, view.YAW, 0],
                                                      "scale": [0.9, 0.5, 0.9]},
                           children=[
            obj("Plane Body", shape={"cubes": [{"at": [x, 0, 0], "color": "#5c677dff", "mark": "stripe"}
                                               for x in range(-3, 4)]},
                children=[obj("Plane Part", transform={"scale": [7, 1, 1]}, collider={"size": [1, 1, 1]})])]))
    objects.append(text("Goal Caption", "GOAL", [0.5, 0.5], [0, 640 + GOAL_CAPTION_AT], (300, 44), 30, "#e0e1ddb0"))
    stretch = column_stretch(*wide_view(looks, plate)[1:])
    goal_objects, wide_goal_top = goal_preview(looks, solved_state, n, stretch)
    objects += goal_objects
    objects.append(obj("Checker", components=[comp("Checker", funcToExec=[bind("Checker", "Checker", check)])]))
    effects = [obj("L7efla", transform={"position": view.place(0, 0, -1)},
                   components=[comp("ParticleEffect", emissionRate=0)],
                   children=[obj("L7efla Sparks", components=[comp("ParticleEffect")])]),
               obj("L7eflaChelal1", transform={"position": view.place(-3, 4, -1)},
                   components=[comp("ParticleEffect")]),
               obj("L7eflaChelal2", transform={"position": view.place(3, 4, -1)},
                   components=[comp("ParticleEffect")])]
    objects += effects
    manager_fields = {"Cube1": cref("Cube1", "Animator"), "Cube2": cref("Cube2", "Animator"),
                      "L7efla": cref("L7efla", "ParticleEffect"),
                      "L7eflaChelal1": cref("L7eflaChelal1", "ParticleEffect"),
                      "L7eflaChelal2": cref("L7eflaChelal2", "ParticleEffect"),
                      "winPanel": ref("Win Panel")}
    if n >= 3:
        manager_fields["_2CubeAnime"] = cref("Cube3", "Animator")
    objects.append(obj("Level Manager", components=[comp("levelManager", **manager_fields)]))
    objects.append(level_number(f"LEVEL {level}"))
    objects.append(sound_button())
    objects.append(obj("Intro", animation="LevelIntro",
                       components=[comp("Animator"), comp("eventFunc")],
                       children=[text("Intro Title", f"LEVEL {level}", [0.5, 0.5], [0, 420], (600, 100), 64)]))
    wallet_and_services(objects, 5 + 5 * (level // 10))
    assist_objects(objects, level, found_par, n)
    controllers = ["PieceWin", "DiamondPop", "LevelIntro"]
    if tutorial:
        # The overlay is a child: hiding it must not end a demonstration half-way, which
        # would leave Cube2 off its quarter turns. Skip jumps to the last step instead.
        overlay = obj("Tutorial Overlay", children=[
            text("Tutorial Hint", "", [0.5, 0.5], [0, 200], (680, 60), 40, GOLD),
            text("Tutorial Aim", "TURN THE PIECES TO MATCH THE GOAL", [0.5, 0.5], [0, 150], (680, 50), 30,
                 "#e0e1ddff"),
            button("Skip", "SKIP", [0.5, 0], [0, 320],
                   [bind("Tutorial", "tutorial", "unlockControll"),
                    bind("Tutorial", "tutorial", "gotoStep3"),
                    bind("Tutorial", "tutorial", "disableTuto")], "#6c757dff")])
        coach = comp("coachText", label=ref("Tutorial/Tutorial Overlay/Tutorial Hint"),
                     overlay=ref("Tutorial/Tutorial Overlay"),
                     watch="WATCH: A SWIPE TURNS A PIECE", yourTurn="YOUR TURN: SWIPE A PIECE",
                     answer="GOOD! KEEP GOING TO THE GOAL")
        objects.append(obj("Tutorial", animation="Tutorial",
                           components=[comp("tutorial", tutorialObj=ref("Tutorial/Tutorial Overlay")),
                                       comp("Animator"), coach],
                           children=[overlay]))
        controllers.append("Tutorial")
    # Last, so that they are drawn over the controls they cover and take the presses there.
    objects += level_menu_objects()
    objects.append(win_panel())
    widen_level(objects, looks, plate, wide_goal_top)
    scene = {"format": 1, "generatedBy": GENERATED_BY, "objects": objects,
             "animationControllers": [CONTROLLERS[c] for c in controllers]}
    return scene, found_par, farthest, [READING[o] for o in start], tags


GOLD = "#ffd166ff"
# The win panel covers the goal's card alone (met by then), so the solved pieces stay in
# view below it on every level: the highest piece comes up to about 235 layout pixels above
# the middle, and the level's number starts 530 above it.
WIN_PANEL_Y = 386  # layout pixels above the middle of the screen
WIN_PANEL_SIZE = (660, 284)
VEIL = "#1b1f3bc0"  # over a control that the win or the level menu puts out of use


def control_veils(prefix, controls=None):
    """Dim panels over the controls at the foot and the swipe count."""
    controls = CONTROLS if controls is None else controls
    veils = [obj(f"{prefix} {name}", ui={"kind": "panel", "rect": {"anchor": [0.5, 0], "offset": at,
                                                                  "size": list(CONTROL_SIZE)},
                                         "color": VEIL})
             for name, at in controls.items()]
    veils.append(obj(f"{prefix} Count", ui={"kind": "panel", "rect": {"anchor": [0.5, 0],
                                                                     "offset": [0, SWIPE_COUNT_AT],
                                                                     "size": [600, 50]},
                                            "color": VEIL}))
    return veils


def win_panel():
    """Shown by levelManager at the win. NEXT comes first, so Enter presses it. Veils over the
    controls at the foot say they are out of use while it shows."""
    return win_panel_with(("Next", "NEXT", [bind("Level Manager", "levelManager", "Next")],
                           BUTTON_BLUE),
                          ("Restart", "AGAIN", [bind("Level Manager", "levelManager", "restart")],
                           "#6c757dff"))


def win_panel_with(first, second):
    """The win panel's frame, title and score around two buttons, each (name, label, events,
    colour): the first stands on the right and is made first, so Enter presses it."""
    y = WIN_PANEL_Y

    def way(choice, x):
        name, label, events, color = choice
        return button(name, label, [0.5, 0.5], [x, y - 88], events, color, size=(280, 96))

    return obj("Win Panel", active=False,
               ui={"kind": "panel", "rect": {"anchor": [0.5, 0.5], "offset": [0, y],
                                             "size": list(WIN_PANEL_SIZE)},
                   "color": "#1b263bf0"},
               children=[text("Win Title", "SOLVED!", [0.5, 0.5], [0, y + 108], (600, 60), 52),
                         way(first, 160), way(second, -160)]
               + win_score_elements(y) + control_veils("Win Veil"))


def level_menu_objects():
    """MENU's panel: RESUME, RESTART (the level's own restart), LEVELS and MENU, with the
    controls at the foot dimmed. Clear buttons over the whole screen, and over the rows of
    controls at its top and foot on screens taller than the layout, take every press that
    misses the panel's own buttons."""
    clear = "#00000000"
    blockers = [obj("Level Menu Block", ui={"kind": "button", "rect": {"size": [720, 1280]}, "color": clear}),
                obj("Level Menu Block Head", ui={"kind": "button", "rect": {"anchor": [0.5, 1], "offset": [0, -130],
                                                                            "size": [720, 260]},
                                                 "color": clear}),
                obj("Level Menu Block Foot", ui={"kind": "button", "rect": {"anchor": [0.5, 0], "offset": [0, 130],
                                                                            "size": [720, 260]},
                                                 "color": clear})]
    resume = bind("Level Menu Control", "levelMenu", "Resume")
    # RESTART lets the clock run again before the level's own restart reloads the scene.
    actions = [("Resume", "RESUME", [resume], "#2f80edff"),
               ("Restart", "RESTART", [resume, bind("Level Manager", "levelManager", "restart")], "#6c757dff"),
               ("Levels", "LEVELS", [bind("Level Menu Control", "levelMenu", "Levels")], "#8e5572ff"),
               ("Menu", "MENU", [bind("Level Menu Control", "levelMenu", "Menu")], "#415a77ff")]
    buttons = [button(f"Level Menu {name}", words, [0.5, 0.5], [0, 195 - 130 * k], b, color, size=(400, 110))
               for k, (name, words, b, color) in enumerate(actions)]
    box = obj("Level Menu Box", ui={"kind": "panel", "rect": {"size": [520, 700], "offset": [0, 40]},
                                    "color": "#1b263bf0"},
              children=[text("Level Menu Title", "PAUSED", [0.5, 0.5], [0, 320], (480, 80), 56)] + buttons)
    # Asked in place of the panel's buttons before LEVELS or MENU leaves swipes behind.
    # STAY comes first, so Enter never loses them.
    stay_leave = [("Stay", "STAY", "Stay", -130, "#2f80edff"), ("Leave", "LEAVE", "Leave", 130, "#6c757dff")]
    confirm = obj("Level Menu Ask", active=False,
                  ui={"kind": "panel", "rect": {"size": list(LEAVE_BOX), "offset": [0, 40]}, "color": "#1b263bf0"},
                  children=[text("Level Menu Ask Title", "LEAVE THIS LEVEL?", [0.5, 0.5], [0, 170], (560, 70), 50),
                            text("Level Menu Ask Line", "YOUR SWIPES ON IT ARE NOT KEPT", [0.5, 0.5], [0, 85],
                                 (560, 50), 28, "#e0e1ddff")]
                  + [button(f"Level Menu {name}", words, [0.5, 0.5], [x, -60],
                            [bind("Level Menu Control", "levelMenu", op)], color, size=(230, 110))
                     for name, words, op, x, color in stay_leave])
    # MENU itself is put away while its panel shows.
    beneath = {k: v for k, v in CONTROLS.items() if k != "Menu Button"}
    return [obj("Level Menu", active=False,
                children=blockers + control_veils("Level Menu Veil", beneath) + [box, confirm]),
            obj("Level Menu Control", components=[comp("levelMenu", panel=ref("Level Menu"),
                                                         button=ref("Menu Button"),
                                                         box=ref("Level Menu/Level Menu Box"),
                                                         confirm=ref("Level Menu/Level Menu Ask"))])]


LEAVE_BOX = (600, 400)
SWIPE_COUNT_AT = 222  # layout pixels above the foot of the screen, over UNDO and HINT
UNLIT = "#ffffff38"
STAR_SPACING = 96
# The font draws '*' as a star about as wide as its font size: a size that leaves a gap
# between the win panel's three, and a tile's row of three that fits its rectangle as it is
# (left aligned, the lit row over the unlit one, so both must keep one size).
WIN_STAR_SIZE = 78
TILE_STARS = (108, 40), 33


def win_score_elements(y):
    """The swipes against par and three stars, filled in by levelScore when the level is won;
    until then the lit stars have no text and draw nothing."""
    out = [text("Win Summary", "", [0.5, 0.5], [0, y - 16], (600, 40), 30, "#e0e1ddff")]
    for k in range(3):
        x = (k - 1) * STAR_SPACING
        out.append(text(f"Win Star{k + 1} Unlit", "*", [0.5, 0.5], [x, y + 38], (96, 70), WIN_STAR_SIZE,
                        UNLIT))
        out.append(text(f"Win Star{k + 1}", "", [0.5, 0.5], [x, y + 38], (96, 70), WIN_STAR_SIZE, GOLD))
    return out


# The sound switch, top left, level with the level's number. Its click and its label are the
# front end's (frontend::MuteControl finds it by name): the game binds nothing to it, so a
# press writes none of the game's keys and a scenario's trace is the same with it or without.
SOUND_BUTTON_AT = [0, 1], [110, -70]


def sound_button():
    anchor, offset = SOUND_BUTTON_AT
    return obj("Sound", ui={"kind": "button", "rect": {"anchor": anchor, "offset": offset, "size": [180, 100]},
                            "color": "#415a77ff"},
               children=[text("Sound Label", "SOUND", anchor, offset, (180, 100), 40)])


def level_number(words):
    # Narrow enough to leave the sound switch its corner; a longer number shrinks to fit.
    return text("Level Number", words, [0.5, 1], [0, -70], (300, 80), 48)


# MENU, UNDO and HINT along the foot of the screen; each is at least 96 layout pixels a side,
# 48 CSS pixels on the smallest phone the layout is made for (360x640).
CONTROLS = {"Menu Button": [-240, 80], "Undo": [0, 80], "Hint": [240, 80]}
CONTROL_SIZE = (220, 100)


def small_button(name, words, offset, on_click, color, font=40):
    return obj(name, ui={"kind": "button", "rect": {"anchor": [0.5, 0], "offset": offset,
                                                    "size": list(CONTROL_SIZE)},
                         "color": color, "onClick": on_click},
               children=[text(name + " Label", words, [0.5, 0], offset, CONTROL_SIZE, font)])


def assist_objects(objects, level, par, pieces):
    """Undo and hint along the foot of the screen, the hint's arrow, and the components that
    watch the turns, give hints and score the win. They come last: their updates follow the
    rig's and the level manager's in every frame."""
    objects.append(small_button("Menu Button", "MENU", CONTROLS["Menu Button"],
                                [bind("Level Menu Control", "levelMenu", "Open")], "#415a77ff"))
    objects.append(small_button("Undo", "UNDO", CONTROLS["Undo"], [bind("Assist", "turnLog", "Undo")],
                                "#6c757dff"))
    # The price in diamonds, the font's gem after the number ('$' is drawn as the gem), a
    # little smaller than its neighbours' words so that it keeps a margin.
    objects.append(small_button("Hint", f"HINT {designs.HINT_PRICE} $", CONTROLS["Hint"],
                                [bind("Assist", "hint", "Hint")], "#2a9d8fff", font=36))
    objects.append(text("Hint Message", "", [0.5, 0], [0, 170], (680, 60), 32,
                        GOLD))
    objects.append(obj("Hint Arrow", active=False, transform={"position": [0, 0, -2.4],
                                                              "scale": [1.3, 1.3, 0.3]},
                       shape={"cubes": [{"at": [0, 0, 0], "color": "#6effb8ff", "mark": "arrow"}]}))
    objects.append(text("Swipe Count", "", [0.5, 0], [0, SWIPE_COUNT_AT], (600, 50), 32, "#e0e1ddff"))
    marks = {}
    for i in range(1, pieces + 1):
        marks[f"goal{i}"] = ref(f"Goal/Goal Cube{i} Holder/Goal Cube{i}")
        marks[f"tick{i}"] = ref(f"Goal/Goal Cube{i} Tick")
    objects.append(obj("Assist", components=[
        comp("turnLog"),
        comp("swipeCounter", par=par, label=ref("Swipe Count")),
        comp("goalMarks", **marks),
        comp("hint", price=designs.HINT_PRICE, arrow=ref("Hint Arrow"), message=ref("Hint Message")),
        comp("levelScore", par=par, summary=ref("Win Panel/Win Summary"),
             star1=ref("Win Panel/Win Star1"), star2=ref("Win Panel/Win Star2"),
             star3=ref("Win Panel/Win Star3"))]))


def level_select(pars):
    """A grid of every level over the menu: the number of each level reached, its best stars,
    and the dimmed numbers of the rest. levelSelect fills the texts when it opens."""
    columns, size, gap = 5, (116, 104), 14
    tiles = []
    for level in range(1, len(designs.CHECKS) + 1):
        r, c = divmod(level - 1, columns)
        at = [(c - 2) * (size[0] + gap), 380 - r * (size[1] + gap)]
        name = f"Level Tile {level}"
        stars_at = [at[0], at[1] - 28]
        tiles.append(obj(name, ui={"kind": "button", "rect": {"anchor": [0.5, 0.5], "offset": at,
                                                              "size": list(size)},
                                   "color": "#34507fff",
                                   "onClick": [bind("Level Select", "levelSelect", "Play", level)]},
                         children=[text(name + " Number", "", [0.5, 0.5], [at[0], at[1] + 14], (110, 60), 44),
                                   text(name + " Locked", "", [0.5, 0.5], [at[0], at[1] + 14], (110, 60), 44,
                                        "#ffffff59"),
                                   obj(name + " Unlit", components=[comp("Text", text="")],
                                       ui={"kind": "text", "rect": {"anchor": [0.5, 0.5], "offset": stars_at,
                                                                    "size": list(TILE_STARS[0])},
                                           "fontSize": TILE_STARS[1], "color": "#ffffff40", "align": "left"}),
                                   obj(name + " Stars", components=[comp("Text", text="")],
                                       ui={"kind": "text", "rect": {"anchor": [0.5, 0.5], "offset": stars_at,
                                                                    "size": list(TILE_STARS[0])},
                                           "fontSize": TILE_STARS[1], "color": GOLD, "align": "left"})]))
    back = button("Back", "BACK", [0.5, 0.5], [0, -570], [bind("Level Select", "levelSelect", "Close")],
                  "#6c757dff")
    panel = obj("Level Grid", active=False,
                ui={"kind": "panel", "rect": {"anchor": [0.5, 0.5], "size": [700, 1260]}, "color": "#141b2ef2"},
                children=[back, text("Level Grid Title", "LEVELS", [0.5, 0.5], [0, 520], (600, 90), 64)] + tiles)
    return [obj("Level Select", components=[comp("levelSelect", panel=ref("Level Grid"),
                                                  pars=",".join(str(p) for p in pars))]), panel]


DAILY_COLOR = "#d1843bff"


def daily_button():
    """Above PLAY: the day's puzzle, its date on the button and the streak under it, which
    dailyEntry fills in."""
    anchor, at, size = [0.5, 0.3], [0, 150], (300, 110)
    return obj("Daily", ui={"kind": "button", "rect": {"anchor": anchor, "offset": at, "size": list(size)},
                            "color": DAILY_COLOR, "onClick": [bind("Daily Entry", "dailyEntry", "Play")]},
               children=[text("Daily Label", "DAILY", anchor, [at[0], at[1] + 16], (300, 60), 40),
                         text("Daily Streak", "", anchor, [at[0], at[1] - 30], (300, 36), 26, "#fff4e0ff")])


def menu_scene(pars):
    objects = []
    camera(objects, tilted=False)
    elements = ["shape", "shape2", "logo", "next", "cube1", "cube2"]
    fields = {e: cref(f"Menu/{e}", "Animator") for e in elements}
    menu_children = []
    # A row of three under the title, the blue one above PLAY, two at the foot of the screen on
    # either side of LEVELS.
    looks = {"shape": [(-2.6, 3.0), "#e4572e"], "shape2": [(2.6, 3.0), "#f3a712"], "logo": [(0, 3.0), "#ffffff"],
             "next": [(0, 0.2), "#2f80ed"], "cube1": [(-3.5, -6.4), "#669bbc"], "cube2": [(3.5, -6.4), "#a8c686"]}
    for e in elements:
        at, color = looks[e]
        comps = [comp("Animator")]
        if e == "next":
            comps.append(comp("mainNext", **fields))
        menu_children.append(obj(e, transform={"position": [at[0], at[1], 0]},
                                 animation="MenuNext" if e == "next" else "MenuElement",
                                 shape={"cubes": [{"at": [0, 0, 0], "color": color + "ff", "mark": "dot"}]},
                                 components=comps))
    menu_children.append(text("Title", "QUARTER TURN", [0.5, 1], [0, -260], (680, 120), 80))
    menu_children.append(button("Next", "PLAY", [0.5, 0.3], [0, 0],
                                [bind("Menu/next", "mainNext", "animate")]))
    menu_children.append(button("Continue", "CONTINUE", [0.5, 0.3], [0, -150],
                                [bind("Menu/next", "mainNext", "animate2")], "#6c757dff"))
    menu_children.append(button("Levels", "LEVELS", [0.5, 0.3], [0, -300],
                                [bind("Level Select", "levelSelect", "Open")], "#8e5572ff"))
    menu_children.append(daily_button())
    objects.append(obj("Menu", children=menu_children))
    objects.append(obj("Daily Entry", components=[comp("dailyEntry", label=ref("Menu/Daily/Daily Label"),
                                                       streak=ref("Menu/Daily/Daily Streak"))]))
    objects.append(obj("Level Manager", components=[comp("levelManager")]))
    objects.append(level_number(""))
    # Before the level select: its panel is drawn over the switch.
    objects.append(sound_button())
    objects.append(obj("Wallet", components=[comp("scoreManager")]))
    diamond_count(objects)
    # The same gem beside the count as in a level, still: the menu wins no diamonds.
    objects.append(diamond_gem("Wallet Gem"))
    objects.append(obj("Analytics", components=[comp("initGA"), comp("gaManager")]))
    objects.append(obj("Social", components=[comp("fbInit")]))
    objects += level_select(pars)
    widen_menu(objects)
    return {"format": 1, "generatedBy": GENERATED_BY, "objects": objects,
            "animationControllers": [CONTROLLERS["MenuElement"], CONTROLLERS["MenuNext"]]}


# ---------------------------------------------------------------- wide screens
#
# A screen wider than tall lays its elements out on the 1280x720 wide layout, each by its
# "wideRect" where it has one, and the level camera shows only the part of the portrait view
# that holds the pieces, enlarged to the screen's height. So the pieces stand in the middle,
# the goal (pinned by an anchor, scaled to fit) on the left, and the controls on the right.

def walk(objects):
    for o in objects:
        yield o
        yield from walk(o.get("children", []))


def wide_rect(anchor, offset, size=None, scale=None):
    r = {"anchor": anchor, "offset": offset}
    if size is not None:
        r["size"] = list(size)
    if scale is not None:
        r["scale"] = round(scale, 4)
    return r


# What a level's win panel holds and the day's puzzle's does not.
OPTIONAL_WIDE = {"Next", "Restart"}


def set_wide(objects, rects):
    """Gives each named object's screen element (and a button's label) its wide rectangle."""
    by_name = {o["name"]: o for o in walk(objects)}
    for name, rect in rects.items():
        if name not in by_name and name in OPTIONAL_WIDE:
            continue
        o = by_name[name]
        o["ui"]["wideRect"] = rect
        label = by_name.get(name + " Label")
        if label and o["ui"]["kind"] == "button":
            label["ui"]["wideRect"] = dict(rect)


WIDE_COLUMN = 190  # wide layout pixels from either side to the middle of its column
WIDE_CONTROL = (250, 96)
# The right column, from the top: MENU, UNDO, HINT, then the swipe count.
WIDE_CONTROLS = {"Menu Button": 170, "Undo": 50, "Hint": -70}
WIDE_COUNT_AT = -170


def wide_view(looks, plane):
    """The part of the portrait view that holds the pieces in any orientation, with room above
    them for the top row of the screen: its centre and height, and the width the pieces' row
    needs to stay clear of both columns on a 16:9 screen, in layout pixels."""
    n = len(looks)
    # A piece reaches no farther from its centre than its farthest cube corner, a little more
    # for the perspective of the parts nearer the camera.
    reach = [(max(sum(a * a for a in c["at"]) ** 0.5 for c in look["cubes"]) + 0.87) * PIECE_SCALE[n] * 1.15
             for look in looks]
    px = 1 / view.UNITS_PER_PIXEL
    top = max(y + r for (_, y), r in zip(LAYOUTS[n], reach)) * px + 110
    bottom = min(y - r for (_, y), r in zip(LAYOUTS[n], reach)) * px - 30
    if plane:
        bottom = min(bottom, -6.5 * px)
    half_row = max(abs(x) + r for (x, _), r in zip(LAYOUTS[n], reach)) * px
    # On a 16:9 screen the columns leave 1280 - 4 * WIDE_COLUMN wide layout pixels between them.
    width = 2 * half_row * 1280 / (1280 - 4 * WIDE_COLUMN)
    return (top + bottom) / 2, top - bottom, width


def widen_level(objects, looks, plane, goal_top):
    centre_y, height, width = wide_view(looks, plane)
    by_name = {o["name"]: o for o in walk(objects)}
    camera_fields = by_name["Main Camera"]["components"][0]["fields"]
    camera_fields.update({"wideViewHeight": round(height, 1), "wideViewWidth": round(width, 1),
                          "wideViewY": round(centre_y, 1)})
    caption_at = goal_top + 22
    rects = {"Goal Caption": wide_rect([0, 0.5], [WIDE_GOAL_AT[0], round(caption_at)], (300, 40)),
             "Hint Message": wide_rect([1, 0.5], [-WIDE_COLUMN, WIDE_COUNT_AT - 60], (360, 50)),
             "Swipe Count": wide_rect([1, 0.5], [-WIDE_COLUMN, WIDE_COUNT_AT], (360, 50)),
             "Intro Title": wide_rect([0.5, 1], [0, -170], (600, 100)),
             # The win panel over the goal's column; its veils over the controls' column.
             # Under SOUND, which stays in reach.
             "Win Panel": wide_rect([0, 0.5], [WIDE_COLUMN, -40], (360, 540)),
             "Win Title": wide_rect([0, 0.5], [WIDE_COLUMN, 185], (340, 70)),
             "Win Summary": wide_rect([0, 0.5], [WIDE_COLUMN, 50], (340, 40)),
             "Next": wide_rect([0, 0.5], [WIDE_COLUMN, -90], (300, 100)),
             "Restart": wide_rect([0, 0.5], [WIDE_COLUMN, -205], (300, 100)),
             # MENU's panel in the middle; the clear buttons over the whole wide layout and
             # over both columns, which wider screens put beyond it.
             "Level Menu Block": wide_rect([0.5, 0.5], [0, 0], (1280, 720)),
             "Level Menu Block Head": wide_rect([1, 0.5], [-WIDE_COLUMN, 0], (2 * WIDE_COLUMN, 720)),
             "Level Menu Block Foot": wide_rect([0, 0.5], [WIDE_COLUMN, 0], (2 * WIDE_COLUMN, 720)),
             "Level Menu Box": wide_rect([0.5, 0.5], [0, 0], (520, 660)),
             # The question keeps its rectangles: they fit the wide layout as they are.
             "Level Menu Title": wide_rect([0.5, 0.5], [0, 270], (480, 70))}
    for k in range(3):
        x = WIDE_COLUMN + (k - 1) * STAR_SPACING
        for suffix in (" Unlit", ""):
            rects[f"Win Star{k + 1}{suffix}"] = wide_rect([0, 0.5], [x, 115], (96, 70))
    for k, name in enumerate(("Resume", "Restart", "Levels", "Menu")):
        rects[f"Level Menu {name}"] = wide_rect([0.5, 0.5], [0, 165 - 125 * k], (400, 110))
    for name, y in WIDE_CONTROLS.items():
        rects[name] = wide_rect([1, 0.5], [-WIDE_COLUMN, y], WIDE_CONTROL)
        for prefix in ("Win Veil", "Level Menu Veil"):
            if f"{prefix} {name}" in by_name:
                rects[f"{prefix} {name}"] = wide_rect([1, 0.5], [-WIDE_COLUMN, y], WIDE_CONTROL)
    for prefix in ("Win Veil", "Level Menu Veil"):
        rects[f"{prefix} Count"] = wide_rect([1, 0.5], [-WIDE_COLUMN, WIDE_COUNT_AT], (360, 50))
    if "Tutorial Hint" in by_name:
        # Over the goal's column, under its caption's row: the pieces keep the middle.
        rects["Tutorial Hint"] = wide_rect([0.5, 1], [0, -130], (680, 50))
        rects["Tutorial Aim"] = wide_rect([0.5, 1], [0, -175], (680, 40))
        rects["Skip"] = wide_rect([1, 0.5], [-WIDE_COLUMN, -280], WIDE_CONTROL)
        # SKIP takes the hint's row: its line goes snug under the count instead.
        rects["Hint Message"] = wide_rect([1, 0.5], [-WIDE_COLUMN, WIDE_COUNT_AT - 43], (360, 36))
    set_wide(objects, rects)


def widen_menu(objects):
    """The menu's buttons in a row under the blue cube, CONTINUE and LEVELS on either side of
    PLAY and clear of the cubes above and below them; the level grid in eight columns of
    five."""
    rects = {"Title": wide_rect([0.5, 1], [0, -95], (680, 100)),
             "Next": wide_rect([0.5, 0.5], [0, -100], (300, 110)),
             "Continue": wide_rect([0.5, 0.5], [-330, -100], (300, 110)),
             "Levels": wide_rect([0.5, 0.5], [330, -100], (300, 110)),
             # DAILY under PLAY, narrow enough to pass between the two cubes at the foot.
             "Daily": wide_rect([0.5, 0.5], [0, -240], (230, 100)),
             "Daily Label": wide_rect([0.5, 0.5], [0, -225], (220, 56)),
             "Daily Streak": wide_rect([0.5, 0.5], [0, -268], (220, 32)),
             "Level Grid": wide_rect([0.5, 0.5], [0, 0], (1280, 720)),
             "Level Grid Title": wide_rect([0.5, 0.5], [0, 305], (600, 80)),
             "Back": wide_rect([0.5, 0.5], [480, 300], (240, 100))}
    for level in range(1, len(designs.CHECKS) + 1):
        r, c = divmod(level - 1, 8)
        at = [(c - 3.5) * 130, 205 - r * 118]
        name = f"Level Tile {level}"
        rects[name] = wide_rect([0.5, 0.5], at, (116, 104))
        for part in (" Number", " Locked"):
            rects[name + part] = wide_rect([0.5, 0.5], [at[0], at[1] + 14], (110, 60))
        for part in (" Unlit", " Stars"):
            rects[name + part] = wide_rect([0.5, 0.5], [at[0], at[1] - 28], TILE_STARS[0])
    set_wide(objects, rects)


# ---------------------------------------------------------------- the day's puzzle
#
# One scene serves every day: the game picks the day's designs, starts and goal from the date
# (src/game/daily/) and dresses empty places with them at load. So the scene holds each
# generic design's look once, drawn nowhere itself, and for two, three and four pieces a
# layout of places laid out as a level's: pieces with their pivots, the goal's copies and
# ticks, its card and caption, and a camera with that layout's wide view. The rest is a
# level's furniture, with a win panel of its own: SHARE and MENU.

DAILY_REWARD = 10  # diamonds for the day's first win
# Any two designs may meet on a day, so no two colours may be near: the levels' amber, which
# they keep from the yellow, is a cream here.
DAILY_PALETTE = [c if c != "#f3a712" else "#f4ecd8" for c in designs.PALETTE]


def daily_looks():
    """Every generic design as one look: its cubes in the design's own colour, and a part with
    a hit box per cube."""
    looks = []
    for k, (label, design, extra) in enumerate(designs.GENERIC):
        marks = dict(designs.MARKS)
        marks.update(extra)
        look = {"label": label, "cubes": designs.cubes(design, DAILY_PALETTE[k % len(DAILY_PALETTE)], marks)}
        alike = fair.look_alikes(look["cubes"])
        assert not alike, f"the daily {label} draws alike in {alike} orientations"
        assert fair.connected(look["cubes"]), f"the daily {label} falls apart"
        looks.append(look)
    return looks


def widest_looks(looks, n):
    """n copies of the look that reaches farthest from its centre: the layout makes room for
    any day's pieces."""
    far = max(looks, key=lambda look: max(sum(v * v for v in c["at"]) for c in look["cubes"]))
    return [far] * n


def daily_layout(n, looks):
    """The places for n pieces, as a level lays them out, with nothing in them. dailyPuzzle
    finds them by their order, which keeps the page's code small: the pieces first (each with
    its body first), the goal last (its card, then each copy's holder and tick in turn)."""
    worst = widest_looks(looks, n)
    pieces, pivots = [], []
    for i in range(n):
        name = f"Cube{i + 1}"
        piece, pv = piece_objects(i, name, worst[i], LAYOUTS[n][i], ORIENTATIONS[0], "Untagged",
                                  PIECE_SCALE[n])
        body = piece["children"][0]
        body.pop("shape")
        body.pop("children")
        # Paths start at a root: the pivots stand in the layout.
        for field in piece["components"][0]["fields"].values():
            field["object"] = f"Daily Layout {n}/" + field["object"]
        pieces.append(piece)
        pivots += pv
    children = list(pieces)
    camera(children)
    children += pivots
    children.append(text("Goal Caption", "GOAL", [0.5, 0.5], [0, 640 + GOAL_CAPTION_AT], (300, 44), 30,
                         "#e0e1ddb0"))
    # The wide goal makes room for any design in any orientation.
    def extent_of(i, holder):
        boxes = [copy_extent(look["cubes"], holder, o) for look in looks for o in ORIENTATIONS]
        return [min(b[0] for b in boxes), max(b[1] for b in boxes),
                min(b[2] for b in boxes), max(b[3] for b in boxes)]
    stretch = column_stretch(*wide_view(worst, False)[1:])
    (goal,), goal_top = goal_preview(worst, [ORIENTATIONS[0]] * n, n, stretch, extent_of)
    for o in walk([goal]):
        if o["name"].startswith("Goal Cube") and o.get("tag") == "Ghost":
            o.pop("shape")
    children.append(goal)
    return obj(f"Daily Layout {n}", children=children), goal_top


def daily_win_panel():
    """A level's win panel with the day's two ways on: SHARE first, so Enter presses it, and
    MENU. The summary line carries the streak."""
    return win_panel_with(("Share", "SHARE", [bind("Daily", "dailyWin", "Share")], BUTTON_BLUE),
                          ("Win Menu", "MENU", [bind("Level Menu Control", "levelMenu", "Menu")],
                           "#415a77ff"))


def daily_scene():
    looks = daily_looks()
    # The parts' margin in the look's own units, for the smallest pieces (four): a press
    # beside a cube selects its piece on every layout, the engine giving an overlap to the
    # nearest cube.
    margin = round(PART_HIT_MARGIN / PIECE_SCALE[4], 3)
    objects = [obj("Daily", components=[
        comp("dailyPuzzle", looks=ref("Daily Looks"), layout2=ref("Daily Layout 2"),
             layout3=ref("Daily Layout 3"), layout4=ref("Daily Layout 4"), title=ref("Level Number"),
             rig=cref("Rig", "SwipeDetector"), marks=cref("Assist", "goalMarks"),
             counter=cref("Assist", "swipeCounter"), check=cref("Daily", "dailyCheck")),
        comp("dailyCheck"),
        comp("dailyWin", panel=ref("Win Panel"), summary=ref("Win Panel/Win Summary"),
             star1=ref("Win Panel/Win Star1"), star2=ref("Win Panel/Win Star2"),
             star3=ref("Win Panel/Win Star3"), shareLabel=ref("Win Panel/Share/Share Label"),
             puzzle=cref("Daily", "dailyPuzzle"))])]
    objects.append(obj("Daily Looks", active=False, children=[
        obj(f"Look {k}", shape={"cubes": look["cubes"]},
            children=[obj(f"Part{j}", transform={"position": c["at"]}, collider={"margin": margin})
                      for j, c in enumerate(look["cubes"])])
        for k, look in enumerate(looks)]))
    made = [daily_layout(n, looks) for n in (2, 3, 4)]
    layouts = [layout for layout, _ in made]
    objects += layouts
    objects.append(obj("Rig", components=[comp("SwipeDetector"), comp("control2"), comp("eventFunc")]))
    objects.append(obj("Checker", components=[comp("Checker", funcToExec=[bind("Daily", "dailyCheck", "Judge")])]))
    objects.append(obj("Level Manager", components=[comp("levelManager", ownWin=True, winPanel=ref("Win Panel"))]))
    objects.append(level_number("DAILY"))
    objects.append(sound_button())
    objects.append(obj("Intro", animation="LevelIntro",
                       components=[comp("Animator"), comp("eventFunc")],
                       children=[text("Intro Title", "DAILY PUZZLE", [0.5, 0.5], [0, 420], (600, 100), 64)]))
    # The wallet and its count, but no analytics: the day is no level of the progression.
    objects.append(obj("Wallet", components=[comp("scoreManager", DiamondToAddEachLevel=DAILY_REWARD)]))
    diamond_count(objects)
    objects.append(diamond_gem("DiamondAn", animation="DiamondPop",
                               components=[comp("Animator"), comp("DiamonAn")]))
    assist_objects(objects, None, 0, 0)
    assist = next(o for o in objects if o["name"] == "Assist")
    assist["components"] = [c for c in assist["components"] if c["type"] != "levelScore"]
    objects += level_menu_objects()
    objects.append(daily_win_panel())
    shared = [o for o in objects if not o["name"].startswith("Daily Layout")]
    for n, (layout, goal_top) in zip((2, 3, 4), made):
        widen_level(shared + [layout], widest_looks(looks, n), False, goal_top)
    wide = {"Share": wide_rect([0, 0.5], [WIDE_COLUMN, -90], (300, 100)),
            "Win Menu": wide_rect([0, 0.5], [WIDE_COLUMN, -205], (300, 100))}
    set_wide(objects, wide)
    return {"format": 1, "generatedBy": GENERATED_BY, "objects": objects,
            "animationControllers": [CONTROLLERS[c] for c in ("PieceWin", "DiamondPop", "LevelIntro")]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--table", required=True,
                        help="path of quarterturn-solve, for the check table and the moves")
    args = parser.parse_args()

    def ask(option):
        return json.loads(subprocess.run([args.table, option], check=True, capture_output=True,
                                         text=True).stdout)

    table = ask("--table")
    use_moves(ask("--moves"))
    rows = {r["check"]: {"pieces": r["pieces"], "accepted": {tuple(t) for t in r["tuples"]}} for r in table}
    # Level k binds the k-th check in declaration order, as the game's table lists them.
    assert designs.CHECKS == [r["check"] for r in table], "designs.CHECKS is out of order"

    OUT.mkdir(parents=True, exist_ok=True)
    (OUT / "levels").mkdir(exist_ok=True)
    scene_list = [{"buildIndex": 0, "name": "Menu", "file": "menu.json"}]
    summary, pars = [], []
    for level in range(1, len(designs.CHECKS) + 1):
        rng = random.Random(1000 + level)
        check = designs.CHECKS[level - 1]
        scene, found_par, farthest, start, tags = level_scene(level, rows[check], rng, level == 1)
        pars.append(found_par)
        (OUT / "levels" / f"level{level}.json").write_text(json.dumps(scene, indent=1) + "\n")
        scene_list.append({"buildIndex": level, "name": f"Level{level}", "file": f"levels/level{level}.json"})
        summary.append(f"{level:2} {check:24} pieces {len(start)} par {found_par} farthest {farthest} "
                       f"start {start} {tags}")
    # The menu's level select scores best results against the pars just chosen.
    (OUT / "menu.json").write_text(json.dumps(menu_scene(pars), indent=1) + "\n")
    # The day's puzzle last: no Next, no level select and no endless draw reaches its index.
    (OUT / "daily.json").write_text(json.dumps(daily_scene(), indent=1) + "\n")
    scene_list.append({"buildIndex": len(designs.CHECKS) + 1, "name": "Daily", "file": "daily.json"})
    (OUT / "scenes.json").write_text(json.dumps(scene_list, indent=1) + "\n")
    print("\n".join(summary))


if __name__ == "__main__":
    main()
