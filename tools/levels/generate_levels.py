#!/usr/bin/env python3
"""Writes the game's scene files: the menu, the forty levels and the scene list.

    python3 tools/levels/generate_levels.py --table build/debug/src/quarterturn-solve

Each level binds the check of its build index, holds exactly the pieces that check reads,
starts from a scramble of one accepted arrangement (never solved), and gets harder with the
level. `quarterturn-solve` proves every file winnable; this script only proposes starts.
"""

import argparse
import json
import pathlib
import random
import subprocess
from collections import deque

import designs
import rotations as rot

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "data" / "scenes"
GENERATED_BY = "tools/levels/generate_levels.py (see data/scenes/README.md)"
ORIENTATIONS = sorted(rot.all_orientations())
INDEX = {m: i for i, m in enumerate(ORIENTATIONS)}
READING = [rot.euler(m) for m in ORIENTATIONS]
SWIPE_NAMES = ["right", "left", "up", "down"]
NEXT = [[INDEX[rot.mul(rot.SWIPES[s], m)] for s in SWIPE_NAMES] for m in ORIENTATIONS]


def allowed(tag):
    return [0, 1] if tag == "CenterCubes" else [0, 1, 2, 3]


def solved(row, state):
    r = [READING[o] for o in state]
    if r[0][2] != 180 or r[1][2] != 180:
        return False
    return tuple(r[i][1] for i in range(row["pieces"])) in row["accepted"]


def par(row, start, tags):
    """Fewest swipes from `start` (orientation indices) to an accepted arrangement."""
    if solved(row, start):
        return 0
    seen = {start}
    queue = deque([(start, 0)])
    while queue:
        state, depth = queue.popleft()
        for p, tag in enumerate(tags):
            for s in allowed(tag):
                nxt = state[:p] + (NEXT[state[p]][s],) + state[p + 1:]
                if nxt in seen:
                    continue
                if solved(row, nxt):
                    return depth + 1
                seen.add(nxt)
                queue.append((nxt, depth + 1))
    return None


def target_par(level):
    return min(9, 1 + (level + 2) // 5)


def choose_start(row, level, tags, rng, tutorial=False):
    """A scramble of an accepted arrangement whose par is as close to the target as found.
    With the tutorial, the scramble is where its demonstrations leave the pieces, and the
    arrangement the level loads with is the one before them."""
    goal_par = target_par(level)
    best = None
    for attempt in range(60):
        tuple_ = rng.choice(sorted(row["accepted"]))
        solved_state = []
        for i in range(len(tags)):
            z = 180 if i < 2 else 0
            solved_state.append(INDEX[rot.from_euler(0, tuple_[i], z)])
        state = tuple(solved_state)
        for _ in range(goal_par + rng.randint(0, 3)):
            p = rng.randrange(len(tags))
            state = state[:p] + (NEXT[state[p]][rng.choice(allowed(tags[p]))],) + state[p + 1:]
        loaded = state
        if tutorial:
            # The demonstrations turn Cube2 right, left again, then up: undo the up, and keep
            # every arrangement on the way unsolved.
            loaded = state[:1] + (NEXT[state[1]][3],) + state[2:]
            after_right = loaded[:1] + (NEXT[loaded[1]][0],) + loaded[2:]
            if solved(row, loaded) or solved(row, after_right):
                continue
        found = par(row, state, tags)
        if not found:
            continue
        score = abs(found - goal_par)
        if best is None or score < best[0]:
            best = (score, loaded, found, tuple_)
        if score == 0:
            break
    return best[1], best[2], best[3]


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


def button(name, label_words, anchor, offset, on_click, color="#2f80edff"):
    return obj(name, ui={"kind": "button", "rect": {"anchor": anchor, "offset": offset, "size": [300, 110]},
                         "color": color, "onClick": on_click},
               children=[text(name + " Label", label_words, anchor, offset, (300, 110), 44)])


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
    "Tutorial": {
        "name": "Tutorial", "triggers": ["Step2", "Step3"],
        "states": [
            {"name": "Step1", "clip": {"length": 2.2, "events": [
                {"time": 0.05, "component": "tutorial", "operation": "lockControll"},
                {"time": 0.5, "component": "tutorial", "operation": "swipeRight"},
                {"time": 1.3, "component": "tutorial", "operation": "swipeLeft"},
                {"time": 2.2, "component": "tutorial", "operation": "gotoStep2"}]}},
            {"name": "Step2", "clip": {"length": 1.6, "events": [
                {"time": 0.3, "component": "tutorial", "operation": "swipeUp"},
                {"time": 1.2, "component": "tutorial", "operation": "unlockControll"},
                {"time": 1.6, "component": "tutorial", "operation": "gotoStep3"}]}},
            {"name": "Step3", "clip": {"length": 8, "tracks": [
                {"property": "opacity", "keys": [{"time": 0, "value": 1}, {"time": 7, "value": 1},
                                                 {"time": 8, "value": 0}]}],
                "events": [{"time": 8, "component": "tutorial", "operation": "disableTuto"}]}}],
        "transitions": [{"to": "Step2", "trigger": "Step2"}, {"to": "Step3", "trigger": "Step3"}]},
}

