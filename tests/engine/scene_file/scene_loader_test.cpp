// Scene files: a round trip through the engine, and bad files refused with nothing made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/camera.h"
#include "engine/presentation.h"
#include "engine/scene_file/scene_entry.h"
#include "engine/scene_file/scene_loader.h"
#include "host/fields.h"

namespace quarterturn::engine {
namespace {

// Loads scene files into a real Engine and checks what comes out. The round-trip fixture loads
// round_trip.json and inspects nodes, component fields, bound events and the shapes, screen
// elements and animations held in SceneExtras. The refusal tests feed faulty text or files to the
// loader and check the error's file, pointer, line and message, and that no new objects stay.
// Probe, registered beside the engine's own types, stands in for a game component, so that field
// and operation binding can be checked member by member.
const std::filesystem::path kData = QT_SOURCE_DIR "/tests/engine/scene_file/data";

// A component with a field of every kind and operations in both forms.
class Probe final : public host::Component {
 public:
  // The entry is a function-local static, built on the first call and shared by all Probes. The
  // strings in it are the names scene files use for fields and operations, so renaming one here
  // breaks round_trip.json or the rows below that mention it.
  static const host::TypeInfo& typeInfo() {
    static const host::TypeInfo info{
        "Probe",
        {host::operation<Probe, &Probe::ping>("ping"),
         host::operationWithInt<Probe, &Probe::add>("add")},
        {host::field("speed", &Probe::speed), host::field("steps", &Probe::steps),
         host::field("small", &Probe::small), host::field("armed", &Probe::armed),
         host::field("label", &Probe::label), host::field("partner", &Probe::partner),
         host::field("animator", &Probe::animator), host::field("peer", &Probe::peer),
         host::field("done", &Probe::done)},
        host::factory<Probe>()};
    return info;
  }
  const host::TypeInfo& type() const override { return typeInfo(); }
  // Keeps the value steps had when the creation step ran, so a test can tell fields set before
  // creation from fields set after it.
  void onCreate() override { stepsAtCreation = steps; }

  void ping() { ++pings; }
  void add(int n) { total += n; }

  float speed = 0;
  int steps = 0;
  // Narrower than int on purpose: a file can hold a valid integer, such as 300, that this member
  // cannot.
  std::int8_t small = 0;
  bool armed = false;
  std::string label;
  host::Object partner;
  host::Ref<host::Animator> animator;
  // A reference to Probe's own type. In the round-trip file it leads back to the very component
  // that holds it.
  host::Ref<Probe> peer;
  host::Event done;

  // -1 means onCreate has not run, which differs from the default steps of 0.
  int stepsAtCreation = -1;
  int pings = 0;
  int total = 0;
};

// Gives the types the tests share: the engine's, Probe, and Bare, which has a name but no factory
// and so is known yet cannot be made from a file. Bare's entry is static so that it outlives this
// call.
TypeRegistry registryWithProbe() {
  static const host::TypeInfo bare{"Bare"};  // no factory
  TypeRegistry types;
  registerEngineTypes(types);
  types.add(Probe::typeInfo());
  types.add(bare);
  return types;
}

// A component of whatever type entry it is given.
class Borrowed final : public host::Component {
 public:
  // Only a reference is kept, so the type entry must outlive the component. The one use below
  // passes a static.
  explicit Borrowed(const host::TypeInfo& type) : type_(type) {}
  const host::TypeInfo& type() const override { return type_; }

