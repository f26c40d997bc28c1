// The hint: one press marks the piece to turn next and shows the swipe with an arrow beside
// it, paid for in diamonds. A press that shows nothing new costs nothing. Its line also says
// what a swipe needs after a gesture was nudged, since a slanted swipe otherwise looks ignored.
#pragma once

#include <cstdint>
#include <optional>

#include "host/component.h"
#include "rig/level_model.h"
#include "tools/level_solver.h"

namespace quarterturn::assist {

class hint final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }

  inline static host::Ref<hint> instance;
  std::int32_t price = 10;  // diamonds per hint
  host::Object arrow;       // shown while the hint shows; the frame view puts it beside the piece
  host::Object message;     // a text element that says why a hint or a swipe was refused

  void onCreate() override;
  void onUpdate() override;

  void Hint();
  void clearMessage();

  // The piece the hint points at while it shows, else none.
  host::Object hinted() const;
  // The move the hint shows, while it shows.
  std::optional<tools::SolverMove> shown() const;

 private:
  void say(const std::string& words);
  void withdraw();
  void answerNudge(const LevelModel* model);

  bool showing_ = false;
  tools::SolverMove move_{0, tools::Swipe::Right};
  host::Object piece_;
  std::uint64_t changesAtHint_ = 0;
  int pressed_ = 0;  // presses made while a turn ran, not yet done
  // The rig's nudges answered, and whether the words after the last still show.
  int nudgesSeen_ = 0;
  bool tipShown_ = false;
  float tipAt_ = 0;
  std::uint64_t changesAtTip_ = 0;
};

}  // namespace quarterturn::assist
