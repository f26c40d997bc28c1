// Which scene list the game reads: the one QUARTERTURN_SCENES names, else the one installed
// beside the executable, else the source tree's, for a build run where it was built.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/game_scenes.h"
#include "support/scratch_files.h"

namespace quarterturn::content {
namespace {

namespace fs = std::filesystem;

class SceneListChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    prefix = quarterturn::testing::makeScratchDirectory("qt-scene-choice");
    fs::create_directories(prefix / "bin");
  }
  void TearDown() override { fs::remove_all(prefix); }
  fs::path install() {
    const fs::path list = prefix / "share" / "quarterturn" / "scenes" / "scenes.json";
    fs::create_directories(list.parent_path());
    std::ofstream(list) << "[]\n";
    return list;
  }
  fs::path prefix;
  const fs::path sourceTree = chooseSceneList(nullptr, {});
};

TEST_F(SceneListChoice, WithNothingInstalledTheSourceTreesList) {
  EXPECT_EQ(sourceTree.filename(), "scenes.json");
  EXPECT_EQ(sourceTree.parent_path().filename(), "scenes");
  EXPECT_TRUE(fs::is_regular_file(sourceTree)) << sourceTree;
  EXPECT_EQ(chooseSceneList(nullptr, prefix / "bin" / "quarterturn-sim"), sourceTree);
}

TEST_F(SceneListChoice, AnInstalledListBesideTheExecutable) {
  const fs::path list = install();
  EXPECT_EQ(chooseSceneList(nullptr, prefix / "bin" / "quarterturn-sim"), list.lexically_normal());
  // An empty variable is as good as none.
  EXPECT_EQ(chooseSceneList("", prefix / "bin" / "quarterturn-sim"), list.lexically_normal());
}

TEST_F(SceneListChoice, TheVariableBeforeAnInstalledList) {
  install();
  EXPECT_EQ(chooseSceneList("/elsewhere/scenes.json", prefix / "bin" / "quarterturn-sim"),
            fs::path("/elsewhere/scenes.json"));
}

}  // namespace
}  // namespace quarterturn::content
