// Reads "#rrggbb" and "#rrggbbaa" in either letter case.
#include "engine/scene_file/rgba.h"

namespace quarterturn::engine {
namespace {

// Turns colour text into channel bytes: parseRgba checks the length and the '#', then gives
// hexByte one pair of digits at a time, and one bad digit refuses the whole text.
std::optional<std::uint8_t> hexByte(char hi, char lo) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  const int h = digit(hi), l = digit(lo);
  if (h < 0 || l < 0) return std::nullopt;
  // "f8" gives 15 * 16 + 8 = 248.
  return static_cast<std::uint8_t>(h * 16 + l);
}

}  // namespace

std::optional<Rgba> parseRgba(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // Seven characters fill three channels, so opacity keeps its 255.
  std::uint8_t channels[4] = {255, 255, 255, 255};
  for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
    const auto b = hexByte(text[1 + 2 * i], text[2 + 2 * i]);
    if (!b) return std::nullopt;
    channels[i] = *b;
  }
  return Rgba{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace quarterturn::engine
