// Reads the pieces, writes the verdict on a match, then always logs the two lines.
#include "check/Checker.h"

#include <array>
#include <glm/vec3.hpp>

#include "check/solution_table.h"
#include "flow/levelManager.h"
#include "host/fields.h"
#include "host/host.h"
#include "rig/SwipeDetector.h"

namespace quarterturn {
namespace {

// Turns the list of check names into methods that all share run. The same list makes this enum,
// the operations a scene can bind and the method bodies, so a name's value is its place in the
// list, and run uses it as the row number in the solution table. run then compares the pieces'
// rounded angles with that row and, on a match, marks the win.
enum CheckIndex : std::size_t {
#define QT_CHECK_INDEX(name) k##name,
  QT_FOR_EACH_CHECK(QT_CHECK_INDEX)
#undef QT_CHECK_INDEX
      kCheckCount
};

}  // namespace

const host::TypeInfo& Checker::typeInfo() {
  static const host::TypeInfo info{"Checker",
                                   {
#define QT_CHECK_OPERATION(name) host::operation<Checker, &Checker::name>(#name),
                                       QT_FOR_EACH_CHECK(QT_CHECK_OPERATION)
#undef QT_CHECK_OPERATION
                                   },
                                   {host::field("funcToExec", &Checker::funcToExec)},
                                   host::factory<Checker>()};
  return info;
}

#define QT_DEFINE_CHECK(name) \
  void Checker::name() {      \
    run(k##name);             \
  }
QT_FOR_EACH_CHECK(QT_DEFINE_CHECK)
#undef QT_DEFINE_CHECK

void Checker::run(std::size_t index) {
  // Rows are picked by place, not by name, so a name added to the list stops the build here until
  // this number changes too; the table needs its row at the same place.
  static_assert(kCheckCount == 40);
  const check::SolutionRow& row = check::solutionTable()[index];
  SwipeDetector& rig = *SwipeDetector::instance;
  // Zero-filled, so a two-piece row leaves the last two entries at 0.
  std::array<glm::vec3, 4> eulers{};
  for (std::size_t i = 0; i < static_cast<std::size_t>(row.pieces); ++i)
    eulers[i] = (rig.*kPieces[i])->localEulerAngles();
  const check::Reading reading = check::readRounded(row, eulers);
  if (check::accepts(row, reading)) {
    // Either flag alone makes assist::idle() false, so no undo starts after the winning turn.
    rig.isControllActive = false;
    levelManager::instance->isWinner = true;
  }
  host().log().write(check::zLine(reading));
  host().log().write(check::yLine(reading));
}

}  // namespace quarterturn
