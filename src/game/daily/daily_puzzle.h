// Lays out the day's level at load: which designs stand in it, how each starts and how the
// goal shows it. The scene holds each design's look once and a layout for two, three and four
// pieces with empty places; the places are dressed with the day's looks.
#pragma once

#include <optional>
#include <string>

#include "daily/daily_level.h"
#include "host/component.h"

namespace quarterturn {
class SwipeDetector;
namespace assist {
class goalMarks;
class swipeCounter;
}  // namespace assist
}  // namespace quarterturn

namespace quarterturn::daily {

class dailyPuzzle final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }

  host::Object looks;  // one child per design, in the library's order; drawn nowhere itself
  host::Object layout2, layout3, layout4;  // the places for that many pieces
  host::Object title;                      // a text: the day's name
  // What the day is handed to: by reference from the scene, which costs the page less than
  // looking them up.
  host::Ref<SwipeDetector> rig;
  host::Ref<assist::goalMarks> marks;
  host::Ref<assist::swipeCounter> counter;
  host::Ref<class dailyCheck> check;

  // Before every other component of the scene is created, which is why it comes first.
  void onCreate() override;

  // The day laid out; none when the date or the scene would not make one (logged).
  const std::optional<DailyLevel>& level() const { return level_; }
  const std::string& date() const { return date_; }

 private:
  void layOut(const DailyLevel& level, const std::vector<host::Object>& designs);
  std::optional<DailyLevel> level_;
  std::string date_;
};

}  // namespace quarterturn::daily