 private:
  const host::TypeInfo& type_;
};

// Inactive objects too, which Engine::findNode leaves out.
Node& nodeNamed(const Engine& e, std::string_view name) {
  // Destroyed nodes are skipped because they can stay in the list until a frame has run. The first
  // match in list order is returned. A missing name throws, so callers can use the reference
  // without a check and the test fails with the name in the message.
  for (const auto& n : e.nodes())
    if (!n->destroyed() && n->name() == name) return *n;
  throw std::runtime_error("no node " + std::string(name));
}

// Compares each axis on its own, so a failure says which one is off.
void expectNear(glm::dvec3 actual, glm::dvec3 expected) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << "axis " << i;
}

class SceneFileRoundTrip : public ::testing::Test {
 protected:
  // Scene 0 is loaded for every test. Scene 1 is only registered here and is loaded by the test of
  // kept objects. Both entries share one SceneExtras, which lets that test see what a scene change
  // removes.
  void SetUp() override {
    e.addScene(sceneFileEntry({0, "RoundTrip", kData / "round_trip.json"}, types, &extras));
    e.addScene(sceneFileEntry({1, "Second", kData / "second.json"}, types, &extras));
    ASSERT_TRUE(e.loadNow(0));
    // A load may succeed and still log, so the log must be empty as well. front() is evaluated
    // only when this check fails, which is when there is a line to show.
    ASSERT_TRUE(e.logSink().lines().empty()) << e.logSink().lines().front();
  }
  Probe& rigProbe() { return *nodeNamed(e, "Rig").handle().getComponent<Probe>(); }

  // The order matters: members are destroyed in reverse, so the engine, whose scene entries were
  // given types and extras, goes before either of them.
  TypeRegistry types = registryWithProbe();
  SceneExtras extras;
  Engine e;
};

TEST_F(SceneFileRoundTrip, ObjectsHierarchyAndTransforms) {
  Node& piece = nodeNamed(e, "Piece");
  EXPECT_EQ(piece.tag(), "Untagged");
  EXPECT_EQ(piece.layer(), 3);
  EXPECT_TRUE(piece.kept());
  EXPECT_TRUE(piece.hasRigidBody());
  expectNear(piece.localPosition(), {1.5, 0, 0});
  expectNear(piece.localScale(), {2, 2, 2});
  EXPECT_EQ(piece.localEulerAngles(), glm::vec3(0, 90, 0));

  // Children are reached by index below, so a wrong count has to end the test here.
  ASSERT_EQ(piece.children().size(), 2u);
  const Node& part = *piece.children()[0];
  const Node& hidden = *piece.children()[1];
  EXPECT_EQ(part.name(), "Part");
  ASSERT_TRUE(part.collider());
  expectNear(part.collider()->center, {0, 0.5, 0});
  expectNear(part.collider()->size, {1, 2, 1});
  EXPECT_FALSE(piece.collider());
  EXPECT_FALSE(hidden.activeSelf());
  EXPECT_EQ(hidden.localEulerAngles(), glm::vec3(90, 0, 0));  // gimbal lock, read back as set
  EXPECT_EQ(nodeNamed(e, "Rig").tag(), "Untagged");
}

TEST_F(SceneFileRoundTrip, FieldsOfEveryKindAreSetBeforeCreation) {
  Probe& probe = rigProbe();
  EXPECT_FLOAT_EQ(probe.speed, 2.5f);
  EXPECT_EQ(probe.steps, 3);
  // 3 shows that the fields were set before onCreate. Setting them afterwards would leave 0, and
  // never running it would leave -1.
  EXPECT_EQ(probe.stepsAtCreation, 3);
  EXPECT_TRUE(probe.armed);
  EXPECT_EQ(probe.label, "hello");
  EXPECT_EQ(probe.partner, nodeNamed(e, "Part").handle());
  // The field is a reference to the host::Animator interface, while the object carries the
  // engine's TriggerAnimator. Both sides must be the same component.
  EXPECT_EQ(probe.animator.get(), nodeNamed(e, "Win").handle().getComponent<TriggerAnimator>());
  // The component refers to itself, so the reference can only be resolved once the component
  // exists.
  EXPECT_EQ(probe.peer.get(), &probe);

  const Node& win = nodeNamed(e, "Win");
  EXPECT_FALSE(win.handle().getComponent<Probe>()->enabled());
  EXPECT_EQ(nodeNamed(e, "Score").handle().getComponent<Label>()->text(), "0");

  const host::Camera* camera = e.scenes().mainCamera();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(dynamic_cast<const PerspectiveCamera*>(camera)->verticalFovDegrees, 50.0f);
}

TEST_F(SceneFileRoundTrip, BoundEventsCallTheirOperations) {
  Probe& probe = rigProbe();
  // One call runs all the bindings of the event: ping once, and add with the argument 5 taken from
  // the file.
  probe.done.invoke();
  EXPECT_EQ(probe.pings, 1);
  EXPECT_EQ(probe.total, 5);

  UiElement* next = extras.uiOf(nodeNamed(e, "Next").handle());
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->kind, UiKind::Button);
  next->onClick.invoke();
  // The total was 5 after the first event, so the click has added 10.
  EXPECT_EQ(probe.total, 15);
  EXPECT_TRUE(e.logSink().lines().empty());
}

