// Numbers are read whole: "720x1280px" or "12O" is refused rather than half understood.
#include "desktop/desktop_options.h"

#include <charconv>
#include <string>

namespace quarterturn::desktop {
namespace {

// parseDesktopOptions() walks the arguments once, left to right, and each option that needs a
// value takes the following argument by advancing the shared index. The helpers turn text into
// checked numbers and sizes. A refusal leaves as a UsageError, so the caller gets either a
// complete set of options or none.
long wholeNumber(const std::string& text, const std::string& option) {
  long n = 0;
  const char* end = text.data() + text.size();
  const auto [at, err] = std::from_chars(text.data(), end, n);
  // Empty or overflowing text sets err; trailing characters leave `at` short of the end.
  if (err != std::errc() || at != end)
    throw UsageError(option + " takes a number, not '" + text + "'");
  return n;
}

// At most what quarterturn-sim replays, so that a session recorded at any size plays again.
constexpr long kLargestSide = 8192;

// Splits at the first x: "540x960" gives 540 and 960, while "1x2x3" leaves "2x3" as the height,
// which the digit check refuses.
glm::ivec2 windowSize(const std::string& text) {
  const auto x = text.find('x');
  const std::string what = "--size takes WxH with sides of 64 to " + std::to_string(kLargestSide) +
                           ", as in 540x960, not '" + text + "'";
  if (x == std::string::npos) throw UsageError(what);
  const std::string width = text.substr(0, x), height = text.substr(x + 1);
  // Digits alone: from_chars would take a sign.
  for (const std::string* side : {&width, &height})
    if (side->find_first_not_of("0123456789") != std::string::npos) throw UsageError(what);
  long w = 0, h = 0;
  // An empty or overflowing side passes the digit check and fails here; the message is replaced by
  // the one that explains the whole WxH form.
  try {
    w = wholeNumber(width, "--size");
    h = wholeNumber(height, "--size");
  } catch (const UsageError&) {
    throw UsageError(what);
  }
  // Both limits are inclusive, and they keep the casts to int from losing anything.
  if (w < 64 || h < 64 || w > kLargestSide || h > kLargestSide) throw UsageError(what);
  return {static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace

DesktopOptions parseDesktopOptions(const std::vector<std::string>& args) {
  DesktopOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moves i past the value, so the loop doesn't read it as an option. Whatever follows is taken
    // as it stands: "--data --size" makes "--size" the path.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--data") {
      o.dataPath = value();
    } else if (arg == "--size") {
      o.windowSize = windowSize(value());
    } else if (arg == "--fullscreen") {
      o.fullscreen = true;
    } else if (arg == "--quit-after-frames") {
      o.quitAfterFrames = wholeNumber(value(), arg);
      // wholeNumber() accepts a minus sign, so negative counts are refused here along with zero.
      if (*o.quitAfterFrames < 1) throw UsageError("--quit-after-frames must be at least 1");
    } else if (arg == "--shot") {
      o.shotPath = value();
    } else if (arg == "--record") {
      o.recordPath = value();
    } else {
      throw UsageError("unexpected argument '" + arg + "'");
    }
  }
  // Checked after the loop, so the two options may come in either order.
  if (o.shotPath && !o.quitAfterFrames)
    throw UsageError("--shot needs --quit-after-frames: it is taken when the game quits");
  return o;
}

const char* desktopUsage() {
  return "usage: quarterturn [--data DIR] [--size WxH] [--fullscreen] [--record FILE]\n"
         "                  [--quit-after-frames N [--shot FILE.png]]\n"
         "--record writes the session as a quarterturn-sim script on quitting; it plays\n"
         "on a fresh data folder unless --data is given.\n"
         "Mouse: press on a piece and swipe. Keys: Tab or 1-4 choose a piece, the arrows\n"
         "swipe it, Enter presses the panel's main button, F11 toggles full screen,\n"
         "Escape quits.\n";
}

}  // namespace quarterturn::desktop
