// The number of levels: the scene with this build index is the last of normal progression,
// and the scene list, the level select and the tools count the levels by it.
#pragma once

namespace quarterturn {

inline constexpr int kLastLevel = 40;

}  // namespace quarterturn
