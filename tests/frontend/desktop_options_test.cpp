// The desktop command line: what it accepts, and what it refuses with a reason.
#include "desktop/desktop_options.h"

#include <gtest/gtest.h>

namespace quarterturn::desktop {
namespace {

TEST(DesktopOptions, ReadsEveryOption) {
  // `--shot` is accepted here because `--quit-after-frames` stands in the same call; the refusals
  // below include a lone `--shot`.
  const DesktopOptions o =
      parseDesktopOptions({"--data", "/tmp/d", "--size", "540x960", "--fullscreen",
                           "--quit-after-frames", "120", "--shot", "a.png"});
  EXPECT_EQ(o.dataPath, "/tmp/d");
  EXPECT_EQ(o.windowSize, glm::ivec2(540, 960));
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.quitAfterFrames, 120);
  EXPECT_EQ(o.shotPath, "a.png");

  // No arguments is valid input, and an option not given stays empty instead of taking a default
  // value.
  const DesktopOptions none = parseDesktopOptions({});
  EXPECT_FALSE(none.dataPath || none.windowSize || none.quitAfterFrames || none.shotPath);
  EXPECT_FALSE(none.fullscreen);
}

TEST(DesktopOptions, RefusesWhatItCannotReadWhole) {
  // Each row has to fail for a reason of its own. "12O" ends in the letter O, so a parser that
  // stopped at the first non-digit would wrongly read 12.
  const std::vector<std::vector<std::string>> refused = {
      {"--size", "540"},
      {"--size", "540x"},
      {"--size", "540x960px"},
      {"--size", "-540x960"},
      {"--size", "32x960"},
      {"--size", "540x99999"},
      {"--size", "540x8193"},  // the runner replays at most 8192
      {"--size", " 540x960"},
      {"--size", "540x960 "},
      {"--size", "540x 960"},
      {"--size", "+540x960"},
      {"--quit-after-frames", "0"},
      {"--quit-after-frames", "12O"},
      {"--data"},
      {"--shot", "a.png"},  // a shot is taken on quitting
      {"--autoplay", "3"},
  };
  for (const auto& args : refused)
    EXPECT_THROW(parseDesktopOptions(args), UsageError) << args[0] << " " << args.back();
}

TEST(DesktopOptions, TakesEverySizeTheRunnerReplays) {
  // Both limits are inclusive and apply to each side separately: 64 and 8192 pass, even together
  // as 64x8192.
  for (const char* size : {"64x64", "8192x8192", "64x8192"})
    EXPECT_TRUE(parseDesktopOptions({"--size", size}).windowSize) << size;
}

}  // namespace
}  // namespace quarterturn::desktop