LAYOUTS = {2: [(-1.8, -0.5), (1.8, -0.5)],
           3: [(-1.8, 1.0), (1.8, 1.0), (0, -2.6)],
           4: [(-1.8, 1.2), (1.8, 1.2), (-1.8, -2.6), (1.8, -2.6)]}


def camera(objects):
    objects.append(obj("Main Camera", tag="MainCamera", transform={"position": [0, 0, -14]},
                       components=[comp("Camera", verticalFovDegrees=60)]))


def wallet_and_services(objects, reward):
    objects.append(obj("Wallet", components=[comp("scoreManager", DiamondToAddEachLevel=reward)]))
    objects.append(text("DiNumber", "0", [1, 1], [-90, -60], (160, 70), 44, "#ffd166ff"))
    # The gem is drawn just left of the count whatever the screen's shape (the anchor); its
    # pop animates the parent's scale, so the gem's own size and tilt live on a child.
    objects.append(obj("DiamondAn", animation="DiamondPop", transform={"position": [2.5, 7.25, 0]},
                       ui={"kind": "anchor", "rect": {"anchor": [1, 1], "offset": [-170, -60]}},
                       components=[comp("Animator"), comp("DiamonAn")],
                       children=[obj("Diamond Gem", transform={"euler": [30, 45, 0],
                                                               "scale": [0.5, 0.5, 0.5]},
                                     shape={"cubes": [{"at": [0, 0, 0], "color": "#4fc3f7ff",
                                                       "mark": "diamond"}]})]))
    objects.append(obj("Analytics", components=[comp("initGA"), comp("gaManager")]))


def piece_objects(i, name, design, at, start, tag):
    cubes = design["cubes"]
    parts = [obj(f"{name} Part{j}", transform={"position": c["at"]}, collider={"size": [1, 1, 1]})
             for j, c in enumerate(cubes)]
    piece = obj(name, tag=tag if tag != "Untagged" else None,
                transform={"position": [at[0], at[1], 0], "euler": list(rot.euler(start))},
                animation="PieceWin",
                components=[comp("cube", Left=ref(name + "Left"), Right=ref(name + "Right"),
                                 Up=ref(name + "Up"), Down=ref(name + "Down")),
                            comp("Animator")],
                children=[obj(name + " Body", shape={"cubes": cubes}, children=parts)])
    pivots = [obj(name + side, transform={"position": [at[0], at[1], 0]})
              for side in ("Left", "Right", "Up", "Down")]
    return piece, pivots


def goal_ghost(specs, solved_state, count):
    ghosts = []
    for i, design in enumerate(specs):
        at = LAYOUTS[count][i]
        ghosts.append(obj(f"Goal Cube{i + 1}", tag="Ghost",
                          transform={"position": [at[0], at[1], 0],
                                     "euler": list(rot.euler(solved_state[i]))},
                          shape={"cubes": [dict(c, color=c["color"][:7] + "80") for c in design["cubes"]]}))
    return obj("Goal", transform={"position": [0, 5.6, 0], "scale": [0.28, 0.28, 0.28]},
               children=ghosts)


