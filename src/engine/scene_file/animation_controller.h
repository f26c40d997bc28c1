// An object's animation states, triggers and clips, for a later animation player.
#pragma once

#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

namespace quarterturn::engine {

enum class AnimatedProperty { Position, Scale, Rotation, Opacity };

struct AnimationKey {
  double time = 0;        // seconds from the clip's start
  glm::dvec3 value{0.0};  // local position, local scale or Euler degrees; opacity is x

  friend bool operator==(const AnimationKey&, const AnimationKey&) = default;
};

struct AnimationTrack {
  AnimatedProperty property = AnimatedProperty::Position;
  std::vector<AnimationKey> keys;  // at least one, times strictly increasing

  friend bool operator==(const AnimationTrack&, const AnimationTrack&) = default;
};

// Calls an operation of a component on the animated object when the clip passes `time`.
struct AnimationEvent {
  double time = 0;
  std::string component;
  std::string operation;
  std::optional<int> argument;

  friend bool operator==(const AnimationEvent&, const AnimationEvent&) = default;
};

struct AnimationClip {
  double length = 0;
  bool loop = false;
  std::vector<AnimationTrack> tracks;  // one per property at most
  std::vector<AnimationEvent> events;  // in time order

  friend bool operator==(const AnimationClip&, const AnimationClip&) = default;
};

struct AnimationState {
  std::string name;
  std::optional<AnimationClip> clip;  // none: the state holds still

  friend bool operator==(const AnimationState&, const AnimationState&) = default;
};

// Taken when `trigger` is set while in `from`; without a trigger, when from's clip ends.
struct AnimationTransition {
  std::optional<std::string> from;  // none: from any state
  std::string to;
  std::optional<std::string> trigger;

  friend bool operator==(const AnimationTransition&, const AnimationTransition&) = default;
};

struct AnimationController {
  std::string name;
  std::vector<std::string> triggers;
  std::vector<AnimationState> states;  // the first is where the object starts
  std::vector<AnimationTransition> transitions;

  friend bool operator==(const AnimationController&, const AnimationController&) = default;
};

}  // namespace quarterturn::engine
