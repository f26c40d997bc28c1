// The record the save file holds: the level to continue from.
#pragma once

#include <cstdint>

namespace quarterturn {

class gameData {
 public:
  explicit gameData(std::int32_t level) : Level(level) {}
  std::int32_t Level;
};

}  // namespace quarterturn
