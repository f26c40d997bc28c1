// The check in a scene: what it reads, the verdict flags it writes, and its two log lines.
#include "check/Checker.h"

#include <gtest/gtest.h>

#include "flow/levelManager.h"
#include "rig/SwipeDetector.h"
#include "support/level_fixture.h"

namespace quarterturn {
namespace {

class Checking : public testing::LevelFixture {
 protected:
  void level(std::vector<glm::vec3> eulers, std::string check = "ConditionLevel1") {
    content::CodeLevelSpec design{std::move(check), {}};
    for (const auto& a : eulers) design.pieces.push_back({a, "", "Untagged"});
    load(design);
    frames(1);
    e.logSink().clear();
  }
  Checker& checker() { return *e.scenes().findComponent<Checker>(); }
  bool winner() { return levelManager::instance->isWinner; }
  bool movesOn() { return SwipeDetector::instance->isControllActive; }
};

TEST_F(Checking, MatchSetsBothFlagsThenLogs) {
  level({{0, 180, 180}, {0, 0, 180}});  // (180, 0) with both Z at 180
  // The flags are already written when the first line reaches the log.
  e.logSink().setListener([&](std::string_view) {
    EXPECT_TRUE(winner());
    EXPECT_FALSE(movesOn());
  });
  checker().ConditionLevel1();
  EXPECT_EQ(log(), (std::vector<std::string>{"Cube1Z 180         Cube2Z 180",
                                             "Cube1Y 180         Cube2Y 0"}));
}

TEST_F(Checking, MissWritesNothingAndKeepsAnEarlierVerdict) {
  level({{0, 180, 180}, {0, 0, 0}});
  checker().ConditionLevel1();
  EXPECT_FALSE(winner());
  EXPECT_TRUE(movesOn());
  EXPECT_EQ(log()[0], "Cube1Z 180         Cube2Z 0");

  node("Cube2").setLocalEulerAngles({0, 0, 180});
  checker().ConditionLevel1();
  node("Cube2").setLocalEulerAngles({0, 90, 180});
  checker().ConditionLevel1();
  EXPECT_TRUE(winner());
  EXPECT_FALSE(movesOn());
  EXPECT_EQ(log().size(), 6u);
}

TEST_F(Checking, ReadsOnlyZOfTheFirstTwoAndYOfThePiecesUsed) {
  // Four pieces, a two-piece check: Cube3 and Cube4 are not read at all, even when gone.
  level({{0, 180, 180}, {0, 0, 180}, {0, 90, 90}, {45, 45, 45}}, "ConditionLevel1");
  e.destroy(node("Cube3"));
  checker().ConditionLevel1();
  EXPECT_TRUE(winner());
  EXPECT_EQ(log()[1], "Cube1Y 180         Cube2Y 0");

  // A three-piece check: X never matters, nor Z of Cube3.
  level({{0, 0, 180}, {0, 0, 180}, {0, 180, 33}}, "ConditionLevelPC");
  node("Cube1").setLocalEulerAngles({30, 0, 180});
  checker().ConditionLevelPC();
  EXPECT_TRUE(winner());
  EXPECT_EQ(log()[1], "Cube1Y 0         Cube2Y 0           Cube3_Y 180");
}

TEST_F(Checking, MissingPiecesNeverDeclareAWin) {
  level({{0, 180, 180}, {0, 0, 180}, {0, 0, 0}}, "ConditionLevelCupBoard");
  e.destroy(node("Cube3"));
  EXPECT_THROW(checker().ConditionLevelCupBoard(), host::MissingObject);
  // Through the scene's event the failure stops at the event's boundary with one line.
  checker().funcToExec.invoke();
  EXPECT_FALSE(winner());
  ASSERT_EQ(log().size(), 1u);
  EXPECT_TRUE(log()[0].starts_with("ENGINE: event Checker.ConditionLevelCupBoard failed"));
}

TEST_F(Checking, EveryNamedCheckIsAnOperationInDeclarationOrder) {
  const auto& ops = Checker::typeInfo().operations;
  ASSERT_EQ(ops.size(), 40u);
  EXPECT_EQ(ops.front().name, "ConditionLevel1");
  EXPECT_EQ(ops[14].name, "ConditionLevelPC");
  EXPECT_EQ(ops.back().name, "ConditionLevel24");
}

}  // namespace
}  // namespace quarterturn
