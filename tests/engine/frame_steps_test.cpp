// The frame visits only what has work, in creation order across objects and component order
// within one, and objects kept across loads cost it nothing once their components started.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "host/host.h"

namespace quarterturn::engine {
namespace {

std::vector<std::string> journal;

// Has a per-frame step; what it does when it starts or updates is up to the test.
class Ticker final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo() {
    static const host::TypeInfo info{"Ticker", {}};
    return info;
  }
  const host::TypeInfo& type() const override { return typeInfo(); }
  explicit Ticker(std::string label = "") : label_(std::move(label)) {}

  void onStart() override {
    journal.push_back("start " + label_);
    if (auto act = std::exchange(onStartDo, {})) act();
  }
  void onUpdate() override {
    journal.push_back("update " + label_);
    if (onUpdateDo) onUpdateDo();
  }

  std::function<void()> onStartDo, onUpdateDo;

 private:
  std::string label_;
};

// Only a first-frame step, like the game's analytics and social objects.
class Quiet final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo() {
    static const host::TypeInfo info{"Quiet", {}, {}, host::factory<Quiet>()};
    return info;
  }
  const host::TypeInfo& type() const override { return typeInfo(); }
  explicit Quiet(std::string label = "", bool keep = false)
      : label_(std::move(label)), keep_(keep) {}
  void onStart() override {
    journal.push_back("start " + label_);
    if (keep_) object()->keepAcrossLoads();
  }

 private:
  std::string label_;
  bool keep_ = false;
};

struct Base : host::Component {
  const host::TypeInfo& type() const override { return Quiet::typeInfo(); }
  void onUpdate() override {}
};
struct DerivedA final : Base {};
struct DerivedB final : Base {};
static_assert(host::hasOwnUpdate<Ticker>() && host::hasOwnUpdate<DerivedA>());
static_assert(!host::hasOwnUpdate<Quiet>() && !host::hasOwnUpdate<PerspectiveCamera>());

class FrameSteps : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  std::vector<std::string> frame() {
    journal.clear();
    e.runFrame();
    return journal;
  }
  std::uint64_t visitsOfFrame() {
    const std::uint64_t before = e.visits();
    e.runFrame();
    return e.visits() - before;
  }
  using Lines = std::vector<std::string>;
  Engine e;
};

TEST_F(FrameSteps, StepsRunInCreationOrderAcrossObjectsThenWithinOne) {
  Node& a = e.createObject("a");
  a.add<Ticker>("a1");
  a.add<Quiet>("a2");
  a.add<Ticker>("a3");
  e.createObject("b").add<Ticker>("b1");
  EXPECT_EQ(frame(), (Lines{"start a1", "start a2", "start a3", "start b1", "update a1",
                            "update a3", "update b1"}));
  EXPECT_EQ(frame(), (Lines{"update a1", "update a3", "update b1"}));
}

// What a step creates joins the pass that is running when it comes after the step's place,
// and waits for the next frame's pass when it comes before.
TEST_F(FrameSteps, WhatAStepCreatesJoinsThePassOnlyAfterItsPlace) {
  Node& a = e.createObject("a");
  Ticker& a1 = a.add<Ticker>("a1");
  a.add<Ticker>("a2");
  Node& b = e.createObject("b");
  Ticker& b1 = b.add<Ticker>("b1");
  a1.onStartDo = [&] {
    a.add<Ticker>("a3");  // after a1's place: this pass
    e.createObject("c").add<Ticker>("c1");
  };
  b1.onStartDo = [&] { a.add<Ticker>("a4"); };  // before b1's place: next frame
  EXPECT_EQ(frame(), (Lines{"start a1", "start a2", "start a3", "start b1", "start c1", "update a1",
                            "update a2", "update a3", "update b1", "update c1"}));
  b1.onUpdateDo = [&] {
    // Made in the per-frame pass, both start only in the next frame's first pass.
    a.add<Ticker>("a5");
    e.createObject("d").add<Ticker>("d1");
    b1.onUpdateDo = {};
  };
  EXPECT_EQ(frame(), (Lines{"start a4", "update a1", "update a2", "update a3", "update a4",
                            "update b1", "update c1"}));
  EXPECT_EQ(frame(), (Lines{"start a5", "start d1", "update a1", "update a2", "update a3",
                            "update a4", "update a5", "update b1", "update c1", "update d1"}));
}

TEST_F(FrameSteps, AStepThatSwitchesOffALaterObjectOrComponentStopsItsTurn) {
  struct Case {
    const char* what;
    std::function<void(Engine&, Node&, Ticker&)> act;
    Lines updates;
  };
  const Case cases[] = {
      {"deactivated",
       [](Engine&, Node& later, Ticker&) { later.setActive(false); },
       {"update actor"}},
      {"destroyed",
       [](Engine& engine, Node& later, Ticker&) { engine.destroy(later); },
       {"update actor"}},
      {"disabled",
       [](Engine&, Node&, Ticker& target) { target.setEnabled(false); },
       {"update actor", "update sibling"}},
  };
  for (const Case& c : cases) {
    Engine fresh;
    Ticker& actor = fresh.createObject("first").add<Ticker>("actor");
    Node& later = fresh.createObject("later");
    Ticker& target = later.add<Ticker>("target");
    later.add<Ticker>("sibling");
    fresh.runFrame();
    actor.onUpdateDo = [&] { c.act(fresh, later, target); };
    journal.clear();
    fresh.runFrame();
    EXPECT_EQ(journal, c.updates) << c.what;
  }
}

