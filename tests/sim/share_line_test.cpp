// A shared text as every program prints it, so a script can read what the game passed on, and
// the front end's own share service taking the text.
#include <gtest/gtest.h>

#include <string>

#include "app/game.h"
#include "engine/memory_services.h"

namespace quarterturn {
namespace {

TEST(ShareLine, TheRunnerPrintsEachSharedTextAndTheFrontEndsServiceTakesIt) {
  engine::RecordingShare* platform = nullptr;
  app::GameOptions options;
  options.share = [&platform] {
    auto share = std::make_unique<engine::RecordingShare>();
    share->answer = host::ShareResult::Shared;
    platform = share.get();
    return share;
  };
  std::string printed;
  app::Game game(options, [&printed](std::string_view text) { printed += text; });
  printed.clear();
  const std::string text = "Quarter Turn 2027-01-05 \u2014 1 star, 9 swipes, par 5";
  game.engine().runFrame();
  game.engine().share().share(text);
  // The last line printed, with the frame it was shared in.
  const std::string line = printed.substr(printed.rfind('\n', printed.size() - 2) + 1);
  EXPECT_EQ(line, "1 share " + text + "\n");
  ASSERT_NE(platform, nullptr);
  EXPECT_EQ(platform->texts, std::vector<std::string>{text});
  EXPECT_EQ(game.engine().share().lastResult(), host::ShareResult::Shared);
}

}  // namespace
}  // namespace quarterturn
