// The packed scenes the web build reads: every shipped scene and the list read back from its
// packed bytes is the document the JSON reader made, and damaged bytes are refused at their
// offset with nothing built.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "content/game_scenes.h"
#include "engine/scene_file/json_source.h"
#include "engine/scene_file/packed_bytes.h"
#include "engine/scene_file/packed_scene.h"
#include "engine/scene_file/scene_check.h"
#include "engine/scene_file/scene_limits.h"
#include "engine/scene_file/scene_parse.h"
#include "support/hostile_packed.h"
#include "support/scratch_files.h"

namespace quarterturn::engine {
namespace {

namespace fs = std::filesystem;

// The document without what only one form has: JSON pointers, "byte N" places and the text
// of paths (a packed reference names its object by index). Whether a reference is set stays.
void placeless(Bindings& list) {
  for (BindingDecl& b : list) {
    b.pointer.clear();
    b.target.pointer.clear();
    // Any path that is set becomes the same mark, so a reference to "Cube1" and one to "Rig"
    // compare equal here, while a set and an unset one still differ.
    b.target.path = b.target.path.empty() ? "" : "@";
  }
}

// Works on its own copy, so the caller's document keeps its places. A new member that holds a
// place or a path has to be cleared here too, or equal documents will compare as different.
SceneDocument placeless(SceneDocument doc) {
  for (ObjectDecl& o : doc.objects) {
    o.pointer.clear();
    if (o.ui) {
      o.ui->pointer.clear();
      placeless(o.ui->onClick);
    }
    // The comma keeps both clears under the one condition.
    if (o.animation) o.animation->pointer.clear(), o.animation->controllerPointer.clear();
    for (ComponentDecl& c : o.components) {
      c.pointer.clear();
      for (FieldDecl& f : c.fields) {
        f.pointer.clear();
        // A field's value is one of several types, and these three carry paths or pointers. A
        // value of another type is left alone and compared in full.
        if (auto* ref = std::get_if<ObjectPath>(&f.value)) {
          ref->pointer.clear();
          ref->path = ref->path.empty() ? "" : "@";
        } else if (auto* cref = std::get_if<ComponentPath>(&f.value)) {
          cref->object.pointer.clear();
          cref->object.path = cref->object.path.empty() ? "" : "@";
        } else if (auto* list = std::get_if<Bindings>(&f.value)) {
          placeless(*list);
        }
      }
    }
  }
  return doc;
}

const content::GameContent& game() {
  // Built on the first call and shared by the tests of this binary, so the registered types
  // outlive every document made from them.
  static const content::GameContent content;
  return content;
}

SceneDocument fromJson(const fs::path& file) {
  const JsonSource source(readTextFile(file), file.string());
  // The check runs on the parsed document and needs the source as well, so the source is kept as a
  // named object rather than a temporary.
  SceneDocument doc = parseScene(source, game().types);
  checkScene(doc, source);
  return doc;
}

TEST(PackedScenes, EveryShippedSceneReadsBackAsItsJsonDocument) {
  const auto list = loadSceneList(content::defaultSceneList());
  // Without a lower bound, a list that came back nearly empty would let the loop below pass having
  // checked almost nothing.
  ASSERT_GT(list.size(), 40u);
  for (const SceneListEntry& entry : list) {
    SCOPED_TRACE(entry.file.string());
    const SceneDocument doc = fromJson(entry.file);
    // The round trip stays in memory; the file name given here only serves to name the source in
    // errors.
    const SceneDocument back = unpackScene(packScene(doc), game().types, "back.pack");
    EXPECT_TRUE(placeless(doc) == placeless(back));
    // Shared controllers stay shared: one controller per name, however many objects use it.
    std::map<std::string, const AnimationController*> byName;
    for (const ObjectDecl& o : back.objects) {
      if (!o.animation) continue;
      // The first object with a given controller name stores its pointer. For a later one emplace
      // inserts nothing, first is false, and at leads to the stored pointer, which must be the
      // same object and not an equal copy.
      const auto [at, first] =
          byName.emplace(o.animation->controller->name, o.animation->controller.get());
      EXPECT_TRUE(first || at->second == o.animation->controller.get()) << o.name;
    }
  }
}

// The shipped scenes leave parts of the document unused (no disabled component, no text
// element, no clip events): a scene with every part, each away from its default.
TEST(PackedScenes, ASceneWithEveryPartReadsBackAsItsJsonDocument) {
  // Several values sit where an encoding could lose them: the largest 32-bit integer as a level, a
  // negative argument, a tiny negative number, null references and a letter outside ASCII. The
  // scene also has to pass checkScene, so the objects, controller, states and triggers it names
  // must be kept in step when it is edited.
  const std::string text = R"({
    "format": 1,
    "objects": [
      {"name": "Main Camera", "tag": "MainCamera", "layer": 3, "keep": true,
       "transform": {"position": [0.1, -2.5, -14], "euler": [10, 20.25, -30], "scale": [1, 2, 0.5]},
       "components": [{"type": "Camera", "enabled": false, "fields": {"verticalFovDegrees": 47.5}}]},
      {"name": "Cube1", "active": false, "rigidBody": true, "animation": "Pop",
       "shape": {"cubes": [{"at": [0, 0, 0], "color": "#ff8800", "mark": "dot"},
                           {"at": [1, -1, 2], "color": "#10203040", "mark": "star"},
                           {"at": [0, 1, 0], "color": "#abcdef"}]},
       "components": [{"type": "Animator"}, {"type": "eventFunc"},
                      {"type": "ParticleEffect", "fields": {"emissionRate": 0}}],
       "children": [{"name": "Part", "collider": {"center": [0.5, 0, -1], "size": [2, 1, 0.25]}},
                    {"name": "Reach", "collider": {"margin": 0.375}},
                    {"name": "Bare"}]},
      {"name": "Rig", "components": [{"type": "SwipeDetector", "fields": {
         "Cube1": {"object": "Cube1"}, "Cube2": null, "steps": 4.5, "Firstswip": -1e-7}}]},
      {"name": "Checker", "components": [{"type": "Checker", "fields": {"funcToExec": [
         {"target": "Checker", "component": "Checker", "operation": "ConditionLevel3"},
         {"target": "Level Manager", "component": "levelManager", "operation": "LevelUpdate",
          "argument": -7}]}}]},
      {"name": "Level Manager", "components": [{"type": "levelManager", "fields": {
         "winPanel": {"object": "Win Panel"}, "Cube1": {"component": "Cube1", "type": "Animator"},
         "Cube2": null, "level": 2147483647}}]},
      {"name": "Win Panel", "ui": {"kind": "panel", "rect": {"size": [720, 1280]},
                                    "wideRect": {"anchor": [0, 0.5], "offset": [190, 0], "size": [360, 540]},
                                  "color": "#000000c0"},
       "children": [
         {"name": "Title", "ui": {"kind": "text", "rect": {"anchor": [0.5, 1], "offset": [0, -80],
                                  "size": [600, 90]}, "fontSize": 64, "align": "left",
                                  "color": "#ffd040"},
          "components": [{"type": "Text", "fields": {"text": "SOLVED! é"}}]},
         {"name": "Next", "ui": {"kind": "button", "rect": {"anchor": [1, 0], "offset": [-160, 90],
                                 "size": [300, 110]}, "color": "#2080ff",
                                 "onClick": [{"target": "Level Manager", "component": "levelManager",
                                              "operation": "LevelUpdate", "argument": 3}]}},
         {"name": "Pin", "ui": {"kind": "anchor", "rect": {"anchor": [0, 1], "offset": [40, -40]},
                                 "wideRect": {"anchor": [0, 0.5], "offset": [200, 0], "scale": 0.75}}},
         {"name": "Wide Only", "ui": {"kind": "anchor", "rect": {"offset": [0, 300], "scale": 0},
                                       "wideRect": {"anchor": [0, 0.5], "offset": [190, 0], "scale": 1.5}}},
         {"name": "Tall Only", "ui": {"kind": "anchor", "rect": {"scale": 2},
                                       "wideRect": {"anchor": [0, 0.5], "scale": 0}},
          "children": [{"name": "Follower", "ui": {"kind": "anchor",
                                                   "wideRect": {"offset": [10, 20], "scale": 0.5}}}]}]}
    ],
    "animationControllers": [
      {"name": "Pop", "triggers": ["win", "lose"],
       "states": [{"name": "Idle"},
                  {"name": "Pop", "clip": {"length": 0.5, "tracks": [
                     {"property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]},
                                                    {"time": 0.5, "value": [1.2, 1.2, 1.2]}]},
                     {"property": "opacity", "keys": [{"time": 0.25, "value": 0.5}]}],
                   "events": [{"time": 0.5, "component": "eventFunc", "operation": "enableControll"}]}},
                  {"name": "Spin", "clip": {"length": 2, "loop": true, "tracks": [
                     {"property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]},
                                                       {"time": 2, "value": [0, 360, 0]}]},
                     {"property": "position", "keys": [{"time": 1, "value": [0, 0.5, 0]}]}]}}],
       "transitions": [{"from": "Idle", "to": "Pop", "trigger": "win"},
                       {"to": "Spin", "trigger": "lose"}, {"from": "Pop", "to": "Idle"}]}
    ]
  })";
  const JsonSource source(text, "every-part.json");
  SceneDocument doc = parseScene(source, game().types);
  checkScene(doc, source);
  const SceneDocument back = unpackScene(packScene(doc), game().types, "every-part.pack");
  EXPECT_TRUE(placeless(doc) == placeless(back));
}

