// saveGame, loadGame and Continue on the real save bytes.
#include <gtest/gtest.h>

#include "engine/binding.h"
#include "flow/save_codec.h"
#include "support/flow_fixture.h"

namespace quarterturn {
namespace {

class SaveGame : public testing::FlowFixture {
 protected:
  explicit SaveGame(std::string dataPath = "/data/") : FlowFixture(std::move(dataPath)) {}
  void SetUp() override { launch(0); }
  // Calls Continue as the menu's button does, inside the engine's boundary.
  void pressContinue() {
    engine::callOperation(e(), levelManager::instance.object(), "levelManager", "Continue");
  }
  std::vector<std::string> logAfter(const std::function<void()>& act) {
    e().logSink().clear();
    act();
    frames(1);
    return e().logSink().lines();
  }
};

TEST_F(SaveGame, SavesLevelFiveAndContinuesIntoLevelFive) {
  flow().level = 5;
  flow().saveGame();
  const auto bytes = e().files().read("/data/game.dat");
  EXPECT_EQ(bytes, flow::encodeGameData(5));
  ASSERT_GE(bytes.size(), 5u);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 5, bytes.end()),
            (std::vector<std::uint8_t>{0x05, 0, 0, 0, 0x0B}));
  e().loadNow(0);
  EXPECT_EQ(flow().level, -1);  // a new scene's manager knows nothing until it loads
  logAfter([&] { pressContinue(); });
  EXPECT_EQ(e().activeSceneName(), "Level5");
}

TEST_F(SaveGame, NoFileGivesExactlyThreeLines) {
  EXPECT_EQ(logAfter([&] { pressContinue(); }),
            (std::vector<std::string>{"File Not Found", "You can't Continue", "Level: -1"}));
  EXPECT_EQ(e().activeBuildIndex(), 0);
}

TEST_F(SaveGame, ZeroIsContinuedAndOnlyNegativesAreRefused) {
  flow().level = 0;
  flow().saveGame();
  flow().level = -7;
  const auto lines = logAfter([&] { pressContinue(); });
  EXPECT_EQ(flow().level, 0);
  // There is no scene named Level0 in our list; the engine says so and stays.
  EXPECT_EQ(lines, (std::vector<std::string>{"ENGINE: no scene named 'Level0'"}));
}

TEST_F(SaveGame, UnreadableFilesMakeContinueDoNothingVisible) {
  auto good = flow::encodeGameData(9);
  const std::vector<std::vector<std::uint8_t>> bad{
      {good.begin(), good.begin() + 40},  // cut short
      [&] {
        auto b = good;
        b[good.size() - 29] = 'X';  // the root class "gameData" becomes "XameData"
        return b;
      }(),
      {0x0B},
  };
  for (const auto& bytes : bad) {
    e().files().replace("/data/game.dat", bytes);
    flow().level = 3;
    const auto lines = logAfter([&] { pressContinue(); });
    EXPECT_EQ(flow().level, 3);
    EXPECT_EQ(e().activeBuildIndex(), 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(
        lines[0].starts_with("ENGINE: event levelManager.Continue failed: /data/game.dat: offset "))
        << lines[0];
  }
}

TEST_F(SaveGame, AnUndecodableSaveIsKeptAsideBeforeTheNextSave) {
  const auto good = flow::encodeGameData(9);
  const std::vector<std::vector<std::uint8_t>> bad{
      {good.begin(), good.begin() + 40},
      {0x0B},
  };
  // An earlier damaged save is there already: it is kept, and the next number is taken.
  e().files().replace("/data/game.dat.unreadable-1", {1, 2, 3});
  int n = 1;
  for (const auto& bytes : bad) {
    e().files().replace("/data/game.dat", bytes);
    const std::string aside = "/data/game.dat.unreadable-" + std::to_string(++n);
    flow().level = 6;
    const auto lines = logAfter([&] { flow().saveGame(); });
    EXPECT_EQ(e().files().read(aside), bytes);
    EXPECT_EQ(flow::decodeGameData(e().files().read("/data/game.dat")), 6);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("/data/game.dat: offset ")) << lines[0];
    EXPECT_TRUE(lines[0].ends_with("; kept as '" + aside + "' before saving")) << lines[0];
  }
  EXPECT_EQ(e().files().read("/data/game.dat.unreadable-1"), (std::vector<std::uint8_t>{1, 2, 3}));
  // A good save is simply written over.
  flow().level = 7;
  EXPECT_TRUE(logAfter([&] { flow().saveGame(); }).empty());
  EXPECT_FALSE(e().files().exists("/data/game.dat.unreadable-4"));
  EXPECT_EQ(flow::decodeGameData(e().files().read("/data/game.dat")), 7);
}

TEST_F(SaveGame, TrailingBytesAfterTheMessageEndAreIgnored) {
  auto bytes = flow::encodeGameData(7);
  bytes.insert(bytes.end(), {1, 2, 3, 4, 5});
  e().files().replace("/data/game.dat", bytes);
  flow().loadGame();
  EXPECT_EQ(flow().level, 7);
}

// A directory text without a trailing separator: the file lies beside the directory, and
// is found there again.
class SaveGameWithoutSeparator : public SaveGame {
 protected:
  SaveGameWithoutSeparator() : SaveGame("/data/files") {}
};

TEST_F(SaveGameWithoutSeparator, SavesBesideTheDirectory) {
  flow().level = 4;
  flow().saveGame();
  EXPECT_TRUE(e().files().exists("/data/filesgame.dat"));
  flow().level = -1;
  flow().loadGame();
  EXPECT_EQ(flow().level, 4);
}

}  // namespace
}  // namespace quarterturn
