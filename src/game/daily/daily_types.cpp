// The list the content adds to the registry; a type missing here cannot appear in a scene.
#include "daily/daily_types.h"

#include <array>

#include "daily/daily_check.h"
#include "daily/daily_entry.h"
#include "daily/daily_puzzle.h"
#include "daily/daily_win.h"

namespace quarterturn::daily {

std::span<const host::TypeInfo* const> dailyTypes() {
  static const std::array<const host::TypeInfo*, 4> types{
      &dailyCheck::typeInfo(), &dailyPuzzle::typeInfo(), &dailyWin::typeInfo(),
      &dailyEntry::typeInfo()};
  return types;
}

}  // namespace quarterturn::daily
