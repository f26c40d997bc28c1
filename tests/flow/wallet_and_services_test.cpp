// The diamond wallet, the analytics progression names and the social SDK start-up.
#include <gtest/gtest.h>

#include "rig/SwipeDetector.h"
#include "services/fbInit.h"
#include "services/gaManager.h"
#include "support/flow_fixture.h"
#include "wallet/scoreManager.h"

namespace quarterturn {
namespace {

class Wallet : public testing::FlowFixture {};

TEST_F(Wallet, FirstLaunchShowsZero) {
  launch(3);
  EXPECT_EQ(scoreManager::Instance->Diamond, 0);
  EXPECT_EQ(text("DiNumber"), "0");
}

TEST_F(Wallet, SpendsOnlyWhatItHasAndLeavesTheLabel) {
  prefs().setInt("diamond", 17);
  launch(3);
  scoreManager& w = *scoreManager::Instance;
  // Asking for 20 with 17 in the wallet must change nothing, neither the count nor the store.
  w.subDiamond(20);
  EXPECT_EQ(w.Diamond, 17);
  EXPECT_EQ(journalCount("prefs diamond"), 1);  // only the preset
  // The exact balance may be spent, down to 0. The store follows at once, while the label keeps
  // the 17 it was given at launch.
  w.subDiamond(17);
  EXPECT_EQ(prefs().getInt("diamond"), 0);
  EXPECT_EQ(text("DiNumber"), "17");
  // Another scene's wallet shows the stored count from its creation on.
  e().loadNow(4);
  EXPECT_EQ(text("DiNumber"), "0");
}

class Analytics : public testing::FlowFixture {};

TEST_F(Analytics, StartAndCompleteNames) {
  struct Case {
    int isEnd, indexLevel, buildIndex;
    const char* start;
    const char* complete;
  };
  // The start name uses the build index, without a space. The complete name uses indexLevel only
  // when isEnd is 1, so build index 7 with counter 12 reports "Level 12"; with isEnd 0 or 2 it
  // uses the build index.
  const Case cases[] = {{0, 1, 3, "analytics start Level3", "analytics complete Level 3"},
                        {1, 12, 7, "analytics start Level7", "analytics complete Level 12"},
                        {2, 12, 7, "analytics start Level7", "analytics complete Level 7"},
                        {0, 1, 0, "analytics start Level0", "analytics complete Level 0"}};
  for (const auto& c : cases) {
    testing::JournaledEngine fresh;
    content::addCodeSceneList(*fresh.e);
    fresh.e->prefs().setInt("firstLunch", 1);
    fresh.e->prefs().setInt("isEnd", c.isEnd);
    fresh.e->prefs().setInt("indexLevel", c.indexLevel);
    fresh.e->loadNow(c.buildIndex);
    fresh.e->runFrame();
    gaManager::instance->gaEndLevel();
    auto sent = fresh.journal;
    // Other services write to the same journal, so just the analytics lines are kept. The exact
    // comparison then also proves their order and that none is repeated.
    std::erase_if(sent, [](const std::string& s) { return !s.starts_with("analytics "); });
    EXPECT_EQ(sent, (std::vector<std::string>{"analytics init", c.start, c.complete}));
  }
}

TEST_F(Analytics, EveryGaManagerStartsAndLivesOnButTheFirstKeepsTheInstance) {
  launch(3);
  // Remembers the object itself, so that the checks after the scene change can tell the first
  // manager from the second.
  const host::Object first = gaManager::instance.object();
  flow().Next();
  frames(2);
  EXPECT_EQ(journalCount("analytics start"), 2);
  EXPECT_TRUE(first.alive());
  EXPECT_EQ(gaManager::instance.object(), first);
}

class Social : public testing::FlowFixture {};

TEST_F(Social, StartUpPaths) {
  launch(0);
  EXPECT_TRUE(journaled("social initialize"));
  EXPECT_FALSE(journaled("social activate"));
  // Plays the SDK's answer. Activation has to wait for it, which is why none was journaled before.
  j.social->finish(true);
  EXPECT_EQ(journalCount("social activate"), 1);

  // A second fbInit, with the SDK up by now, only activates again; both live on.
  e().loadNow(0);
  EXPECT_EQ(journalCount("social initialize"), 1);
  EXPECT_EQ(journalCount("social activate"), 2);
}

TEST_F(Social, FailedInitialisationLogsOneLine) {
  launch(0);
  e().logSink().clear();
  j.social->finish(false);
  EXPECT_EQ(e().logSink().lines(),
            (std::vector<std::string>{"Failed to Initialize the Facebook SDK"}));
  EXPECT_EQ(journalCount("social activate"), 0);
  // A failed start must not leave the game paused.
  EXPECT_EQ(e().clock().timeScale(), 1.0f);
}

TEST_F(Social, HidingTheGamePausesATurnAndShowingResumesIt) {
  launch(0);
  j.social->finish(true);
  prefs().setInt("firstLunch", 1);
  e().loadNow(1);
  frames(2);
  engine::Node& piece = *e().findNode("Cube1");
  // Starts the turn directly on the scheduler, without any swipe input.
  e().scheduler().start(*SwipeDetector::instance,
                        SwipeDetector::Rotate(piece.handle(), 90, 0.001f, 9,
                                              e().findNode("Cube1Right")->handle(), {0, -1, 0}));
  // Lets the turn get under way, so that the pause catches it in the middle.
  frames(2);
  j.social->onHideShow(false);
  EXPECT_EQ(e().clock().timeScale(), 0.0f);
  const glm::vec3 held = piece.localEulerAngles();
  frames(20);
  // Exact equality is meant: at time scale 0 the piece must not move at all in 20 frames.
  EXPECT_EQ(piece.localEulerAngles(), held);
  j.social->onHideShow(true);
  j.social->onHideShow(true);  // already shown: nothing changes
  EXPECT_EQ(e().clock().timeScale(), 1.0f);
  frames(20);
  // A quarter turn about the downward axis is -90 degrees about y, which reads as 270. Reaching it
  // shows that the paused turn was resumed and not dropped.
  EXPECT_NEAR(piece.localEulerAngles().y, 270, 1e-3);
}

}  // namespace
}  // namespace quarterturn
