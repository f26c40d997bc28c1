// A colour as scene files write it: "#rrggbb", or "#rrggbbaa" with opacity.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quarterturn::engine {

struct Rgba {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

std::optional<Rgba> parseRgba(std::string_view text);

}  // namespace quarterturn::engine
