// What the last frame cost: draw calls issued and the items (cubes, quads, the backdrop) they drew.
#pragma once

namespace quarterturn::render {

struct DrawStats {
  int drawCalls = 0;
  int instances = 0;

  void add(int drawnInstances) {
    ++drawCalls;
    instances += drawnInstances;
  }
};

}  // namespace quarterturn::render
