// Level order, endless mode and the first-launch defaults, as scenarios on a fresh store.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>

#include "rig/SwipeDetector.h"
#include "support/flow_fixture.h"

namespace quarterturn {
namespace {

// One row of the table below. The row's preset goes into an empty store, a scene is launched, one
// action runs, and after the next frame the scene, the store, the log and the label are compared.
// Rows share nothing, so each can be read and changed alone.
struct Scenario {
  const char* what;
  std::map<std::string, int> stored;  // preset before the launch
  int launchAt;
  // Pointers to member functions such as &levelManager::Next fit here, because std::function calls
  // them on the manager passed in.
  std::function<void(levelManager&)> act;            // empty: just launch
  // With nullopt the launch scene must still be active; any other value is compared exactly.
  std::optional<int> nextScene;                      // -1: a random level from 2 to 38
  std::map<std::string, std::optional<int>> expect;  // nullopt: never written
  std::vector<std::string> log;
  std::string label;  // "Level Number" of the scene reached, if any
};

class Progression : public testing::FlowFixture {};

TEST_F(Progression, Scenarios) {
  // Both presets store firstLunch as 1, so the launch leaves the other stored values alone instead
  // of writing the defaults over them.
  const std::map<std::string, int> normal{{"firstLunch", 1}, {"indexLevel", 1}, {"isEnd", 0}};
  const std::map<std::string, int> endless{{"firstLunch", 1}, {"indexLevel", 12}, {"isEnd", 1}};
  // The map is taken by value, so the preset itself stays unchanged for later rows.
  auto with = [](std::map<std::string, int> m, const char* k, int v) {
    m[k] = v;
    return m;
  };
  // The line logged by Next and Play equals isEnd at that moment. In endless mode both raise
  // indexLevel by one, 12 to 13, but only Next resets currentLevel to 0; Play leaves the 5 in
  // place. Scene 40 turns isEnd on when firstLunch is already stored, while on an empty store the
  // defaults win and it stays 0.
  const Scenario scenarios[] = {
      {"first launch",
       {},
       3,
       {},
       std::nullopt,
       {{"firstLunch", 1}, {"indexLevel", 1}, {"isEnd", 0}, {"currentLevel", std::nullopt}},
       {},
       ""},
      {"first launch at 40 ends in normal progression",
       {},
       40,
       {},
       std::nullopt,
       {{"firstLunch", 1}, {"indexLevel", 1}, {"isEnd", 0}},
       {},
       ""},
      {"Next at 7", normal, 7, &levelManager::Next, 8, {{"currentLevel", 8}}, {"0"}, "LEVEL 8"},
      {"Next at 39",
       normal,
       39,
       &levelManager::Next,
       40,
       {{"currentLevel", 40}, {"isEnd", 0}},
       {"0"},
       "LEVEL 40"},
      {"Next at 40 enters endless mode",
       normal,
       40,
       &levelManager::Next,
       -1,
       {{"isEnd", 1}, {"indexLevel", 41}, {"currentLevel", 0}},
       {"1"},
       "LEVEL 41"},
      {"Next in endless mode at 17",
       with(endless, "currentLevel", 5),
       17,
       &levelManager::Next,
       -1,
       {{"indexLevel", 13}, {"currentLevel", 0}},
       {"1"},
       "LEVEL 13"},
      {"Play resumes at currentLevel",
       with(normal, "currentLevel", 8),
       0,
       &levelManager::Play,
       8,
       {{"currentLevel", 8}},
       {"0"},
       "LEVEL 8"},
      {"Play without currentLevel goes to the next index",
       normal,
       0,
       &levelManager::Play,
       1,
       {{"currentLevel", std::nullopt}},
       {"0"},
       "LEVEL 1"},
      {"Play in endless mode",
       with(endless, "currentLevel", 5),
       0,
       &levelManager::Play,
       -1,
       {{"indexLevel", 13}, {"currentLevel", 5}},
       {"1"},
       "LEVEL 13"},
      {"restart stores nothing",
       endless,
       9,
       &levelManager::restart,
       9,
       {{"indexLevel", 12}},
       {},
       "LEVEL 12"},
  };
  for (const auto& s : scenarios) {
    testing::JournaledEngine fresh;
    content::addCodeSceneList(*fresh.e);
    engine::Engine& en = *fresh.e;
    // Presets must be stored before the load, since the launch reads them and may write defaults.
    for (const auto& [k, v] : s.stored) en.prefs().setInt(k, v);
    en.loadNow(s.launchAt);
    en.runFrame();
    // Lines from the launch are dropped here, so the later comparison covers the action and the
    // load it causes.
    en.logSink().clear();
    const int before = en.activeBuildIndex();
    if (s.act) s.act(*levelManager::instance);
    EXPECT_EQ(en.activeBuildIndex(), before) << s.what << ": loads wait for the frame's end";
    en.runFrame();
    if (!s.nextScene) {
      EXPECT_EQ(en.activeBuildIndex(), s.launchAt) << s.what;
    } else if (*s.nextScene == -1) {
      EXPECT_GE(en.activeBuildIndex(), 2) << s.what;
      EXPECT_LE(en.activeBuildIndex(), 38) << s.what;
    } else {
      EXPECT_EQ(en.activeBuildIndex(), *s.nextScene) << s.what;
    }
    for (const auto& [k, v] : s.expect) {
      if (v) {
        EXPECT_EQ(en.prefs().getInt(k), *v) << s.what << ": " << k;
      } else {
        // Asks for the key's presence, because a value alone would not show whether it had been
        // written.
        EXPECT_FALSE(en.prefs().hasKey(k)) << s.what << ": " << k;
      }
    }
    EXPECT_EQ(en.logSink().lines(), s.log) << s.what;
    if (!s.label.empty()) {
      auto* label = en.findNode("Level Number")->handle().getComponent<host::TextLabel>();
      EXPECT_EQ(label->text(), s.label) << s.what;
    }
  }
}

TEST_F(Progression, EndlessDrawsCoverTwoToThirtyEightOnly) {
  prefs().setInt("firstLunch", 1);
  prefs().setInt("isEnd", 1);
  launch(17);
  std::set<int> seen;
  // With 37 possible scenes and even, independent draws, a given scene is missed by all 400 with a
  // chance of about 1 in 57,000.
  for (int i = 0; i < 400; ++i) {
    flow().Next();
    frames(1);
    seen.insert(e().activeBuildIndex());
  }
  EXPECT_EQ(*seen.begin(), 2);
  EXPECT_EQ(*seen.rbegin(), 38);
  // Between the bounds 2 and 38 lie 38 - 2 + 1 = 37 numbers, so this size means that none was
  // skipped.
  EXPECT_EQ(seen.size(), 37u);
  // indexLevel was not preset, so it counts from 0 and gains one for each Next.
  EXPECT_EQ(prefs().getInt("indexLevel"), 400);
}

TEST_F(Progression, CounterShowsFortyOnlyWhenLevelFortyIsReloaded) {
  prefs().setInt("firstLunch", 1);
  launch(40);  // arrived in normal progression: the label is the scene's own
  EXPECT_EQ(text("Level Number"), "LEVEL 40");
  // Arriving at 40 already switches endless mode on, before Next is called. That is why the reload
  // takes its label from the counter.
  EXPECT_EQ(prefs().getInt("isEnd"), 1);
  flow().restart();
  frames(1);
  EXPECT_EQ(text("Level Number"), "LEVEL 40");  // now from the counter
  EXPECT_EQ(prefs().getInt("indexLevel"), 40);
}

TEST_F(Progression, LevelUpdateSetsLevelOnlyAndNothingLoses) {
  launch(5);
  flow().LevelUpdate(17);
  EXPECT_EQ(flow().level, 17);
  EXPECT_FALSE(flow().isLose());
  // LevelUpdate changes the field only; writing the file is left to saveGame.
  EXPECT_FALSE(journaled("save /data/game.dat"));
}

TEST_F(Progression, FirstFrameSwitchesRecognitionOff) {
  // The scene holds just these two components, so the switching cannot depend on labels, cubes or
  // panels.
  e().addScene({50, "Bare", [](engine::Engine& en) {
                  engine::Node& rig = en.createObject("Rig");
                  rig.add<SwipeDetector>();
                  rig.add<levelManager>();
                }});
  launch(50);
  EXPECT_FALSE(SwipeDetector::instance->enabled());
  flow().enableControll();
  EXPECT_TRUE(SwipeDetector::instance->enabled());
}

}  // namespace
}  // namespace quarterturn