TEST(PackedScenes, TheListReadsBackEntryForEntry) {
  const fs::path listFile = content::defaultSceneList();
  const fs::path folder = listFile.parent_path();
  auto list = loadSceneList(listFile);
  // The list is packed with paths relative to its folder, and unpackSceneList is given that folder
  // to put in front again. A file in the levels folder is thus stored as "levels/level4.json".
  for (auto& e : list) e.file = e.file.lexically_relative(folder);
  const auto back = unpackSceneList(packSceneList(list), "scenes.pack", folder);
  ASSERT_EQ(back.size(), list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(back[i].buildIndex, list[i].buildIndex);
    EXPECT_EQ(back[i].name, list[i].name);
    // The entries of list were made relative above, so the folder is joined on again to get the
    // expected path.
    EXPECT_EQ(back[i].file, folder / list[i].file);
  }
}

// Hand-made packed scenes: one object "A" with the parts a case asks for.
using packed::ByteWriter;

// The defaults describe the smallest scene: one object with no flags, extras or components. Counts
// and flags are written as given, without regard to what follows, so a case can make them disagree
// with the bytes.
struct Parts {
  std::uint64_t objects = 1;
  std::uint64_t flags = 0;
  std::string name = "A";
  std::function<void(ByteWriter&)> extras = [](ByteWriter&) {};  // after the name, by flags
  std::function<void(ByteWriter&)> components = [](ByteWriter& w) { w.uint(0); };
};

