// The win sequence: its order of effects, once per visit, the label lag, the delayed effects.
#include <gtest/gtest.h>

#include "engine/presentation.h"
#include "flow/save_codec.h"
#include "support/flow_fixture.h"
#include "wallet/scoreManager.h"

namespace quarterturn {
namespace {

// Starts in scene 12 with 12 diamonds and an empty journal, so a test sees only what the win
// itself does. A win adds 5 diamonds, hence the 17 in the checks below.
class WinSequence : public testing::FlowFixture {
 protected:
  void SetUp() override {
    prefs().setInt("firstLunch", 1);
    prefs().setInt("diamond", 12);
    launch(12);
    j.journal.clear();
  }
  // Declares the verdict and returns what the next frame did.
  std::vector<std::string> winEffects() {
    // Setting the flag does nothing by itself. The manager's per-frame step notices it, so one
    // frame has to run before the journal is read.
    flow().isWinner = true;
    frames(1);
    return j.journal;
  }
};

TEST_F(WinSequence, EffectsInOrder) {
  EXPECT_EQ(winEffects(), (std::vector<std::string>{
                              "prefs diamond 17",
                              "trigger DiamondAn DiamondWin",
                              "analytics complete Level 12",
                              "log You Win",
                              "trigger Cube1 Win Win",
                              "trigger Cube2 Win Win",
                              "save /data/game.dat",
                              "active Win Panel true",
                          }));
  // The level is raised to 13 before the save is written, so the file holds the level after the
  // won one.
  EXPECT_EQ(flow().level, 13);
  EXPECT_EQ(flow::decodeGameData(e().files().read("/data/game.dat")), 13);
}

// A level opened again from the level select keeps the furthest level saved, so CONTINUE
// still opens it; everything else saves the level after the won one.
TEST_F(WinSequence, AReplayFromTheLevelSelectNeverMovesTheSaveBack) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> save;  // written first, unless empty
    bool replay;
    int isEnd;
    bool restarted;
    std::int32_t saved;
  };
  const std::vector<std::uint8_t> none, unreadable{1, 2, 3};
  // A replay in normal progression saves the larger of 13 and the readable stored level: 20 stays
  // 20, and 12 becomes 13. Elsewhere 13 is written, even over a 20. The normal row follows five
  // replays, so it also shows that their mark does not carry over.
  const Case cases[] = {
      // No save yet: the first case, before any win has written one.
      {"a replay with no save", none, true, 0, false, 13},
      {"a replay below the furthest level", flow::encodeGameData(20), true, 0, false, 20},
      {"a replay of the furthest level", flow::encodeGameData(12), true, 0, false, 13},
      {"a replay over an unreadable save", unreadable, true, 0, false, 13},
      {"a replay in endless mode", flow::encodeGameData(20), true, 1, false, 13},
      {"normal progression", flow::encodeGameData(20), false, 0, false, 13},
      {"a replay restarted", flow::encodeGameData(20), true, 0, true, 20},
  };
  const std::string path = "/data/game.dat";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one file store, so the row without a save works only while it stands first.
    if (!c.save.empty()) e().files().replace(path, c.save);
    prefs().setInt("isEnd", c.isEnd);
    if (c.replay) {
      levelManager::replay(e().scenes(), 12);
      frames(1);
    } else {
      launch(12);
    }
    if (c.restarted) {
      // Restarting must keep the mark of a replay, or the stored 20 would fall back to 13.
      flow().restart();
      frames(1);
    }
    ASSERT_EQ(e().activeBuildIndex(), 12);
    flow().isWinner = true;
    frames(1);
    EXPECT_EQ(flow::decodeGameData(e().files().read(path)), c.saved);
  }
}

