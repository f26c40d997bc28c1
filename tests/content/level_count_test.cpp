// The number of levels is the game's: the shipped scene list ends at its last level, and every
// level binds a check of its own.
#include <gtest/gtest.h>

#include "check/solution_table.h"
#include "content/game_scenes.h"
#include "engine/engine.h"

namespace quarterturn::content {
namespace {

// The day's puzzle comes after the last level, where no count of levels reaches it.
TEST(LevelCount, TheShippedSceneListHoldsTheMenuEveryLevelAndTheDaysPuzzle) {
  GameContent content;
  engine::Engine e;
  addGameScenes(e, content);
  ASSERT_EQ(e.sceneList().size(), static_cast<std::size_t>(kLastLevel) + 2);
  for (int index = 0; index <= kLastLevel + 1; ++index)
    EXPECT_EQ(e.sceneList()[static_cast<std::size_t>(index)].buildIndex, index);
  EXPECT_EQ(e.sceneList().back().name, "Daily");
}

TEST(LevelCount, EveryLevelHasACheck) {
  EXPECT_EQ(check::solutionTable().size(), static_cast<std::size_t>(kLastLevel));
}

}  // namespace
}  // namespace quarterturn::content