// The order of the writes is the format, and the offsets in the expected errors depend on it. The
// magic takes bytes 0 to 3, the controller count byte 4, the object count byte 5, and the flags
// begin at byte 6. Flags of 2048 need two bytes, so the name's length is at byte 8, "A" at byte 9
// and the extras start at byte 10.
std::string scene(const Parts& p) {
  ByteWriter w;
  w.bytes(packed::kSceneMagic);
  w.uint(0);  // no controllers
  w.uint(p.objects);
  w.uint(p.flags);
  w.text(p.name);
  p.extras(w);
  p.components(w);
  return w.data();
}

// A levelManager whose winPanel is object `target`, and a Camera with its field of view.
std::function<void(ByteWriter&)> components(std::uint64_t target, std::string_view type = "Camera",
                                            std::string_view field = "verticalFovDegrees",
                                            std::uint8_t enabled = 1) {
  // The lambda copies its captures, but type and field are views, so their characters must still
  // exist when the scene is written. String literals, as passed here, do.
  return [=](ByteWriter& w) {
    w.uint(2);
    w.text("levelManager");
    w.byte(1);
    w.uint(1);
    w.text("winPanel");
    // A reference field holds the object's index plus one: object 0 is written as 1, and
    // components(5) writes 6, which is refused as object 5.
    w.uint(target + 1);
    w.text(type);
    w.byte(enabled);
    w.uint(1);
    w.text(field);
    // Nothing before the value says what form it has, so the reader has to know that from the type
    // and field names. The reference above is an integer and this is a number.
    w.number(60);
  };
}

