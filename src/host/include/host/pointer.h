// Pointer input (mouse or touch), in screen pixels with x to the right and y up.
#pragma once

#include <glm/vec2.hpp>

namespace quarterturn::host {

class Pointer {
 public:
  virtual ~Pointer() = default;
  virtual bool wentDown(int button) const = 0;  // in this frame
  virtual bool wentUp(int button) const = 0;    // in this frame
  virtual glm::vec2 position() const = 0;
};

}  // namespace quarterturn::host
