// The pieces of the rig, the goal's copies and the goal marks are the chosen layout's places;
// the other layouts are put away, cameras and all, so nothing else in the scene sees them.
#include "daily/daily_puzzle.h"

#include <array>

#include "assist/goal_marks.h"
#include "assist/swipe_counter.h"
#include "daily/daily_check.h"
#include "host/fields.h"
#include "host/host.h"
#include "rig/SwipeDetector.h"

namespace quarterturn::daily {
namespace {

// The layouts' places are found by their order (tools/levels/generate_levels.py writes it):
// names would cost the page the code that spells them.
host::Object child(const host::Object& parent, std::size_t index) {
  // An empty parent or an index past the end gives an empty object, so calls can be nested and
  // only the last result needs a test.
  if (!parent) return {};
  const std::vector<host::Object> children = parent->childObjects();
  return index < children.size() ? children[index] : host::Object();
}

}  // namespace

const host::TypeInfo& dailyPuzzle::typeInfo() {
  using T = dailyPuzzle;
  static const host::TypeInfo info{
      "dailyPuzzle",
      {},
      {host::field("looks", &T::looks), host::field("layout2", &T::layout2),
       host::field("layout3", &T::layout3), host::field("layout4", &T::layout4),
       host::field("title", &T::title), host::field("rig", &T::rig),
       host::field("marks", &T::marks), host::field("counter", &T::counter),
       host::field("check", &T::check)},
      host::factory<T>()};
  return info;
}

// `level_` is set only once the date parses and there are looks enough; on either early return it
// stays empty, while `date_` keeps the text the clock gave.
void dailyPuzzle::onCreate() {
  date_ = host().clock().today();
  const auto date = parseDate(date_);
  if (!date) {
    host().log().write("daily: the date '" + date_ + "' is no calendar day");
    return;
  }
  const std::vector<host::Object> designs =
      looks ? looks->childObjects() : std::vector<host::Object>{};
  // piecesFor(6) is 2 + 6 / 3 = 4, the most a weekday asks for, so one test covers every day and
  // makeDailyLevel does not throw for want of designs.
  if (designs.size() < static_cast<std::size_t>(piecesFor(6))) {
    host().log().write("daily: the scene holds too few looks for a day's level");
    return;
  }
  // The number of looks bounds the draws, so adding or removing one can change the puzzle of a
  // given date. The same list goes on to layOut, because each piece's `design` is an index into
  // it.
  level_ = makeDailyLevel(*date, static_cast<int>(designs.size()));
  layOut(*level_, designs);
}

void dailyPuzzle::layOut(const DailyLevel& level, const std::vector<host::Object>& designs) {
  const std::array<host::Object*, 3> layouts{&layout2, &layout3, &layout4};
  const std::size_t n = level.pieces.size();
  // n is 2 to 4, so the index is 0 to 2: a Thursday (weekday 3) has 2 + 3 / 3 = 3 pieces and takes
  // layout3.
  const host::Object group = *layouts.at(n - 2);
  for (host::Object* other : layouts)
    if (*other && !(*other == group)) (*other)->setActive(false);

  host::Scenes& scenes = host().scenes();
  const std::array<host::Object assist::goalMarks::*, kMostPieces> goals{
      &assist::goalMarks::goal1, &assist::goalMarks::goal2, &assist::goalMarks::goal3,
      &assist::goalMarks::goal4};
  const std::array<host::Object assist::goalMarks::*, kMostPieces> ticks{
      &assist::goalMarks::tick1, &assist::goalMarks::tick2, &assist::goalMarks::tick3,
      &assist::goalMarks::tick4};
  const host::Object goal = group ? group->childObjects().back() : host::Object();
  std::vector<Orientation> accepted;
  for (std::size_t i = 0; i < n; ++i) {
    const DailyPiece& p = level.pieces[i];
    const host::Object piece = child(group, i);
    const host::Object body = child(piece, 0);
    // The goal's children after the first go in pairs, copy place then tick: piece 0 has 1 and 2,
    // piece 3 has 7 and 8.
    const host::Object copy = child(child(goal, 1 + 2 * i), 0);
    const host::Object& look = designs.at(static_cast<std::size_t>(p.design));
    // A body implies its piece, since a child of nothing is empty. `level` refers into `level_`,
    // so nothing may read it after the reset.
    if (!body || !copy) {
      host().log().write("daily: a layout lacks a place");
      level_.reset();
      return;
    }
    scenes.dress(body, look, true);
    scenes.dress(copy, look, false);
    // The start goes on the piece, not on its dressed body, because the piece's own Euler angles
    // are what dailyCheck reads.
    piece->setLocalEulerAngles(eulerOf(p.start));
    copy->setLocalEulerAngles(eulerOf(p.goal));
    accepted.push_back(p.goal);
    // Filled from the first field on without a gap: dailyCheck::Judge stops at the first empty
    // one.
    if (rig) rig.get()->*kPieces[i] = piece;
    if (marks) {
      marks.get()->*goals[i] = copy;
      marks.get()->*ticks[i] = child(goal, 2 + 2 * i);
    }
  }
  // One arrangement, its orientations in the order of the rig's pieces, as Judge compares them
  // place by place.
  if (check) check->accepted = {accepted};
  if (counter) counter->par = level.par();
  if (auto* text = title ? title.getComponent<host::TextLabel>() : nullptr)
    text->setText("DAILY " + date_.substr(5));  // the month and the day, as on the menu
}

}  // namespace quarterturn::daily
