// Undo: takes back the player's swipes that stand, the last first, one press each. It reads
// them from the level model, which the rig tells of every turn.
#pragma once

#include <cstdint>
#include <vector>

#include "host/component.h"
#include "rig/level_model.h"

namespace quarterturn::assist {

// No turn runs, every piece stands on its quarter turns, the player may turn them and the
// level is not won: a hint or an undo may start now.
bool idle();

class turnLog final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }

  inline static host::Ref<turnLog> instance;

  void onCreate() override;
  void onUpdate() override;

  // Turns the piece of the last swipe that stands back by the opposite swipe, through the
  // rig's own move; that swipe then no longer stands, nor counts. Pressed while a turn runs,
  // it is done when the turns have ended.
  void Undo();

  bool idle() const { return assist::idle(); }
  // The player's swipes that stand: those made, less those taken back.
  int swipes() const;
  const std::vector<Move>& history() const;

 private:
  int pressed_ = 0;  // presses made while a turn ran, not yet done
};

}  // namespace quarterturn::assist