// A button whose click calls levelManager.LevelUpdate on object `target`.
std::function<void(ByteWriter&)> button(std::uint64_t target, std::uint64_t kind = 1) {
  // The element's parts have to follow in this order, and the object's flags must announce the
  // element, or these bytes would be read as something else.
  return [=](ByteWriter& w) {
    w.uint(kind);
    for (double v : {0.5, 0.5, 0.0, 0.0, 100.0, 50.0}) w.number(v);
    // Raw bytes with no length in front, unlike the names, which are written with text.
    w.bytes("\xff\xff\xff\xff");
    w.uint(1);
    // A binding's target is the plain index, without the one added for reference fields, so
    // button(3) is refused as object 3.
    w.uint(target);
    w.text("levelManager");
    w.text("LevelUpdate");
    // The byte says that an argument follows, and the argument itself is written as a signed
    // integer.
    w.byte(1);
    w.sint(5);
  };
}

// Gives the error of a refused scene, or nothing when the scene is read whole. An exception of
// another type is not caught, so it fails the test that called.
std::optional<SceneFileError> refusal(const std::string& bytes) {
  try {
    unpackScene(bytes, game().types, "bad.pack");
  } catch (const SceneFileError& e) {
    return e;
  }
  return std::nullopt;
}

// The control for the damaged cases below: they start from these same parts, so a refusal there
// comes from the one change a case makes.
TEST(PackedScenes, TheHandMadeSceneLoads) {
  Parts p;
  p.flags = 2048;
  p.extras = button(0);
  p.components = components(0);
  const SceneDocument doc = unpackScene(scene(p), game().types, "good.pack");
  ASSERT_EQ(doc.objects.size(), 1u);
  // The packed reference holds only an index, so the path "A" has been built from the object it
  // points to.
  EXPECT_EQ(std::get<ObjectPath>(doc.objects[0].components[0].fields[0].value).path, "A");
}

TEST(PackedScenes, DamagedBytesAreRefusedAtTheirOffset) {
  // Starts from the scene that loads, applies one change and writes the bytes afresh, so the cases
  // do not affect each other.
  const auto with = [](auto change) {
    Parts p;
    p.flags = 2048;
    p.extras = button(0);
    p.components = components(0);
    change(p);
    return scene(p);
  };
  std::string badMagic = with([](Parts&) {});
  // Changes the last of the four magic bytes, so the refusal is placed at byte 0, before any count
  // is looked at.
  badMagic[3] = '\x02';
  // The offsets follow from the layout written by scene(). With the name "A\xff", the A is at byte
  // 9 and the bad byte at 10. A sequence cut short is reported where it starts, but a surrogate or
  // a value beyond the range at its second byte: in "AB\xed\xa0\x80" the \xed is at byte 11 and
  // the error at 12.
  const struct {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"another format", badMagic, "bad.pack: byte 0: not a packed scene of this engine's format"},
      {"more objects than bytes", with([](Parts& p) { p.objects = 1000; }),
       "bad.pack: byte 5: a count of 1000 with only"},
      {"more objects than the limit", with([](Parts& p) { p.objects = 5000; }),
       "bad.pack: byte 5: a count of 5000, above its limit of 4096"},
      {"a reference past the last object", with([](Parts& p) { p.components = components(5); }),
       "object 5 of 1"},
      {"a binding past the last object", with([](Parts& p) { p.extras = button(3); }),
       "object 3 of 1"},
      {"an unknown type", with([](Parts& p) { p.components = components(0, "Camerb"); }),
       "unknown component type 'Camerb'"},
      {"an unknown field",
       with([](Parts& p) { p.components = components(0, "Camera", "verticalFovDegreez"); }),
       "Camera has no field 'verticalFovDegreez'"},
      // The kind is 0 to 3, plus 4 with a wide rectangle, plus 8 with an anchor's scale, plus
      // 16 for an anchor with no rectangle of its own.
      {"an unknown element kind", with([](Parts& p) { p.extras = button(0, 32); }),
       "bad.pack: byte 10: expected at most 31, got 32"},
      {"a button with no rectangle", with([](Parts& p) { p.extras = button(0, 17); }),
       "bad.pack: byte 10: only an anchor may lack a rectangle"},
      {"a flag that is not 0 or 1",
       with([](Parts& p) { p.components = components(0, "Camera", "verticalFovDegrees", 2); }),
       "expected 0 or 1, got 2"},
      {"an unknown object flag", with([](Parts& p) { p.flags = 16384; }),
       "bad.pack: byte 6: expected at most 16383, got 16384"},
      {"a collider's margin without a collider", with([](Parts& p) { p.flags = 8192; }),
       "bad.pack: byte 6: a collider's margin without a collider"},
      {"a parent that is the object itself", with([](Parts& p) {
         // This flag announces a parent after the name, in place of the element. It fits in one
         // byte, so the parent stands at byte 9 and not 10.
         p.flags = 8;
         // A parent is written as a distance back through the objects, so 0 means the object
         // itself.
         p.extras = [](ByteWriter& w) { w.uint(0); };
       }),
       "bad.pack: byte 9: an object cannot be its own parent"},
      {"an object named by a path step", with([](Parts& p) { p.name = "*"; }),
       "'*' is not an object name"},
      {"an empty name", with([](Parts& p) { p.name = ""; }), "an object name must not be empty"},
      {"bytes after the end", with([](Parts&) {}) + "x", "bytes after the end of the scene"},
      // Strings are held to what a JSON file's may be.
      {"a byte that starts no UTF-8", with([](Parts& p) { p.name = "A\xff"; }),
       "bad.pack: byte 10: a string that is not well-formed UTF-8"},
      {"an overlong form", with([](Parts& p) { p.name = "A\xc0\xaf"; }),
       "bad.pack: byte 10: a string that is not well-formed UTF-8"},
      {"a surrogate", with([](Parts& p) { p.name = "AB\xed\xa0\x80"; }),
       "bad.pack: byte 12: a string that is not well-formed UTF-8"},
      {"beyond U+10FFFF", with([](Parts& p) { p.name = "\xf4\x90\x80\x80"; }),
       "bad.pack: byte 10: a string that is not well-formed UTF-8"},
      {"a sequence cut short", with([](Parts& p) { p.name = "A\xe2\x82"; }),
       "bad.pack: byte 10: a string that is not well-formed UTF-8"},
      {"a NUL", with([](Parts& p) { p.name = std::string("A\0B", 3); }),
       "bad.pack: byte 10: a NUL byte in a string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto error = refusal(c.bytes);
    // Ends the test when the bytes were accepted, since the error is dereferenced below.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->file(), "bad.pack");
    // Looks for a part of the message, because some cases give only its beginning or its middle.
    EXPECT_NE(std::string(error->what()).find(c.error), std::string::npos) << error->what();
  }
}