def level_scene(level, row, table_row_tuples, rng, tutorial):
    check = designs.CHECKS[level - 1]
    n = row["pieces"]
    specs = designs.shapes_for(check, n, level)
    tags = ["Untagged"] * n
    if n >= 3 and level >= 8 and level % 4 == 0:
        tags[n - 1] = "CenterCubes"

    start, found_par, accepted = choose_start(row, level, tags, rng, tutorial)
    solved_state = [INDEX[rot.from_euler(0, accepted[i], 180 if i < 2 else 0)] for i in range(n)]
    solved_state = [ORIENTATIONS[o] for o in solved_state]

    objects = []
    camera(objects)
    pieces, pivots = [], []
    for i in range(n):
        name = f"Cube{i + 1}"
        p, pv = piece_objects(i, name, specs[i], LAYOUTS[n][i], ORIENTATIONS[start[i]], tags[i])
        pieces.append(p)
        pivots += pv
    swipe_fields = {f"Cube{i + 1}": ref(f"Cube{i + 1}") for i in range(n)}
    objects.append(obj("Rig", components=[comp("SwipeDetector", **swipe_fields), comp("control2"),
                                          comp("eventFunc")]))
    objects += pieces + pivots
    if level >= 6 and level % 3 == 0:
        # A base plate: taps select it, and it never turns.
        objects.append(obj("Plane", transform={"position": [0, -5.2, 0.5]}, children=[
            obj("Plane Body", shape={"cubes": [{"at": [x, 0, 0], "color": "#5c677dff", "mark": "stripe"}
                                               for x in range(-3, 4)]},
                children=[obj("Plane Part", transform={"scale": [7, 1, 1]}, collider={"size": [1, 1, 1]})])]))
    objects.append(goal_ghost(specs, solved_state, n))
    objects.append(obj("Checker", components=[comp("Checker", funcToExec=[bind("Checker", "Checker", check)])]))
    effects = [obj("L7efla", transform={"position": [0, 0, -1]},
                   components=[comp("ParticleEffect", emissionRate=0)],
                   children=[obj("L7efla Sparks", components=[comp("ParticleEffect")])]),
               obj("L7eflaChelal1", transform={"position": [-3, 4, -1]}, components=[comp("ParticleEffect")]),
               obj("L7eflaChelal2", transform={"position": [3, 4, -1]}, components=[comp("ParticleEffect")])]
    objects += effects
    manager_fields = {"Cube1": cref("Cube1", "Animator"), "Cube2": cref("Cube2", "Animator"),
                      "L7efla": cref("L7efla", "ParticleEffect"),
                      "L7eflaChelal1": cref("L7eflaChelal1", "ParticleEffect"),
                      "L7eflaChelal2": cref("L7eflaChelal2", "ParticleEffect"),
                      "winPanel": ref("Win Panel")}
    if n >= 3:
        manager_fields["_2CubeAnime"] = cref("Cube3", "Animator")
    objects.append(obj("Level Manager", components=[comp("levelManager", **manager_fields)]))
    objects.append(obj("Win Panel", active=False,
                       ui={"kind": "panel", "rect": {"anchor": [0.5, 0.5], "size": [640, 520]},
                           "color": "#1b263bdd"},
                       children=[text("Win Title", "SOLVED!", [0.5, 0.5], [0, 150], (600, 100), 72),
                                 button("Next", "NEXT", [0.5, 0.5], [160, -120],
                                        [bind("Level Manager", "levelManager", "Next")]),
                                 button("Restart", "AGAIN", [0.5, 0.5], [-160, -120],
                                        [bind("Level Manager", "levelManager", "restart")], "#6c757dff")]))
    objects.append(text("Level Number", f"LEVEL {level}", [0.5, 1], [0, -70], (600, 80), 48))
    objects.append(obj("Intro", animation="LevelIntro",
                       components=[comp("Animator"), comp("eventFunc")],
                       children=[text("Intro Title", f"LEVEL {level}", [0.5, 0.5], [0, 420], (600, 100), 64)]))
    wallet_and_services(objects, 5 + 5 * (level // 10))
    controllers = ["PieceWin", "DiamondPop", "LevelIntro"]
    if tutorial:
        # The overlay is a child: hiding it must not end a demonstration half-way, which
        # would leave Cube2 off its quarter turns. Skip jumps to the last step instead.
        overlay = obj("Tutorial Overlay", children=[
            text("Tutorial Hint", "TAP A PIECE, THEN SWIPE IT", [0.5, 0], [0, 330], (680, 80), 40,
                 "#ffd166ff"),
            button("Check", "CHECK", [0.5, 0], [-160, 200],
                   [bind("Tutorial", "tutorial", "clickMatch")], "#2a9d8fff"),
            button("Skip", "SKIP", [0.5, 0], [160, 200],
                   [bind("Tutorial", "tutorial", "unlockControll"),
                    bind("Tutorial", "tutorial", "gotoStep3"),
                    bind("Tutorial", "tutorial", "disableTuto")], "#6c757dff")])
        objects.append(obj("Tutorial", animation="Tutorial",
                           components=[comp("tutorial", tutorialObj=ref("Tutorial/Tutorial Overlay")),
                                       comp("Animator")],
                           children=[overlay]))
        controllers.append("Tutorial")
    scene = {"format": 1, "generatedBy": GENERATED_BY, "objects": objects,
             "animationControllers": [CONTROLLERS[c] for c in controllers]}
    return scene, found_par, [READING[o] for o in start], tags


def menu_scene():
    objects = []
    camera(objects)
    elements = ["shape", "shape2", "logo", "next", "cube1", "cube2"]
    fields = {e: cref(f"Menu/{e}", "Animator") for e in elements}
    menu_children = []
    # A row of three under the title, the blue one above PLAY, two at the foot of the screen.
    looks = {"shape": [(-2.6, 3.0), "#e4572e"], "shape2": [(2.6, 3.0), "#f3a712"], "logo": [(0, 3.0), "#ffffff"],
             "next": [(0, 0.2), "#2f80ed"], "cube1": [(-2.4, -6.4), "#669bbc"], "cube2": [(2.4, -6.4), "#a8c686"]}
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
    objects.append(obj("Menu", children=menu_children))
    objects.append(obj("Level Manager", components=[comp("levelManager")]))
    objects.append(text("Level Number", "", [0.5, 1], [0, -70], (600, 80), 48))
    objects.append(obj("Wallet", components=[comp("scoreManager")]))
    objects.append(text("DiNumber", "0", [1, 1], [-90, -60], (160, 70), 44, "#ffd166ff"))
    objects.append(obj("Analytics", components=[comp("initGA"), comp("gaManager")]))
    objects.append(obj("Social", components=[comp("fbInit")]))
    return {"format": 1, "generatedBy": GENERATED_BY, "objects": objects,
            "animationControllers": [CONTROLLERS["MenuElement"], CONTROLLERS["MenuNext"]]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--table", required=True, help="path of quarterturn-solve, for the check table")
    args = parser.parse_args()
    table = json.loads(subprocess.run([args.table, "--table"], check=True, capture_output=True,
                                      text=True).stdout)
    rows = {r["check"]: {"pieces": r["pieces"], "accepted": {tuple(t) for t in r["tuples"]}} for r in table}
    # Level k binds the k-th check in declaration order, as the game's table lists them.
    assert designs.CHECKS == [r["check"] for r in table], "designs.CHECKS is out of order"

    OUT.mkdir(parents=True, exist_ok=True)
    (OUT / "levels").mkdir(exist_ok=True)
    scene_list = [{"buildIndex": 0, "name": "Menu", "file": "menu.json"}]
    (OUT / "menu.json").write_text(json.dumps(menu_scene(), indent=1) + "\n")
    summary = []
    for level in range(1, 41):
        rng = random.Random(1000 + level)
        check = designs.CHECKS[level - 1]
        scene, found_par, start, tags = level_scene(level, rows[check], None, rng, level == 1)
        (OUT / "levels" / f"level{level}.json").write_text(json.dumps(scene, indent=1) + "\n")
        scene_list.append({"buildIndex": level, "name": f"Level{level}", "file": f"levels/level{level}.json"})
        summary.append(f"{level:2} {check:24} pieces {len(start)} par {found_par} start {start} {tags}")
    (OUT / "scenes.json").write_text(json.dumps(scene_list, indent=1) + "\n")
    print("\n".join(summary))


if __name__ == "__main__":
    main()
