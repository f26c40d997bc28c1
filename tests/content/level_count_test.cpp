// The number of levels is the game's: the shipped scene list ends at its last level, and every
// level binds a check of its own.
#include <gtest/gtest.h>

#include "check/solution_table.h"
#include "content/game_scenes.h"
#include "engine/engine.h"

namespace quarterturn::content {
namespace {

TEST(LevelCount, TheShippedSceneListHoldsTheMenuAndEveryLevel) {
  GameContent content;
  engine::Engine e;
  addGameScenes(e, content);
  ASSERT_EQ(e.sceneList().size(), static_cast<std::size_t>(kLastLevel) + 1);
  for (int index = 0; index <= kLastLevel; ++index)
    EXPECT_EQ(e.sceneList()[static_cast<std::size_t>(index)].buildIndex, index);
}

TEST(LevelCount, EveryLevelHasACheck) {
  EXPECT_EQ(check::solutionTable().size(), static_cast<std::size_t>(kLastLevel));
}

}  // namespace
}  // namespace quarterturn::content
