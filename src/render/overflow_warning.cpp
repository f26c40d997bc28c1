// A frame that overflows usually overflows every frame after it: one line is enough.
#include "render/overflow_warning.h"

#include <cstdio>

namespace quarterturn::render {

void OverflowWarning::dropped(std::size_t capacity) {
  if (warned_) return;
  warned_ = true;
  std::fprintf(stderr, "renderer: more %s than the %zu it has room for; drawing the first %zu\n",
               what_, capacity, capacity);
}

}  // namespace quarterturn::render
