// A burst flies outward fast, slows under air drag, drifts down and fades near its end.
#include "render/sparks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace quarterturn::render {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDrag = 2.6f;     // per second
constexpr float kGravity = 5.5f;  // units per second squared
constexpr float kGlintShare = 0.35f;

constexpr std::array<glm::vec3, 7> kPalette{{{1.00f, 0.82f, 0.25f},
                                             {1.00f, 0.36f, 0.56f},
                                             {0.23f, 0.81f, 0.67f},
                                             {0.61f, 0.36f, 0.90f},
                                             {1.00f, 0.55f, 0.26f},
                                             {0.30f, 0.70f, 1.00f},
                                             {0.72f, 0.95f, 0.35f}}};

// Integer hash to a float in [0, 1): same seed, same sparks on every machine.
float random01(std::uint32_t seed, std::uint32_t index, std::uint32_t channel) {
  std::uint32_t h =
      seed * 0x9E3779B1u ^ (index + 0x7F4A7C15u) * 0x85EBCA77u ^ (channel + 1u) * 0xC2B2AE3Du;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

// Less motion: a few soft glints that stay where the burst began, swell gently and fade,
// with no flight, spin, fall or twinkle.
std::size_t glowForBurst(const view::BurstView& burst, std::span<SparkInstance> out) {
  const std::size_t count = std::min(kGlowSparks, out.size());
  const float life = burst.age / view::kBurstSeconds;
  const float fade = glm::smoothstep(0.0f, 0.25f, life) *
                     (1.0f - glm::smoothstep(0.4f, 1.0f, life)) * std::min(burst.opacity, 1.0f);
  for (std::size_t i = 0; i < count; ++i) {
    const float heading = 2 * kPi * static_cast<float>(i) / static_cast<float>(count);
    const glm::vec3 color = kPalette[i % kPalette.size()];
    SparkInstance& s = out[i];
    s.position =
        burst.origin + glm::vec3(std::cos(heading), std::sin(heading), 0) * (i == 0 ? 0.0f : 0.9f);
    s.size = (i == 0 ? 0.9f : 0.35f) * (0.8f + 0.2f * life);
    s.color = glm::vec4(glm::mix(color, glm::vec3(1), 0.6f) * (0.6f * fade), 0.0f);
    s.shape = {0, 1.0f, static_cast<float>(SparkKind::Glint), 0};
  }
  return count;
}

}  // namespace

std::size_t sparksForBurst(const view::BurstView& burst, std::span<SparkInstance> out,
                           bool reducedMotion) {
  const float age = burst.age;
  if (!(age >= 0) || age >= view::kBurstSeconds || !(burst.opacity > 0)) return 0;
  if (reducedMotion) return glowForBurst(burst, out);
  const std::size_t count = std::min(kSparksPerBurst, out.size());
  const float life = age / view::kBurstSeconds;
  // Quick pop in, a long full-strength middle, then a fade to nothing at the end.
  const float fade = std::min(1.0f, age / 0.06f) * (1.0f - glm::smoothstep(0.55f, 1.0f, life)) *
                     std::min(burst.opacity, 1.0f);
  const float travel = (1.0f - std::exp(-kDrag * age)) / kDrag;
  const float fall = kGravity / kDrag * (age - travel);

  for (std::size_t i = 0; i < count; ++i) {
    const auto n = static_cast<std::uint32_t>(i);
    auto r = [&](std::uint32_t channel) { return random01(burst.seed, n, channel); };
    const bool glint = r(0) < kGlintShare;
    // Mostly sideways and up, a little toward and away from the camera.
    const float heading = 2 * kPi * r(1);
    const float rise = -0.35f + 1.3f * r(2);
    const float flat = std::sqrt(std::max(0.0f, 1 - std::min(rise * rise, 1.0f)));
    const glm::vec3 direction{flat * std::cos(heading), rise, 0.4f * flat * std::sin(heading)};
    const float speed = (glint ? 7.5f : 5.0f) + 4.5f * r(3);

    SparkInstance& s = out[i];
    s.position = burst.origin + direction * (speed * travel);
    s.position.y -= fall * (glint ? 0.35f : 1.0f);
    const glm::vec3 color =
        kPalette[static_cast<std::size_t>(r(4) * static_cast<float>(kPalette.size()))];
    const float spinRate = (r(5) - 0.5f) * 14.0f;
    const float tumbleRate = 5.0f + 7.0f * r(6);
    if (glint) {
      const float twinkle = 0.7f + 0.3f * std::sin(age * 22.0f + 6.0f * r(7));
      s.size = 0.16f + 0.12f * r(8);
      s.color = glm::vec4(glm::mix(color, glm::vec3(1), 0.55f) * (fade * twinkle), 0.0f);
      s.shape = {spinRate * 0.2f * age, 1.0f, static_cast<float>(SparkKind::Glint), 0};
    } else {
      s.size = 0.13f + 0.07f * r(8);
      s.color = glm::vec4(color * fade, fade);
      s.shape = {2 * kPi * r(9) + spinRate * age, std::cos(tumbleRate * age + 6.0f * r(10)),
                 static_cast<float>(SparkKind::Confetti), 0};
    }
  }
  return count;
}

}  // namespace quarterturn::render
