// The level model: what it reads of a level, how the rig's turn events move it, and that it
// agrees with the transforms after every turn of every scenario script and of autoplay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game.h"
#include "check/solution_table.h"
#include "rig/SwipeDetector.h"
#include "rig/cube.h"
#include "rig/eventFunc.h"
#include "sim/autoplay.h"
#include "sim/script_runner.h"
#include "support/level_fixture.h"
#include "support/model_audit.h"

namespace quarterturn {
namespace {

// Compares the rig's level model with the pieces' real transforms. The fixture tests load a small
// level, start turns by swipe or directly on the rig, run frames until the turns end, and then
// read the model's orientations, history and counters. The agreement tests play whole games by
// script or autoplay, most with an audit attached beforehand that gathers a fault wherever model
// and transforms part. This helper joins those faults, one per line, for the failure messages.
std::string allFaults(const testing::ModelAudit& audit) {
  std::string all;
  for (const std::string& f : audit.faults()) all += f + '\n';
  return all;
}

class Model : public testing::LevelFixture {
 protected:
  LevelModel& model() { return SwipeDetector::instance->levelModel(); }
  // A swipe on `piece` and the frames until its turn has ended.
  void turn(std::string_view piece, glm::vec2 offset) {
    swipe(piece, offset);
    // A default turn makes ten steps of 9 degrees from the release frame on and ends in the frame
    // after them, so twelve frames cover it. A turn with smaller steps needs more.
    frames(12);
  }
};

TEST_F(Model, ReadsTheLevelsPiecesAndItsBoundCheckOnce) {
  struct Case {
    std::size_t pieces;
    const char* check;
  };
  for (const Case c :
       {Case{2, "ConditionLevel1"}, Case{3, "ConditionLevelPC"}, Case{4, "ConditionLevel14"}}) {
    content::CodeLevelSpec design{c.check, {}};
    for (std::size_t i = 0; i < c.pieces; ++i)
      design.pieces.push_back({{0, 90, 0}, "", "Untagged"});
    // The piece count doubles as the level index, so each case loads under an index of its own.
    const int index = static_cast<int>(c.pieces);
    load(design, index);
    frames(1);
    const LevelModel& m = model();
    ASSERT_EQ(m.pieces.size(), c.pieces) << c.check;
    EXPECT_EQ(m.checkName, c.check);
    // Without this, the comparison below would also pass if both sides were empty.
    ASSERT_TRUE(m.check);
    EXPECT_EQ(m.check, check::findSolution(c.check));
    EXPECT_EQ(m.pieces.back().name, "Cube" + std::to_string(c.pieces));
    EXPECT_EQ(m.orientation(0), orientationOfEuler({0, 90, 0}));
    EXPECT_EQ(m.quarters, 1);
    // Compares addresses: the global accessor must give the rig's own model, not an equal copy.
    EXPECT_EQ(liveModel(), &m);
  }
}

TEST_F(Model, ATurnCountsAndMovesThePieceWhenItEnds) {
  load(testing::twoPieces());
  frames(1);
  // Copied now, because the orientation reads as empty once the turn starts.
  const Orientation start = *model().orientation(0);
  swipe("Cube1", {150, 0});
  EXPECT_TRUE(model().turning());
  EXPECT_FALSE(model().orientation(0)) << "no orientation while it turns";
  EXPECT_EQ(model().pieces[0].at, start) << "where it stood until the turn ends";
  EXPECT_EQ(model().swipes(), 0) << "a swipe stands once its turn is made";
  // Taken while the piece is turning, so the one change expected later is the end of the turn
  // alone.
  const std::uint64_t changes = model().changes;
  frames(12);
  EXPECT_EQ(model().history, (std::vector<Move>{{0, Swipe::Right}}));
  EXPECT_FALSE(model().turning());
  EXPECT_EQ(model().orientation(0), turned(start, Swipe::Right));
  EXPECT_EQ(model().orientation(1), orientationOfEuler({0, 0, 0}));
  EXPECT_EQ(model().changes, changes + 1);
  EXPECT_EQ(model().pieces[0].turns, 1);
}

TEST_F(Model, AnUndoTakesBackTheLastSwipeAndADemonstrationCountsForNothing) {
  load(testing::twoPieces());
  frames(1);
  turn("Cube1", {150, 0});
  turn("Cube2", {0, 150});
  SwipeDetector& rig = *SwipeDetector::instance;
  // Down reverses the Up swipe just made on Cube2, so that entry leaves the history and Cube1's
  // Right remains.
  ASSERT_TRUE(rig.turnPiece(model().pieces[1].object, Swipe::Down, TurnBy::Undo));
  frames(12);
  EXPECT_EQ(model().history, (std::vector<Move>{{0, Swipe::Right}}));
  EXPECT_EQ(model().orientation(1), orientationOfEuler({0, 0, 0}));
  // An undo of anything but the last swipe takes nothing back.
  ASSERT_TRUE(rig.turnPiece(model().pieces[1].object, Swipe::Left, TurnBy::Undo));
  frames(12);
  // The last swipe standing is Right on Cube1, so Left on Cube2 matches nothing and the count
  // stays. Cube2 has still made that turn.
  EXPECT_EQ(model().swipes(), 1);
  rig.startTurn(rig, rig.Cube2, Swipe::Left, TurnBy::Demonstration, 90, 0.01f, 6, {});
  EXPECT_FALSE(model().turning()) << "a turn with no pivot makes no step";
  // This Right turn cancels the Left one above, which is why Cube2 ends at its starting
  // orientation while the count stays at 1.
  rig.startTurn(rig, rig.Cube2, Swipe::Right, TurnBy::Demonstration, 90, 0.01f, 6,
                rig.Cube2.getComponent<cube>()->Right);
  frames(20);
  EXPECT_EQ(model().swipes(), 1);
  EXPECT_EQ(model().orientation(1), orientationOfEuler({0, 0, 0}));
}

TEST_F(Model, ATurnThatIsNoWholeQuarterTurnLeavesThePieceOffTheGrid) {
  load(testing::twoPieces());
  frames(1);
  SwipeDetector::instance->steps = 7;  // 13 steps, 91 degrees
  turn("Cube1", {150, 0});
  // Thirteen steps outlast the frames that the helper runs, so the turn needs these to end.
  frames(5);
  EXPECT_FALSE(model().turning());
  EXPECT_FALSE(model().pieces[0].at);
  EXPECT_FALSE(orientationOfEuler(euler("Cube1")));
}

TEST_F(Model, ATurnEndedEarlyIsReadWhereItStopped) {
  load(testing::twoPieces());
  frames(1);
  SwipeDetector& rig = *SwipeDetector::instance;
  // A separate node owns the routine, so the turn can be cut off while the rig itself stays
  // active.
  engine::Node& owner = e.createObject("Owner");
  rig.startTurn(owner.add<eventFunc>(), rig.Cube1, Swipe::Up, TurnBy::Demonstration, 90, 0.01f, 6,
                rig.Cube1.getComponent<cube>()->Up);
  // At 6 degrees a step the quarter turn needs fifteen steps, so three frames leave the piece
  // partway, on no grid orientation.
  frames(3);
  owner.setActive(false);  // its routines end with it
  frames(2);
  EXPECT_FALSE(model().turning());
  EXPECT_FALSE(model().pieces[0].at);
  EXPECT_FALSE(orientationOfEuler(euler("Cube1")));
}

TEST_F(Model, TheAuditNamesThePieceAndTheTurnWhereTheModelAndTheTransformsPart) {
  load(testing::twoPieces());
  frames(1);
  // Attached before the first turn starts, so that it counts both.
  testing::ModelAudit audit(e);
  SwipeDetector& rig = *SwipeDetector::instance;
  const cube& pivots = *rig.Cube2.getComponent<cube>();
  // Two turns of one piece at once about different axes: their steps interleave, and the
  // piece ends where neither turn, nor both one after the other, would have left it.
  rig.startTurn(rig, rig.Cube2, Swipe::Right, TurnBy::Demonstration, 90, 0.001f, 9, pivots.Right);
  // The first turn needs ten steps, so it is still running when the second one starts.
  frames(3);
  rig.startTurn(rig, rig.Cube2, Swipe::Up, TurnBy::Demonstration, 90, 0.001f, 9, pivots.Up);
  frames(20);
  EXPECT_EQ(audit.turns(), 2);
  ASSERT_FALSE(audit.faults().empty());
  EXPECT_NE(audit.faults().back().find("after turn 2 of Cube2: Cube2 reads"), std::string::npos)
      << allFaults(audit);
}

// The options a scenario's first lines give the runner, as run_scenario.sh reads them.
app::GameOptions optionsOf(const std::filesystem::path& script) {
  app::GameOptions options;
  std::ifstream in(script);
  // Stops at the first line that does not begin with '#', a blank one included, so an args line
  // further down has no effect.
  for (std::string line; std::getline(in, line) && line.starts_with('#');) {
    if (!line.starts_with("# args:")) continue;
    // Skips the seven characters of "# args:". From "# args: --seed 7 --social fail" the loop
    // reads the seed 7 and sets socialFails.
    std::istringstream args(line.substr(7));
    for (std::string arg; args >> arg;) {
      if (arg == "--seed") args >> options.seed;
      if (arg == "--social") {
        // Takes the option's value into the same variable, so the loop does not read it again as
        // an option.
        args >> arg;
        options.socialFails = arg == "fail";
      }
    }
  }
  return options;
}

TEST(ModelAgreement, AfterEveryTurnOfEveryScenario) {
  const std::filesystem::path tests = std::filesystem::path(QT_SOURCE_DIR) / "tests";
  int scripts = 0, turns = 0;
  std::vector<std::filesystem::directory_entry> entries;
  for (const char* folder : {"scenarios", "golden"})  // the golden images' scripts play too
    for (const auto& entry : std::filesystem::directory_iterator(tests / folder))
      entries.push_back(entry);
  for (const auto& entry : entries) {
    if (entry.path().extension() != ".qts") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ostringstream out;
    app::Game game(optionsOf(entry.path()), out);
    // The audit and the runner both use the game's engine, so they are declared after the game and
    // destroyed before it. The audit also has to be in place before the script turns anything.
    testing::ModelAudit audit(game.engine());
    sim::ScriptRunner runner(game.engine(), game.printer(), game.hideShow());
    std::ifstream script(entry.path());
    try {
      runner.run(script, entry.path().filename().string());
    } catch (const sim::ScriptError&) {  // the error scenarios end so on purpose
    }
    // Checked after a script error too, so the turns made up to the error still count.
    EXPECT_TRUE(audit.faults().empty()) << allFaults(audit);
    ++scripts;
    turns += audit.turns();
  }
  // These two floors keep the test from passing when the folders hold hardly any scripts or the
  // scripts turn nothing.
  EXPECT_GT(scripts, 5);
  EXPECT_GT(turns, 10) << "the scenarios turn pieces";
}

TEST(ModelAgreement, APiecePlacedByTheRunnersEulerCommandIsReadAgain) {
  std::ostringstream out;
  app::Game game(app::GameOptions{}, out);
  sim::ScriptRunner runner(game.engine(), game.printer(), game.hideShow());
  for (const char* line : {"load 2", "frames 60", "euler Cube1 0 90 180"}) runner.runLine(line);
  EXPECT_EQ(liveModel()->orientation(0), orientationOfEuler({0, 90, 180}));
  runner.runLine("euler Cube1 0 45 0");
  // 45 is no multiple of 90, so the model must drop the orientation it read before instead of
  // keeping it.
  EXPECT_FALSE(liveModel()->orientation(0));
}

TEST(ModelAgreement, AfterEveryTurnOfAutoplayIntoTheEndlessMode) {
  std::ostringstream out;
  app::Game game(app::GameOptions{}, out);
  testing::ModelAudit audit(game.engine());
  ASSERT_TRUE(sim::autoplay(game.engine(), 45, out)) << out.str();
  EXPECT_TRUE(audit.faults().empty()) << allFaults(audit);
  // An empty fault list proves little without turns, so autoplay must have made plenty.
  EXPECT_GT(audit.turns(), 100);
}

}  // namespace
}  // namespace quarterturn