TEST_F(SceneFileRoundTrip, ShapesScreenElementsAndAnimationsAreKeptBesideTheNodes) {
  const PieceShape* shape = extras.shapeOf(nodeNamed(e, "Piece").handle());
  ASSERT_NE(shape, nullptr);
  ASSERT_EQ(shape->cubes.size(), 2u);
  EXPECT_EQ(shape->cubes[0].color, (Rgba{0xff, 0x88, 0x00, 0xff}));
  EXPECT_EQ(shape->cubes[0].mark, "dot");
  EXPECT_EQ(shape->cubes[1].at, glm::ivec3(1, 0, 0));
  // A fourth byte of 0x80, against 0xff in the first cube, shows that it is read per cube.
  EXPECT_EQ(shape->cubes[1].color, (Rgba{0x00, 0xff, 0x00, 0x80}));

  const UiElement* score = extras.uiOf(nodeNamed(e, "Score").handle());
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->kind, UiKind::Text);
  EXPECT_EQ(score->align, TextAlign::Left);
  EXPECT_EQ(score->fontSize, 48);
  EXPECT_EQ(score->rect.anchor, glm::dvec2(0.5, 1));
  EXPECT_EQ(score->rect.offset, glm::dvec2(0, -80));

  const AnimationController* pop = extras.animationOf(nodeNamed(e, "Win").handle());
  ASSERT_NE(pop, nullptr);
  ASSERT_EQ(pop->states.size(), 2u);
  EXPECT_EQ(pop->states[0].name, "Idle");
  // A state may have no clip, so this is checked before the clip is dereferenced.
  ASSERT_TRUE(pop->states[1].clip);
  const AnimationClip& clip = *pop->states[1].clip;
  ASSERT_EQ(clip.tracks.size(), 2u);
  EXPECT_EQ(clip.tracks[1].property, AnimatedProperty::Opacity);
  EXPECT_EQ(clip.tracks[1].keys[0].value.x, 0.5);
  ASSERT_EQ(clip.events.size(), 1u);
  EXPECT_EQ(clip.events[0].argument, 2);
  // No trigger at all: such a transition depends on the clip of its 'from' state coming to an end,
  // as the row TransitionThatNeverFires shows from the other side.
  EXPECT_EQ(pop->transitions[1].trigger, std::nullopt);
}

// Piece is marked to be kept and Score is not. The handles are taken before the load because they
// can still be asked about an object that has gone, which a Node reference cannot.
TEST_F(SceneFileRoundTrip, KeptObjectsKeepTheirExtrasAcrossLoads) {
  const host::Object piece = nodeNamed(e, "Piece").handle();
  const host::Object score = nodeNamed(e, "Score").handle();
  e.loadNow(1);
  EXPECT_TRUE(piece.alive());
  EXPECT_NE(extras.shapeOf(piece), nullptr);
  EXPECT_NE(extras.shapeOf(nodeNamed(e, "Other").handle()), nullptr);
  EXPECT_EQ(extras.uiOf(score), nullptr);
  // Two shapes: the one of the kept Piece and the one of Other from the second scene. A larger
  // number would mean that shapes of removed objects were left behind.
  EXPECT_EQ(extras.shapes().size(), 2u);
  EXPECT_TRUE(extras.ui().empty());
}

