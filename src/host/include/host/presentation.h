// What the logic asks of the screen: animation triggers, particle effects and text labels.
#pragma once

#include <string>
#include <string_view>

#include "host/component.h"

namespace quarterturn::host {

class Animator : public Component {
 public:
  virtual void setTrigger(std::string_view trigger) = 0;
};

class ParticleEffect : public Component {
 public:
  // Starts the effect, and with `withChildren` the effects on the object's descendants.
  virtual void play(bool withChildren) = 0;
  virtual void setEmissionRate(float particlesPerSecond) = 0;
};

class TextLabel : public Component {
 public:
  virtual const std::string& text() const = 0;
  virtual void setText(std::string text) = 0;
};

}  // namespace quarterturn::host
