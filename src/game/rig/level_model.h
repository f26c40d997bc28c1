// The level as the game itself knows it: its pieces on the quarter-turn grid, the player's
// swipes that stand, and the accepted arrangements of the check the scene bound. The rig tells
// it of every turn as the turn begins and as it ends; it never watches the transforms. (The
// check itself still reads the pieces' Euler angles: the model is for the game's own
// features, undo, hints, the swipe count and the goal marks, and for the tools.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/object.h"
#include "rig/quarter_turns.h"

namespace quarterturn {

namespace check {
struct SolutionRow;
}
class SwipeDetector;

// A level fills two, three or four pieces.
inline constexpr std::size_t kMostPieces = 4;

// Who turns a piece: a player's swipe counts, an undo takes one back, the tutorial's
// demonstrations count for nothing.
enum class TurnBy { Player, Undo, Demonstration };

struct ModelPiece {
  host::Object object;
  std::string name;
  std::string tag;
  // Where it stands once its turns have ended; none once a turn left it between quarter turns
  // (a turn that is no whole number of them) or it was found so.
  std::optional<Orientation> at;
  int turning = 0;  // its turns under way
  int turns = 0;    // its turns ended since the level began
};

class LevelModel {
 public:
  std::vector<ModelPiece> pieces;  // Cube1 first, as many as the level fills
  std::vector<Move> history;       // the player's swipes that stand, oldest first
  // The check the scene bound to the rotation-finished event, found once: its name and its
  // accepted set. Empty name and no row when the scene binds none of the table's checks.
  std::string checkName;
  const check::SolutionRow* check = nullptr;
  // For a check of our own (check/own_check.h) bound instead: what it accepts, whole
  // orientations of every piece; empty for the table's checks.
  std::vector<std::vector<Orientation>> accepted;
  std::string scene;
  float steps = 9;  // the rig's turn settings when the level was read
  float byangle = 90;
  std::optional<int> quarters;  // of one player's move; none when that is no whole number
  std::uint64_t changes = 0;    // grows by one at the end of every turn

  // Reads the rig's pieces where they stand, its settings and the bound check; forgets the
  // history. Allocates; done once per level.
  void read(const SwipeDetector& rig);
  // Whether `rig` lists other pieces than those read.
  bool readFrom(const SwipeDetector& rig) const;

  int swipes() const { return static_cast<int>(history.size()); }
  bool turning() const;
  // A piece's orientation while no turn of it runs; none while one does, or off the grid.
  std::optional<Orientation> orientation(std::size_t piece) const;
  std::optional<std::size_t> indexOf(const host::Object& piece) const;
  // Every piece's orientation into `out` (as many places as pieces); false while any piece
  // turns or stands off the grid.
  bool arrangementInto(std::span<Orientation> out) const;

  // The rig's events. `quarters` is what the turn's own step and angle make of it, none when
  // they make no whole number of quarter turns.
  void turnBegan(std::size_t piece, Swipe swipe, TurnBy by);
  void turnEnded(std::size_t piece, Swipe swipe, TurnBy by, std::optional<int> quarters);
  // A turn ended before its end (its routine's owner gone or deactivated): the piece is read
  // where it stopped.
  void turnAbandoned(std::size_t piece);
  // A piece placed by other means than a turn (a test's probe): read again where it stands.
  void placed(std::size_t piece);
};

// Told at the end of every turn, after the model has taken it in: for tests and tools that
// hold the model to the transforms. One at a time; none by default.
class TurnWitness {
 public:
  virtual ~TurnWitness() = default;
  virtual void turnEnded(const LevelModel& model, std::size_t piece) = 0;
  inline static TurnWitness* current = nullptr;
};

// The model of the live level (the rig's instance), read on first use; none without a rig.
LevelModel* liveModel();

}  // namespace quarterturn