TEST_F(FrameSteps, ComponentsOfInactiveObjectsStartWhenTheyWake) {
  Node& sleeper = e.createObject("sleeper");
  sleeper.setActive(false);
  sleeper.add<Ticker>("s1");
  e.createObject("awake").add<Ticker>("w1");
  EXPECT_EQ(frame(), (Lines{"start w1", "update w1"}));
  sleeper.setActive(true);
  EXPECT_EQ(frame(), (Lines{"start s1", "update s1", "update w1"}));
}

// The game keeps an analytics object from every level: each starts once and lives on, and
// none is visited again once it has started.
TEST_F(FrameSteps, KeptObjectsLiveOnAndCostTheFrameNothing) {
  e.addScene({1, "Level", [](Engine& engine) {
                engine.createObject("Analytics").add<Quiet>("analytics", true);
                Node& rig = engine.createObject("rig");
                rig.add<Ticker>("rig");
                rig.add<Quiet>("check");
              }});
  e.loadNow(1);
  e.runFrame();
  const std::uint64_t perFrameAfterOneLoad = visitsOfFrame();
  int starts = 0;
  for (int load = 0; load < 500; ++load) {
    e.loadNow(1);
    journal.clear();
    e.runFrame();
    starts += static_cast<int>(std::count(journal.begin(), journal.end(), "start analytics"));
  }
  EXPECT_EQ(starts, 500);
  std::size_t kept = 0;
  for (const auto& n : e.nodes()) kept += n->name() == "Analytics";
  EXPECT_EQ(kept, 501u);
  EXPECT_EQ(visitsOfFrame(), perFrameAfterOneLoad);
  EXPECT_EQ(frame(), (Lines{"update rig"}));
}

TEST_F(FrameSteps, AKeptObjectWithAPerFrameStepGoesOnUpdatingAfterLoads) {
  e.addScene(
      {1, "Level", [](Engine& engine) { engine.createObject("scene").add<Ticker>("scene"); }});
  Node& keeper = e.createObject("keeper");
  keeper.add<Ticker>("keeper");
  keeper.keepAcrossLoads();
  e.runFrame();
  for (int i = 0; i < 3; ++i) e.loadNow(1);
  e.runFrame();
  EXPECT_EQ(frame(), (Lines{"update keeper", "update scene"}));
}

// Lookups go through lists of their own; they answer as a walk of every object would.
TEST_F(FrameSteps, LookupsAnswerAsAWalkOfEveryObjectWould) {
  Node& first = e.createObject("twin");
  Node& second = e.createObject("twin");
  EXPECT_EQ(e.findNode("twin"), &first);
  first.setActive(false);
  EXPECT_EQ(e.findNode("twin"), &second);
  Node& renamed = e.createObject("other");
  renamed.setName("twin");
  second.setName("elsewhere");
  EXPECT_EQ(e.findNode("twin"), &renamed);
  first.setActive(true);
  first.setName("twin");  // the same name again keeps its place
  EXPECT_EQ(e.findNode("twin"), &first);
  e.destroy(first);
  e.runFrame();
  EXPECT_EQ(e.findNode("twin"), &renamed);
  EXPECT_EQ(e.findNode("elsewhere"), &second);

  // Two types of one kind: the earlier object wins, whichever type the engine met first.
  Node& older = e.createObject("older");
  Node& newer = e.createObject("newer");
  Base& onNewer = newer.add<DerivedA>();
  older.add<Quiet>();
  Base& onOlder = older.add<DerivedB>();
  EXPECT_EQ(e.scenes().findComponent<Base>(), &onOlder);
  older.setActive(false);
  EXPECT_EQ(e.scenes().findComponent<Base>(), &onNewer);
  newer.setActive(false);
  EXPECT_EQ(e.scenes().findComponent<Base>(), nullptr);
}

TEST_F(FrameSteps, TheMainCameraIsTheFirstTaggedObjectsFirstCameraWhenItIsOn) {
  Node& untagged = e.createObject("untagged");
  untagged.add<PerspectiveCamera>();
  Node& off = e.createObject("off");
  off.setTag("MainCamera");
  off.add<PerspectiveCamera>().setEnabled(false);
  off.add<PerspectiveCamera>();  // a second camera on the same object does not count
  Node& on = e.createObject("on");
  on.setTag("MainCamera");
  auto& main = on.add<PerspectiveCamera>();
  EXPECT_EQ(e.scenes().mainCamera(), &main);
  on.setActive(false);
  EXPECT_EQ(e.scenes().mainCamera(), nullptr);
}

}  // namespace
}  // namespace quarterturn::engine