// The first scene is built by code, so it cannot fail for a reason of the file format. The second
// load must be refused before the first scene is taken down, leaving its object, build index and
// name as they were.
TEST(SceneFileEntry, ARefusedFileKeepsTheSceneThatIsUpAndSaysWhy) {
  const TypeRegistry types = registryWithProbe();
  Engine e;
  const std::filesystem::path file = kData / "bad_field.json";
  e.addScene({1, "Good", [](Engine& engine) { engine.createObject("Still Here"); }});
  e.addScene(sceneFileEntry({4, "Bad", file}, types));
  e.loadNow(1);
  e.loadNow(4);
  EXPECT_NE(e.findNode("Still Here"), nullptr) << "the scene that was up went";
  EXPECT_EQ(e.activeBuildIndex(), 1);
  EXPECT_EQ(e.activeSceneName(), "Good");
  ASSERT_EQ(e.logSink().lines().size(), 1u);
  // The whole line is compared: the engine's prefix with the scene name, then the error text as
  // file, pointer, line and message.
  EXPECT_EQ(e.logSink().lines()[0],
            "ENGINE: loading scene 'Bad' failed: " + file.string() +
                ": /objects/0/components/0/fields/steps (line 5): expected an integer, got a "
                "string");
  // A request made during a frame is refused the same way, after the frame.
  e.requestLoad(4);
  e.runFrame();
  EXPECT_NE(e.findNode("Still Here"), nullptr);
}

// One row of the refusal table. The pointer, line and file name must match exactly, the message
// only in part. Lines count from 1.
struct BadScene {
  std::string what;
  std::string text;
  std::string pointer;
  std::optional<int> line;
  std::string message;  // a part of it
};

void PrintTo(const BadScene& bad, std::ostream* os) {
  *os << bad.what;
}

class BadSceneFiles : public ::testing::TestWithParam<BadScene> {};

// One object "A" with a Probe whose fields are `fields`.
std::string probeWith(const std::string& fields) {
  return R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": )" + fields +
         "}]}]}";
}
// Matches the nesting that probeWith writes: adding "steps" gives
// "/objects/0/components/0/fields/steps". It is defined ahead of kBadScenes because globals in one
// file are initialized from top to bottom, and the rows are built from it.
const std::string kFieldPointer = "/objects/0/components/0/fields/";

// Gives an empty string when n is 0 or less.
std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Runs one row on a fresh engine. An exception of another type than SceneFileError is not caught
// here and fails the test too.
TEST_P(BadSceneFiles, AreRefusedWhereTheyGoWrongWithNothingMade) {
  const BadScene& bad = GetParam();
  const TypeRegistry types = registryWithProbe();
  Engine e;
  try {
    loadSceneText(e, types, bad.text, "bad.json");
    FAIL() << "accepted";
  } catch (const SceneFileError& error) {
    EXPECT_EQ(error.file(), "bad.json");
    EXPECT_EQ(error.pointer(), bad.pointer);
    EXPECT_EQ(error.line(), bad.line);
    EXPECT_NE(error.message().find(bad.message), std::string::npos) << error.what();
  }
  // No frame has run since the throw, so even destroyed nodes would still be listed. An empty list
  // means the text was refused before the first object was made.
  EXPECT_TRUE(e.nodes().empty());
}

