// The list the content adds to the registry; a type missing here cannot appear in a scene.
#include "assist/assist_types.h"

#include <array>

#include "assist/coach_text.h"
#include "assist/goal_marks.h"
#include "assist/hint.h"
#include "assist/level_menu.h"
#include "assist/level_score.h"
#include "assist/level_select.h"
#include "assist/swipe_counter.h"
#include "assist/turn_log.h"

namespace quarterturn::assist {

std::span<const host::TypeInfo* const> assistTypes() {
  static const std::array<const host::TypeInfo*, 8> types{
      &turnLog::typeInfo(),     &hint::typeInfo(),      &levelScore::typeInfo(),
      &levelSelect::typeInfo(), &goalMarks::typeInfo(), &swipeCounter::typeInfo(),
      &coachText::typeInfo(),   &levelMenu::typeInfo()};
  return types;
}

}  // namespace quarterturn::assist
