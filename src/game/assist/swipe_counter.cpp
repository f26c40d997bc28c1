// The text is written only when the count changes: a steady frame builds no string.
#include "assist/swipe_counter.h"

#include <string>

#include "assist/turn_log.h"
#include "host/fields.h"
#include "host/presentation.h"

namespace quarterturn::assist {

// Keeps a label showing the swipes that stand beside the par. onStart writes it with 0; from then
// on onUpdate asks turnLog each frame and calls show only when the number differs from shown_, so
// a count that falls is redrawn like one that rises.
const host::TypeInfo& swipeCounter::typeInfo() {
  using T = swipeCounter;
  static const host::TypeInfo info{"swipeCounter",
                                   {},
                                   {host::field("par", &T::par), host::field("label", &T::label)},
                                   host::factory<T>()};
  return info;
}

void swipeCounter::onStart() {
  show(0);
}

void swipeCounter::onUpdate() {
  const turnLog* log = turnLog::instance.get();
  const int swipes = log ? log->swipes() : 0;
  if (swipes != shown_) show(swipes);
}

void swipeCounter::show(int swipes) {
  // Noted even when there is no label, so a missing one does not cause a new attempt every frame.
  shown_ = swipes;
  auto* text = label ? label.getComponent<host::TextLabel>() : nullptr;
  if (text) text->setText("SWIPES " + std::to_string(swipes) + "   PAR " + std::to_string(par));
}

}  // namespace quarterturn::assist
