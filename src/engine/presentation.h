// Our engine's animation controller, particle effect and text label. Headless, they keep
// what they were asked to do and tell the observer; a renderer draws from the same state.
#pragma once

#include <string>
#include <vector>

#include "host/presentation.h"

namespace quarterturn::engine {

class TriggerAnimator final : public host::Animator {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }
  void setTrigger(std::string_view trigger) override;
  const std::vector<std::string>& triggers() const { return triggers_; }

 private:
  std::vector<std::string> triggers_;
};

class BurstEffect final : public host::ParticleEffect {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }
  void play(bool withChildren) override;
  void setEmissionRate(float particlesPerSecond) override { emissionRate_ = particlesPerSecond; }
  int plays() const { return plays_; }
  float emissionRate() const { return emissionRate_; }

 private:
  int plays_ = 0;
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
