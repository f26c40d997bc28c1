// The day's puzzle in play on the shipped scenes: laid out from the date, judged by its own
// check against the goal alone, won with only the day's record and the diamonds written,
// and out of reach of every way the levels lead on.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "assist/level_select.h"
#include "assist_fixture.h"
#include "daily/daily_check.h"
#include "daily/daily_entry.h"
#include "daily/daily_level.h"
#include "daily/daily_puzzle.h"
#include "engine/memory_services.h"
#include "flow/levelManager.h"
#include "flow/progression.h"
#include "flow/save_codec.h"

namespace quarterturn::testing {
namespace {

class DailyPlay : public AssistGame {
 protected:
  int dailyIndex() const {
    for (const auto& entry : e.sceneList())
      if (entry.name == daily::kDailyScene) return entry.buildIndex;
    return -1;
  }
  void openDay(const std::string& date) {
    e.gameClock().fixToday(date);
    open(dailyIndex());
  }
  // The day's plan, swiped at the pieces; true when the win panel shows.
  bool playToWin() {
    const auto rules = tools::liveRules();
    if (!rules) return false;
    const auto solution = tools::solveLevel(*rules);
    if (!solution.plan) return false;
    for (const auto& m : *solution.plan) swipe(m.piece, m.swipe);
    const levelManager* flow = levelManager::instance.get();
    return until([&] { return flow && flow->winPanel && flow->winPanel->activeSelf(); });
  }
  std::map<std::string, std::int32_t> prefs() {
    std::map<std::string, std::int32_t> out;
    for (const auto& key : e.prefs().keys()) out[key] = e.prefs().getInt(key);
    return out;
  }
  const std::map<std::string, std::vector<std::uint8_t>>& files() {
    return dynamic_cast<engine::MemoryFiles&>(e.files()).all();
  }
  std::size_t analyticsSent() {
    return dynamic_cast<engine::RecordingAnalytics&>(e.analytics()).sent.size();
  }
};

TEST_F(DailyPlay, LaysTheDayOutAsTheDateMakesIt) {
  // A Monday, a Thursday and a Sunday: two, three and four pieces.
  for (const char* day : {"2027-01-04", "2027-01-07", "2027-01-10"}) {
    SCOPED_TRACE(day);
    openDay(day);
    // The runner's print daily makes a day without the scene, from the library's size; the
    // scene must hold as many looks.
    const auto* puzzle = e.scenes().findComponent<daily::dailyPuzzle>();
    ASSERT_TRUE(puzzle && puzzle->looks);
    EXPECT_EQ(puzzle->looks->childObjects().size(), std::size_t{daily::kGenericDesigns});
    const daily::DailyLevel made = daily::makeDailyLevel(*daily::parseDate(day));
    const LevelModel& model = *liveModel();
    ASSERT_EQ(model.pieces.size(), made.pieces.size());
    EXPECT_EQ(model.checkName, "dailyCheck");
    for (std::size_t i = 0; i < made.pieces.size(); ++i) {
      EXPECT_EQ(model.orientation(i), made.pieces[i].start);
      // Drawn: the place was dressed with the design's look.
      EXPECT_TRUE(content.extras.shapeOf(model.pieces[i].object->childObjects().at(0)));
    }
    const auto rules = tools::liveRules();
    ASSERT_TRUE(rules);
    EXPECT_EQ(tools::LevelSearch(*rules).par(tools::LevelSearch(*rules).start()), made.par());
    EXPECT_EQ(textOf("Swipe Count"), "SWIPES 0   PAR " + std::to_string(made.par()));
  }
}

TEST_F(DailyPlay, ItsCheckAcceptsTheGoalAndNothingElse) {
  openDay("2027-01-05");
  const LevelModel& model = *liveModel();
  const auto* check = e.scenes().findComponent<daily::dailyCheck>();
  ASSERT_TRUE(check);
  ASSERT_EQ(model.accepted.size(), 1u);
  const std::vector<tools::Orientation> goal = model.accepted.front();
  const tools::LevelSearch search(*tools::liveRules());
  std::size_t accepted = 0;
  std::vector<tools::Orientation> a(2);
  for (std::size_t x = 0; x < tools::kOrientations; ++x)
    for (std::size_t y = 0; y < tools::kOrientations; ++y) {
      a = {static_cast<tools::Orientation>(x), static_cast<tools::Orientation>(y)};
      const bool yes = check->accepts(a);
      EXPECT_EQ(yes, a == goal);
      EXPECT_EQ(search.solved(a), yes);
      accepted += yes ? 1 : 0;
    }
  EXPECT_EQ(accepted, 1u);
  // Too few or too many pieces are no arrangement of the day.
  EXPECT_FALSE(check->accepts(std::span(goal.data(), 1)));
}

TEST_F(DailyPlay, TheWinWritesTheDaysRecordAndTheDiamondsAndNothingElse) {
  openDay("2027-01-05");
  const auto prefsBefore = prefs();
  const auto filesBefore = files();
  const std::size_t sentBefore = analyticsSent();
  ASSERT_TRUE(playToWin());
  frames(60);
  const auto prefsAfter = prefs();
  std::vector<std::string> changed;
  for (const auto& [key, value] : prefsAfter)
    if (!prefsBefore.contains(key) || prefsBefore.at(key) != value) changed.push_back(key);
  for (const auto& [key, value] : prefsBefore)
    if (!prefsAfter.contains(key)) changed.push_back(key + " (gone)");
  EXPECT_EQ(changed,
            (std::vector<std::string>{"diamond", "qt.daily.best", "qt.daily.last", "qt.daily.par",
                                      "qt.daily.stars", "qt.daily.streak", "qt.daily.swipes"}));
  EXPECT_EQ(
      prefsAfter.at("diamond") - (prefsBefore.contains("diamond") ? prefsBefore.at("diamond") : 0),
      10);
  EXPECT_EQ(files(), filesBefore);  // no save file, nothing else
  EXPECT_EQ(analyticsSent(), sentBefore);
  EXPECT_EQ(textOf("Win Summary"), "SWIPES 5   PAR 5   STREAK 1");

  // The day solved again counts once: nothing at all is written.
  openDay("2027-01-05");
  ASSERT_TRUE(playToWin());
  frames(60);
  EXPECT_EQ(prefs(), prefsAfter);
  EXPECT_EQ(files(), filesBefore);
}

TEST_F(DailyPlay, ShareSaysWhatBecameOfTheResult) {
  engine::RecordingShare& share = *shares;
  for (const auto& [answer, words] : {std::pair{host::ShareResult::Copied, "COPIED"},
                                      std::pair{host::ShareResult::Shared, "SHARED"},
                                      std::pair{host::ShareResult::Failed, "NOT SHARED"},
                                      std::pair{host::ShareResult::Cancelled, "SHARE"}}) {
    SCOPED_TRACE(words);
    openDay("2027-01-04");
    ASSERT_TRUE(playToWin());
    share.answer = answer;
    press("Share");
    frames(3);
    EXPECT_EQ(share.texts.back(), "Quarter Turn 2027-01-04 — 3 stars, 4 swipes, par 4");
    EXPECT_EQ(textOf("Share Label"), words);
  }
}

// Every way the game leads from one scene to the next, none of which may open the day's
// puzzle: only DAILY does.
TEST_F(DailyPlay, NothingButDailyLeadsToIt) {
  const int daily = dailyIndex();
  ASSERT_EQ(daily, kLastLevel + 1);
  const auto lands = [&](const std::function<void()>& go) {
    go();
    frames(3);
    return e.activeBuildIndex();
  };
  struct Way {
    const char* name;
    std::function<void()> go;
  };
  const std::vector<Way> ways{
      {"NEXT on the last level",
       [&] {
         open(kLastLevel);
         levelManager::instance->Next();
       }},
      {"PLAY with a resume point past the last level",
       [&] {
         e.prefs().setInt("isEnd", 0);
         e.prefs().setInt("currentLevel", daily);
         ASSERT_TRUE(e.loadNow(0));
         frames(1);
         levelManager::instance->Play();
       }},
      {"CONTINUE from a save past the last level",
       [&] {
         e.prefs().setInt("isEnd", 0);
         e.files().replace(e.files().dataPath() + "game.dat", flow::encodeGameData(daily));
         ASSERT_TRUE(e.loadNow(0));
         frames(1);
         levelManager::instance->Continue();
       }},
      {"the level select's tile past the last", [&] {
         ASSERT_TRUE(e.loadNow(0));
         frames(1);
         e.prefs().setInt("qt.reached", daily);
         assist::levelSelect* select = e.scenes().findComponent<assist::levelSelect>();
         ASSERT_TRUE(select);
         select->Play(daily);
       }}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    EXPECT_NE(lands(way.go), daily);
  }
  // The endless mode's draws, many of them.
  open(kLastLevel);
  for (int i = 0; i < 300; ++i) {
    levelManager::instance->Next();
    frames(1);
    ASSERT_NE(e.activeBuildIndex(), daily) << "draw " << i;
  }
  // DAILY does.
  ASSERT_TRUE(e.loadNow(0));
  frames(1);
  press("Daily");
  frames(3);
  EXPECT_EQ(e.activeBuildIndex(), daily);
}

}  // namespace
}  // namespace quarterturn::testing