// The packed form says in indices and counts what JSON spells out; what no JSON file within
// the limits could say is refused, however few bytes it takes.
TEST(PackedScenes, WhatAJsonFileCouldNotHoldIsRefused) {
  namespace hostile = quarterturn::testing::hostile;
  // A chain of two objects whose names fill a string each: the child's path does not.
  ByteWriter longPath;
  // These are the records of two objects without a header, which withHeader puts in front. The
  // first has no flags, a name of the full string length and no components.
  longPath.uint(0);
  longPath.text(std::string(limits::kStringBytes, 'a'));
  longPath.uint(0);
  longPath.uint(8);
  // Each name is within the limit by itself. The child's path joins both with a slash, 4096 + 1 +
  // 4096 = 8193 bytes, and only a reference to the child makes that path count.
  longPath.text(std::string(limits::kStringBytes, 'b'));
  // The parent is one object back, so object 1 gets object 0 as its parent.
  longPath.uint(1);
  longPath.uint(1);
  longPath.text("hint");
  longPath.byte(1);
  longPath.uint(1);
  longPath.text("arrow");
  // Index 1 plus one: the hint on the child refers to the child itself, which has the long path.
  longPath.uint(2);
  const struct {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"a chain deeper than JSON nests",
       hostile::deepChainManyReferences(1, limits::kObjectDepth + 1),
       "an object nested more than 64 levels deep"},
      {"a reference longer than a string", hostile::withHeader(0, "", 2, longPath.data()),
       "a reference to an object whose path is 8193 bytes long, beyond a path's limit of 4096"},
      {"more path text than a file", hostile::deepChainManyReferences(300),
       "references whose paths come to more than 4194304 bytes"},
      {"more values than a file", hostile::manyComponents(),
       "more than 100000 values in the scene"},
  };
  // These scenes are damaged in no single byte, so only the text of the message is checked and not
  // an offset.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto error = refusal(c.bytes);
    ASSERT_TRUE(error);
    EXPECT_NE(std::string(error->what()).find(c.error), std::string::npos) << error->what();
  }
  // At the limits: the chain as deep as it may be, and all the path text a file could hold.
  EXPECT_FALSE(refusal(hostile::deepChainManyReferences(256)));
}

