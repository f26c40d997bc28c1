// Scene changes: requested during a frame, applied after it; old objects go before new ones
// are created, and every creation step runs before any first-frame step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"

namespace quarterturn::engine {
namespace {

std::vector<std::string> journal;

class Steps final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo() {
    static const host::TypeInfo info{"Steps", {}};
    return info;
  }
  const host::TypeInfo& type() const override { return typeInfo(); }
  void onCreate() override { journal.push_back("create " + object()->name()); }
  void onStart() override { journal.push_back("start " + object()->name()); }
};

// A process-wide instance as components claim one: from the creation step, if the instance
// holds no live object. Two kinds, so a scene's claims do not hide each other.
template <int Kind>
class Claimer final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo() {
    static const host::TypeInfo info{Kind == 0 ? "ClaimerA" : "ClaimerB", {}};
    return info;
  }
  const host::TypeInfo& type() const override { return typeInfo(); }
  void onCreate() override {
    if (!instance) instance = host::Ref<Claimer>(*this);
  }
  inline static host::Ref<Claimer> instance;
};
using ClaimerA = Claimer<0>;
using ClaimerB = Claimer<1>;

void level(Engine& e, const char* tag) {
  for (const char* n : {"a", "b"}) e.createObject(std::string(tag) + n).add<Steps>();
  Node& rig = e.createObject(std::string(tag) + "rig");
  rig.add<ClaimerA>();
  rig.add<ClaimerB>();
}

class SceneLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    e.addScene({1, "One", [](Engine& en) { level(en, "one."); }});
    e.addScene({2, "Two", [](Engine& en) { level(en, "two."); }});
  }
  Engine e;
};

TEST_F(SceneLoading, CreatesAllBeforeStartingAny) {
  e.loadNow(1);
  e.runFrame();
  EXPECT_EQ(journal, (std::vector<std::string>{"create one.a", "create one.b", "start one.a",
                                               "start one.b"}));
}

TEST_F(SceneLoading, RequestTakesEffectAfterTheFrame) {
  e.loadNow(1);
  e.runFrame();
  e.scenes().load(2);
  EXPECT_EQ(e.activeBuildIndex(), 1);
  e.runFrame();
  EXPECT_EQ(e.activeBuildIndex(), 2);
  EXPECT_EQ(e.activeSceneName(), "Two");
  EXPECT_EQ(e.findNode("one.a"), nullptr);
  e.scenes().load("One");
  e.runFrame();
  EXPECT_EQ(e.activeSceneName(), "One");
  e.scenes().load("Nowhere");
  e.runFrame();
  EXPECT_EQ(e.activeSceneName(), "One");
  EXPECT_EQ(e.logSink().lines().back(), "ENGINE: no scene named 'Nowhere'");
}

TEST_F(SceneLoading, KeptObjectsSurvive) {
  e.loadNow(1);
  Node& keeper = e.createObject("keeper");
  keeper.keepAcrossLoads();
  const host::Object handle = keeper.handle();
  e.loadNow(2);
  EXPECT_TRUE(handle.alive());
  EXPECT_NE(e.findNode("keeper"), nullptr);
}

TEST_F(SceneLoading, TheNewScenesComponentsBecomeTheInstances) {
  e.loadNow(1);
  const host::Object first = ClaimerA::instance.object();
  EXPECT_EQ(first->name(), "one.rig");
  e.scenes().load(2);
  e.runFrame();
  EXPECT_FALSE(first.alive());
  EXPECT_EQ(ClaimerA::instance.object()->name(), "two.rig");
  EXPECT_EQ(ClaimerB::instance.object()->name(), "two.rig");

  // A second one created while the first lives leaves the instance alone.
  Node& extra = e.createObject("extra");
  extra.add<ClaimerA>();
  EXPECT_EQ(ClaimerA::instance.object()->name(), "two.rig");
}

TEST_F(SceneLoading, InactiveObjectsAreCreatedWhenFirstActivated) {
  e.addScene({3, "Three", [](Engine& en) {
                Node& hidden = en.createObject("hidden");
                hidden.setActive(false);
                hidden.add<Steps>();
              }});
  e.loadNow(3);
  e.runFrame();
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(e.findNode("hidden"), nullptr);  // inactive objects are not found by name
  for (const auto& n : e.nodes()) n->setActive(true);
  e.runFrame();
  EXPECT_EQ(journal, (std::vector<std::string>{"create hidden", "start hidden"}));
}

}  // namespace
}  // namespace quarterturn::engine
