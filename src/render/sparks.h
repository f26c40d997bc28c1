// Confetti and sparks for one burst, computed from its seed and age alone so the same frame
// always draws the same pieces of confetti.
#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>

#include "view/frame_view.h"

namespace quarterturn::render {

enum class SparkKind : int { Confetti = 0, Glint = 1 };

struct SparkInstance {
  glm::vec3 position{0};  // world
  float size = 0;         // world units, half the long side
  glm::vec4 color{0};     // premultiplied; glints carry alpha 0 so they add light
  glm::vec4 shape{0};     // x: spin angle, y: tumble (-1..1 squashes the short side), z: kind
};

inline constexpr std::size_t kSparksPerBurst = 48;
// With reduced motion a burst is this many still glints that fade in and out.
inline constexpr std::size_t kGlowSparks = 7;

// Writes up to kSparksPerBurst instances (fewer if `out` is shorter); none once the burst is
// older than kBurstSeconds, not started yet, or invisible.
std::size_t sparksForBurst(const view::BurstView& burst, std::span<SparkInstance> out,
                           bool reducedMotion = false);

}  // namespace quarterturn::render