TEST_F(WinSequence, ThirdAnimatorWhenTheSceneHasOne) {
  flow()._2CubeAnime =
      host::Ref<host::Animator>(e().createObject("Pair").add<engine::TriggerAnimator>());
  const auto effects = winEffects();
  const auto save = std::find(effects.begin(), effects.end(), "save /data/game.dat");
  ASSERT_NE(save, effects.end());
  // Looks relative to the save, so the effects before it can change without touching this test.
  // The third animator belongs between the save and the panel.
  EXPECT_EQ(*(save + 1), "trigger Pair Win");
  EXPECT_EQ(*(save + 2), "active Win Panel true");
}

TEST_F(WinSequence, RunsOncePerVisitAndAgainAfterAReload) {
  winEffects();
  // The flag stays set for all these frames, and still nothing may be repeated.
  frames(120);
  EXPECT_EQ(journalCount("prefs diamond"), 1);
  EXPECT_EQ(journalCount("analytics complete"), 1);
  EXPECT_EQ(journalCount("save "), 1);
  flow().restart();
  frames(1);
  flow().isWinner = true;
  frames(3);
  // The reload allows a second win: 12 + 5 + 5 = 22.
  EXPECT_EQ(prefs().getInt("diamond"), 22);
  EXPECT_EQ(journalCount("save "), 2);
}

TEST_F(WinSequence, LabelLagsUntilTheDiamondAnimationsEvent) {
  winEffects();
  EXPECT_EQ(prefs().getInt("diamond"), 17);
  EXPECT_EQ(text("DiNumber"), "12");
  // Calls by hand what the animation's event would call. Until then the label shows the old count
  // although the new one is already stored.
  e().findNode("DiamondAn")->handle().getComponent<DiamonAn>()->setUiScore();
  EXPECT_EQ(text("DiNumber"), "17");
}

TEST_F(WinSequence, DelayedEffectsPlayAfterTheirDelaysUnlessTheSceneIsLeft) {
  winEffects();
  j.journal.clear();
  frames(47);  // 0.78 s
  EXPECT_TRUE(j.journal.empty());
  frames(13);  // 1.0 s
  EXPECT_EQ(j.journal, (std::vector<std::string>{"effect L7efla", "effect L7eflaChelal1",
                                                 "effect L7eflaChelal2"}));
  EXPECT_EQ(e().findNode("L7efla")->handle().getComponent<engine::BurstEffect>()->emissionRate(),
            10);

  flow().restart();
  frames(1);
  flow().isWinner = true;
  frames(20);
  // Leaves the scene after 20 frames, about a third of a second, before the effects are due. The
  // 60 frames that follow would be long enough for them to play.
  flow().Next();
  j.journal.clear();
  frames(60);
  EXPECT_EQ(journalCount("effect"), 0);
}

TEST_F(WinSequence, AFailedSaveIsLoggedAndTheRestStillHappensOnce) {
  j.files->failWrites = true;
  // The failed write ends in a log line and does not stop the sequence, so the panel still opens.
  const auto effects = winEffects();
  EXPECT_TRUE(journaled("log saveGame failed: cannot write '/data/game.dat': disk full"));
  EXPECT_EQ(effects.back(), "active Win Panel true");
  frames(5);
  EXPECT_EQ(journalCount("prefs diamond"), 1);
}

TEST_F(WinSequence, AMissingReferenceStopsTheSequenceButNeverRepeatsIt) {
  // The trigger for this object comes before the save, so the sequence breaks off there and no
  // file is written.
  e().destroy(*e().findNode("Cube2 Win"));
  winEffects();
  frames(5);
  // The diamonds were added before the failure. They are not added again, so the win has to count
  // as handled before its effects are complete.
  EXPECT_EQ(journalCount("prefs diamond"), 1);
  EXPECT_EQ(journalCount("log ENGINE: per-frame step of levelManager"), 1);
  EXPECT_FALSE(journaled("save /data/game.dat"));
}

TEST_F(WinSequence, NothingBeforeTheVerdict) {
  frames(30);
  EXPECT_TRUE(j.journal.empty());
}

}  // namespace
}  // namespace quarterturn
