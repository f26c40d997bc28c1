// Our engine's animation controller, particle effect and text label. Headless, they keep
// what they were asked to do and tell the observer; a renderer draws from the same state.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene_file/animation_controller.h"
#include "host/presentation.h"

namespace quarterturn::engine {

// Plays an animation controller, when it has one: the current state's clip moves, scales,
// turns or fades the object and calls its events; triggers and clip ends change state.
class TriggerAnimator final : public host::Animator {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }
  void setTrigger(std::string_view trigger) override;
  void onUpdate() override;

  const std::vector<std::string>& triggers() const { return triggers_; }
  void setController(std::shared_ptr<const AnimationController> controller);
  const std::string& stateName() const;
  double opacity() const { return opacity_; }
  // A clip is moving the object (a looping one always is).
  bool playing() const;
  // The clip playing now changes the object's scale: a bounce, which a player who asks for
  // less motion is shown without.
  bool scaling() const;

 private:
  void enter(std::size_t state);
  void sample(const AnimationClip& clip, double t);
  void fireEvents(const AnimationClip& clip, double from, double to);

  std::vector<std::string> triggers_;
  std::shared_ptr<const AnimationController> controller_;
  std::size_t state_ = 0;
  double stateTime_ = 0;
  double lastClock_ = 0;
  bool entered_ = false;  // the state's time-0 events and keys are still to come
  double opacity_ = 1;
};

class BurstEffect final : public host::ParticleEffect {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }
  void play(bool withChildren) override;
  void setEmissionRate(float particlesPerSecond) override { emissionRate_ = particlesPerSecond; }
  int plays() const { return plays_; }
  // Game time of the latest start; negative before the first.
  double startedAt() const { return startedAt_; }
  float emissionRate() const { return emissionRate_; }

 private:
  int plays_ = 0;
  double startedAt_ = -1;
  float emissionRate_ = 0;
};

class Label final : public host::TextLabel {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }
  const std::string& text() const override { return text_; }
  void setText(std::string text) override { text_ = std::move(text); }

 private:
  std::string text_;
};

}  // namespace quarterturn::engine
