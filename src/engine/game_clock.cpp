// The date comes from the C library's local time, which the page's runtime takes from the
// browser's time zone, so a player's day turns at their own midnight everywhere.
#include "engine/game_clock.h"

#include <ctime>

namespace quarterturn::engine {

std::string GameClock::today() const {
  if (!today_.empty()) return today_;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  // By hand, as "YYYY-MM-DD": the page links no printf.
  std::string text = "0000-00-00";
  const auto put = [&](std::size_t end, int value, int width) {
    for (int i = 0; i < width; ++i, value /= 10)
      text[end - static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
  };
  put(3, local.tm_year + 1900, 4);
  put(6, local.tm_mon + 1, 2);
  put(9, local.tm_mday, 2);
  return text;
}

}  // namespace quarterturn::engine
