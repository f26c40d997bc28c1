// The world directions the moves turn about.
#pragma once

#include <glm/vec3.hpp>

namespace quarterturn::host {

inline constexpr glm::vec3 kWorldUp{0, 1, 0};
inline constexpr glm::vec3 kWorldDown{0, -1, 0};
inline constexpr glm::vec3 kWorldRight{1, 0, 0};
inline constexpr glm::vec3 kWorldLeft{-1, 0, 0};

}  // namespace quarterturn::host