// The texts below are copied into kBadScenes during static initialization, so they have to stay
// above it.
const std::string kUnknownField = probeWith(R"({"stepz": 1})");
const std::string kWrongKind = probeWith(R"({"steps": "three"})");
const std::string kFraction = probeWith(R"({"steps": 2.5})");
// A valid JSON integer, but above 127, the most that the std::int8_t member holds. The refusal
// comes from the field, not from the reading of the number.
const std::string kBeyondMember = probeWith(R"({"small": 300})");
// Fits a double but not a float, whose largest value is about 3.4e38, so the number parses and the
// field's range check refuses it.
const std::string kFloatRange = probeWith(R"({"speed": 1e39})");
// Beyond the largest double, about 1.8e308. The parser itself gives up here, so the row expects an
// empty pointer and not the field's.
const std::string kBeyondDouble = probeWith(R"({"speed": 1e400})");
const std::string kNoSuchObject = probeWith(R"({"partner": {"object": "A/Missing"}})");
const std::string kEmptyStep = probeWith(R"({"partner": {"object": "A//B"}})");
// "*" as a path step stands for the first child, and A has no children.
const std::string kNoFirstChild = probeWith(R"({"partner": {"object": "A/*"}})");
// "A" does name an object, but a reference has to be written in its object form. Plain text is
// refused even when it would resolve.
const std::string kPathAsText = probeWith(R"({"partner": "A"})");
const std::string kNoSuchComponent =
    probeWith(R"({"animator": {"component": "A", "type": "Animator"}})");
// The component is found, since A does have a Probe, but the member refers to an Animator. So the
// row's pointer ends at the field itself, where kNoSuchComponent's goes on to "component".
const std::string kOtherType = probeWith(R"({"animator": {"component": "A", "type": "Probe"}})");
const std::string kNoOperation =
    probeWith(R"({"done": [{"target": "A", "component": "Probe", "operation": "pong"}]})");
// ping was registered without a parameter, so an argument is an error and is not dropped.
const std::string kStrayArgument = probeWith(
    R"({"done": [{"target": "A", "component": "Probe", "operation": "ping", "argument": 1}]})");
// add was registered with an int, and leaving the argument out does not default to 0.
const std::string kMissingArgument =
    probeWith(R"({"done": [{"target": "A", "component": "Probe", "operation": "add"}]})");
// B exists but has no components, so the path resolves and the type lookup on it fails. The
// binding is on the third line of the text, which the row expects.
const std::string kTargetLacksType = R"({"objects": [
  {"name": "A", "components": [{"type": "Probe", "fields": {"done": [
    {"target": "B", "component": "Probe", "operation": "ping"}]}}]},
  {"name": "B"}]})";
const std::string kAmbiguous = R"({"objects": [
  {"name": "A", "components": [{"type": "Probe", "fields": {"partner": {"object": "B/Part"}}}]},
  {"name": "B", "children": [{"name": "Part"}, {"name": "Part"}]}]})";
const std::string kSyntax =
    "{\n  \"objects\": [\n    {\"name\": \"A\"}\n    {\"name\": \"B\"}\n  ]\n}";
const std::string kDuplicateKey = "{\"objects\": [\n  {\"name\": \"A\",\n   \"name\": \"B\"}]}";
// The brackets are balanced, so only the depth is wrong. The pointer to label has 6 steps
// (objects, 0, components, 0, fields, label), and the 123 further "/0" in the row make 129, the
// first depth past the limit of 128.
const std::string kTooDeep =
    R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"label": )" +
    std::string(200, '[') + std::string(200, ']') + "}}]}]}";
// The object has its Animator, so the absent controller is the only thing wrong.
const std::string kUnknownController = R"({"objects": [{"name": "A", "animation": "Spin",
  "components": [{"type": "Animator"}]}]})";
// The reverse case: the controller is there and the Animator is not.
const std::string kNoAnimator =
    R"({"animationControllers": [{"name": "Spin", "states": [{"name": "S"}]}],
  "objects": [{"name": "A", "animation": "Spin"}]})";
// Controller and Animator are both present, but the clip's event calls a component the object
// lacks. The row expects the pointer at the object's "animation" and not at the event, because the
// clip is only wrong for an object without a Probe.
const std::string kEventTargetMissing = R"({"animationControllers": [{"name": "Spin", "states": [
    {"name": "S", "clip": {"length": 1, "events": [{"time": 1, "component": "Probe", "operation": "ping"}]}}]}],
  "objects": [{"name": "A", "animation": "Spin", "components": [{"type": "Animator"}]}]})";

// An empty pointer marks errors of the text or the root as a whole. In pointers a key's "~" is
// written "~0" and its "/" is written "~1", so the key "a~/é" becomes "a~0~1é". Range rows sit
// just outside a limit where they can: layer 32 against a maximum of 31, a field of view of 180
// where that bound is excluded, and an anchor scale of 0.01 in the gap between 0 and 0.05.
const BadScene kBadScenes[] = {
    {"UnknownType", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
     "/objects/0/components/0/type", 1, "unknown component type 'Nope'"},
    {"TypeWithoutFactory", R"({"objects": [{"name": "A", "components": [{"type": "Bare"}]}]})",
     "/objects/0/components/0/type", 1, "'Bare' cannot be made by scene files"},
    {"UnknownField", kUnknownField, kFieldPointer + "stepz", 1, "Probe has no field 'stepz'"},
    {"WrongKind", kWrongKind, kFieldPointer + "steps", 1, "expected an integer, got a string"},
    {"FractionForAnInteger", kFraction, kFieldPointer + "steps", 1, "expected an integer, got 2.5"},
    {"BeyondTheMembersRange", kBeyondMember, kFieldPointer + "small", 1,
     "Probe.small refuses the value: integer out of range"},
    {"BeyondFloat", kFloatRange, kFieldPointer + "speed", 1, "must be between"},
    {"BeyondDouble", kBeyondDouble, "", 1, "number overflow parsing '1e400'"},
    {"UnresolvablePath", kNoSuchObject, kFieldPointer + "partner/object", 1,
     "the path 'A/Missing' finds no object 'Missing' under 'A'"},
    {"EmptyPathStep", kEmptyStep, kFieldPointer + "partner/object", 1, "has an empty step"},
    {"NoFirstChild", kNoFirstChild, kFieldPointer + "partner/object", 1,
     "finds no first object under 'A'"},
    {"AmbiguousPath", kAmbiguous, kFieldPointer + "partner/object", 2,
     "ambiguous: 2 objects named 'Part' under 'B'"},
    {"ReferenceWrittenAsText", kPathAsText, kFieldPointer + "partner", 1,
     "expected {\"object\": \"Path/To/Object\"} or null, got a string"},
    {"ComponentNotOnTarget", kNoSuchComponent, kFieldPointer + "animator/component", 1,
     "'A' has no Animator component"},
    {"ComponentOfAnotherType", kOtherType, kFieldPointer + "animator", 1,
     "refuses the value: the component is of another type"},
    {"UnknownOperation", kNoOperation, kFieldPointer + "done/0/operation", 1,
     "Probe has no operation 'pong'"},
    {"ArgumentToParameterless", kStrayArgument, kFieldPointer + "done/0/operation", 1,
     "Probe.ping takes no argument"},
    {"MissingArgument", kMissingArgument, kFieldPointer + "done/0/operation", 1,
     "Probe.add needs an integer argument"},
    {"BindingTargetLacksTheType", kTargetLacksType, kFieldPointer + "done/0/target", 3,
     "'B' has no Probe component"},
    {"Syntax", kSyntax, "", 4, "syntax error"},
    {"Empty", "", "", 1, "unexpected end of input"},
    {"DuplicateKey", kDuplicateKey, "/objects/0/name", 3, "the key 'name' appears twice"},
    // A repeated key is only said of a text that is otherwise JSON.
    {"DuplicateKeyThenASyntaxError", "{\"objects\": [\n  {\"name\": \"A\", \"name\": \"B\"},\n]}",
     "", 3, "syntax error"},
    // The parser has read past a number before it reports it.
    {"NumberEndingALine", "{\"objects\": [{\"name\": \"A\", \"layer\":\n32\n}]}",
     "/objects/0/layer", 2, "must be between 0 and 31, got 32"},
    {"EscapedKey", "{\"objects\": [{\"name\": \"A\",\n  \"a~/\\u00e9\": 1}]}",
     "/objects/0/a~0~1\u00e9", 2, "unknown key 'a~/\u00e9'"},
    {"TooDeep", kTooDeep, kFieldPointer + "label" + repeat("/0", 123), 1,
     "nested deeper than 128 levels"},
    {"NotAnObject", "[]", "", 1, "expected an object, got an array"},
    {"LaterFormat", R"({"format": 2, "objects": []})", "/format", 1, "format 1 only"},
    {"UnknownObjectKey", R"({"objects": [{"name": "A", "colour": "red"}]})", "/objects/0/colour", 1,
     "unknown key 'colour'"},
    {"MissingName", R"({"objects": [{"tag": "T"}]})", "/objects/0", 1, "missing 'name'"},
    {"SlashInName", R"({"objects": [{"name": "A/B"}]})", "/objects/0/name", 1,
     "must not contain '/'"},
    {"LayerBeyondTheMask", R"({"objects": [{"name": "A", "layer": 32}]})", "/objects/0/layer", 1,
     "must be between 0 and 31, got 32"},
    {"KeptChild", R"({"objects": [{"name": "A", "children": [{"name": "B", "keep": true}]}]})",
     "/objects/0/children/0/keep", 1, "only root objects"},
    {"ZeroScale", R"({"objects": [{"name": "A", "transform": {"scale": [1, 0, 1]}}]})",
     "/objects/0/transform/scale", 1, "must not be 0"},
    {"NegativeMargin", R"({"objects": [{"name": "A", "collider": {"margin": -0.1}}]})",
     "/objects/0/collider/margin", 1, "must be between 0 and"},
    {"AnchorScaleBetweenNoneAndTheLeast",
     R"({"objects": [{"name": "A", "ui": {"kind": "anchor", "rect": {"scale": 0.01}}}]})",
     "/objects/0/ui/rect/scale", 1, "0 (not drawn) or 0.05 to 20"},
    {"PanelScale", R"({"objects": [{"name": "A", "ui": {"kind": "panel", "rect": {"scale": 2}}}]})",
     "/objects/0/ui/rect/scale", 1, "unknown key 'scale'"},
    {"FieldOfViewOutOfRange",
     R"({"objects": [{"name": "C", "components": [{"type": "Camera", "fields": {"verticalFovDegrees": 180}}]}]})",
     kFieldPointer + "verticalFovDegrees", 1,
     "Camera.verticalFovDegrees refuses the value: the field of view must be between 0 and 180"},
    {"BadColour",
     R"({"objects": [{"name": "A", "shape": {"cubes": [{"at": [0, 0, 0], "color": "orange"}]}}]})",
     "/objects/0/shape/cubes/0/color", 1, "expected a colour"},
    {"TwoCubesInACell",
     R"({"objects": [{"name": "A", "shape": {"cubes": [{"at": [0, 0, 0], "color": "#000000"}, {"at": [0, 0, 0], "color": "#000000"}]}}]})",
     "/objects/0/shape/cubes/1/at", 1, "already in this cell"},
    {"TextElementWithoutText",
     R"({"objects": [{"name": "A", "ui": {"kind": "text", "rect": {"size": [1, 1]}}}]})",
     "/objects/0/ui", 1, "has none"},
    {"ClickOnAPanel",
     R"({"objects": [{"name": "A", "ui": {"kind": "panel", "rect": {"size": [1, 1]}, "onClick": []}}]})",
     "/objects/0/ui/onClick", 1, "unknown key 'onClick'"},
    {"UnknownController", kUnknownController, "/objects/0/animation", 1,
     "no animation controller named 'Spin'"},
    {"AnimatedWithoutAnimator", kNoAnimator, "/objects/0/animation", 2,
     "needs an Animator component"},
    {"ClipEventWithoutItsComponent", kEventTargetMissing, "/objects/0/animation", 3,
     "calls Probe.ping, and the object has no Probe component"},
    {"UndeclaredTrigger",
     R"({"animationControllers": [{"name": "C", "states": [{"name": "S"}], "transitions": [{"to": "S", "trigger": "go"}]}], "objects": []})",
     "/animationControllers/0/transitions/0/trigger", 1, "not among the controller's triggers"},
    {"TransitionThatNeverFires",
     R"({"animationControllers": [{"name": "C", "states": [{"name": "S"}], "transitions": [{"from": "S", "to": "S"}]}], "objects": []})",
     "/animationControllers/0/transitions/0", 1, "needs a 'from' state whose clip ends"},
    {"KeysOutOfOrder",
     R"({"animationControllers": [{"name": "C", "states": [{"name": "S", "clip": {"length": 1, "tracks": [{"property": "position", "keys": [{"time": 0.5, "value": [0, 0, 0]}, {"time": 0.2, "value": [0, 0, 0]}]}]}}]}], "objects": []})",
     "/animationControllers/0/states/0/clip/tracks/0/keys/1/time", 1, "increasing time order"},
};

// Row names become test names, so each `what` must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Table, BadSceneFiles, ::testing::ValuesIn(kBadScenes),
                         [](const auto& row) { return row.param.what; });

// Covers the three shapes of the full error text: pointer and line for a bad value, line and
// column for a syntax error, and the bare file name when there is no file to read.
TEST(SceneFileErrors, NameTheFilePointerAndLine) {
  const TypeRegistry types = registryWithProbe();
  Engine e;
  try {
    loadSceneText(e, types, "{\"objects\": [\n  {\"name\": \"A\", \"layer\": -1}]}",
                  "levels/one.json");
    FAIL() << "accepted";
  } catch (const SceneFileError& error) {
    EXPECT_STREQ(error.what(),
                 "levels/one.json: /objects/0/layer (line 2): must be between 0 and 31, got -1");
  }
  try {
    loadSceneText(e, types, "{\"objects\": [\n  {\"name\": \"A\"},\n]}", "levels/two.json");
    FAIL() << "accepted";
  } catch (const SceneFileError& error) {
    EXPECT_EQ(std::string(error.what()).rfind("levels/two.json: line 3, column 1: syntax error", 0),
              0u)
        << error.what();
  }
  try {
    loadSceneFile(e, types, kData / "missing.json");
    FAIL() << "accepted";
  } catch (const SceneFileError& error) {
    EXPECT_EQ(error.what(), (kData / "missing.json").string() + ": no such file");
  }
}

// A failure the checks cannot foresee still leaves nothing behind.
TEST(SceneFileErrors, ALateFailureUndoesWhatWasMade) {
  // Factories are plain functions, so what this one counts lives in statics.
  static int made = 0;
  // Made without a factory first, because the factory set below refers to flaky itself. Being
  // static, it can be reached by a lambda without captures, which is what converts to a plain
  // function.
  static host::TypeInfo flaky{"Flaky"};
  // Statics keep their value when the tests are repeated in one process. Without the reset the
  // checks would already get null on the second run, and the late failure would not be reached.
  made = 0;
  flaky.create = []() -> std::unique_ptr<host::Component> {
    if (made++ > 0) return nullptr;  // the checks make the first one
    return std::make_unique<Borrowed>(flaky);
  };
  TypeRegistry types = registryWithProbe();
  types.add(flaky);
  Engine e;
  EXPECT_THROW(loadSceneText(e, types, R"({"objects": [{"name": "A", "children": [{"name": "B"}]},
                                 {"name": "C", "components": [{"type": "Flaky"}]}]})",
                             "late.json"),
               SceneFileError);
  // Undoing marks the objects destroyed but leaves them in the list, unlike the refusals above,
  // which never add any. The frame that follows removes them.
  EXPECT_TRUE(std::all_of(e.nodes().begin(), e.nodes().end(),
                          [](const auto& n) { return n->destroyed(); }));
  e.runFrame();
  EXPECT_TRUE(e.nodes().empty());
}

// "Camera" is already taken by registerEngineTypes. The impostor has no factory, so a factory
// still being there afterwards shows that the first entry was not replaced.
TEST(TypeRegistry, RefusesASecondTypeOfTheSameName) {
  TypeRegistry types = registryWithProbe();
  const host::TypeInfo impostor{"Camera"};
  EXPECT_THROW(types.add(impostor), std::invalid_argument);
  EXPECT_TRUE(types.find("Camera")->create);
  EXPECT_EQ(types.find("Nope"), nullptr);
}

}  // namespace
}  // namespace quarterturn::engine
