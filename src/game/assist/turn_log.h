// Remembers the player's turns by watching the pieces, and takes them back one at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/component.h"
#include "tools/level_solver.h"

namespace quarterturn::assist {

class turnLog final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }

  inline static host::Ref<turnLog> instance;

  void onCreate() override;
  void onUpdate() override;

  // Plays the inverse of the last turn not yet taken back, through the rig's own moves.
  void Undo();

  // No turn runs, every piece rests on its quarter turns, the player may turn them and the
  // level is not won: a hint or an undo may start now.
  bool idle() const;
  // Every turn the player made, taking-backs included.
  int swipes() const { return swipes_; }
  const std::vector<tools::SolverMove>& history() const { return history_; }
  // Grows by one whenever a piece comes to rest somewhere new.
  std::uint64_t changes() const { return changes_; }

 private:
  struct Watched {
    host::Object piece;
    tools::Orientation rest = 0;  // where it last came to rest
    int stillFor = 0;             // updates it has been on its quarter turns
    host::Object part;            // a part of it the player selected, for the rig's moves
  };

  void watch();
  void settle(std::size_t index, tools::Orientation now);
  bool playersTurn() const;
  void setRecognition(bool on);

  std::vector<Watched> watched_;
  std::vector<tools::SolverMove> history_;
  std::optional<tools::SolverMove> undoing_;
  bool recognitionHeld_ = false;
  int quarters_ = 1;
  int swipes_ = 0;
  std::uint64_t changes_ = 0;
};

}  // namespace quarterturn::assist