bool nothingLive(const Engine& e) {
  // Destroyed nodes may still be listed, so each one is asked instead of testing for an empty
  // list. An engine with no nodes passes.
  for (const auto& n : e.nodes())
    if (!n->destroyed()) return false;
  return true;
}

TEST(PackedScenes, EveryTruncationOfAShippedSceneIsRefusedWithNothingBuilt) {
  const fs::path folder = quarterturn::testing::makeScratchDirectory("qt-packed");
  const fs::path level = content::defaultSceneList().parent_path() / "levels" / "level4.json";
  const std::string bytes = packScene(fromJson(level));
  // Runs from the empty file up to one byte short of the whole, so a complete scene is not among
  // the cuts.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    const fs::path file = folder / "cut.pack";
    // The stream is a temporary, so it is closed at the end of this statement and the bytes are in
    // the file before prepare reads it. Binary mode keeps bytes that look like line ends
    // unchanged.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(n));
    Engine engine;
    // Made outside the try, so the refusal has to come from prepare and not from making the entry.
    SceneEntry entry = packedSceneEntry({1, "Cut", file}, game().types);
    try {
      entry.prepare();
      ADD_FAILURE() << "the first " << n << " bytes were read as a scene";
    } catch (const SceneFileError& e) {
      EXPECT_EQ(e.file(), file.string());
      // The first ": byte " must begin exactly where the file name ends, which holds the message
      // to the form of file, offset, reason.
      EXPECT_EQ(std::string(e.what()).find(": byte "), file.string().size()) << e.what();
    }
    EXPECT_TRUE(nothingLive(engine));
  }
  // The checks in the loop are not fatal, so a failed one still reaches this clean-up.
  fs::remove_all(folder);
}

TEST(PackedScenes, DamagedListsAreRefused) {
  // The folder of the shipped scenes, where menu.json exists. Cases that use it get past the test
  // for a missing file and fail for their own reason.
  const fs::path folder = content::defaultSceneList().parent_path();
  // Writes the magic, the number of entries, then index, name and file for each. Nothing is
  // checked here, so repeated or malformed entries can be written.
  const auto list = [](std::vector<std::tuple<int, std::string, std::string>> entries) {
    ByteWriter w;
    w.bytes(packed::kListMagic);
    w.uint(entries.size());
    for (const auto& [index, name, file] : entries) {
      w.uint(static_cast<std::uint64_t>(index));
      w.text(name);
      w.text(file);
    }
    return w.data();
  };
  // The magic takes bytes 0 to 3, the count 4, the index 5, the name's length 6, "Menu" 7 to 10,
  // the file's length 11 and "menu.json" 12 to 20. Without the last two of these 21 bytes, the
  // length of 9 at byte 11 has only 7 bytes after it.
  const std::string good = list({{0, "Menu", "menu.json"}});
  // The same layout places the other errors: the last byte of "Men\xfc" is at byte 10, and a NUL
  // after "menu.json" at byte 21.
  const struct {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"no scenes", list({}), "byte 4: the list has no scenes"},
      {"a build index twice", list({{0, "Menu", "menu.json"}, {0, "Again", "menu.json"}}),
       "build index 0 is already 'Menu'"},
      {"a name twice", list({{0, "Menu", "menu.json"}, {1, "Menu", "menu.json"}}),
       "the name 'Menu' is already taken"},
      {"a missing file", list({{0, "Menu", "nowhere.pack"}}), "no scene file"},
      {"a name that is not UTF-8", list({{0, "Men\xfc", "menu.json"}}),
       "byte 10: a string that is not well-formed UTF-8"},
      {"a file with a NUL", list({{0, "Menu", std::string("menu.json\0x", 11)}}),
       "byte 21: a NUL byte in a string"},
      {"truncated", good.substr(0, good.size() - 2),
       "byte 11: a count of 9 with only 7 bytes left"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      unpackSceneList(c.bytes, "scenes.pack", folder);
      // Reached only when the list was read without an exception, which is a failure for every
      // case here; the loop then goes on to the next one.
      ADD_FAILURE() << "accepted";
    } catch (const SceneFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace quarterturn::engine
