// Objects are told apart by their node: a reloaded scene's piece of the same name is a new
// piece, and its first look is no turn.
#include "frontend/sound_cues.h"

#include <charconv>

#include "engine/inspect.h"
#include "frontend/rig_pieces.h"
#include "host/presentation.h"

namespace quarterturn::frontend {
namespace {

// The whole label as a number, else none (an empty or decorated label is not a count).
std::optional<long> countOn(const engine::Node& node) {
  const auto* label = node.handle().getComponent<host::TextLabel>();
  if (!label) return std::nullopt;
  const std::string& text = label->text();
  long n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

}  // namespace

SoundCues::Heard SoundCues::afterFrame() {
  Heard heard;
  heard.cues[static_cast<std::size_t>(audio::Cue::Tap)] = engine_.pointer().wentDown(0);
  heard.cues[static_cast<std::size_t>(audio::Cue::Turn)] = turnStarted();
  heard.cues[static_cast<std::size_t>(audio::Cue::Diamond)] = diamondsRose();
  heard.cues[static_cast<std::size_t>(audio::Cue::Win)] = winShown();
  return heard;
}

bool SoundCues::turnStarted() {
  rigPieces(live_);
  const std::vector<host::Object>& live = live_;
  bool started = false;
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    Piece& p = pieces_[i];
    const engine::Node* node = i < live.size() ? engine::nodeOf(live[i]) : nullptr;
    if (!node) {
      p = {};
      continue;
    }
    const glm::dquat now = node->worldRotation();
    if (node != p.node) {
      p = {node, now, false};
      continue;
    }
    const bool moving = now != p.rotation;
    if (moving && !p.moving) started = true;
    p.moving = moving;
    p.rotation = now;
  }
  return started;
}

bool SoundCues::diamondsRose() {
  const engine::Node* counter = engine_.findNode("DiNumber");
  const std::optional<long> count = counter ? countOn(*counter) : std::nullopt;
  const bool rose = counter && counter == counter_ && count && *count > diamonds_;
  counter_ = counter;
  if (count) diamonds_ = *count;
  return rose;
}

bool SoundCues::winShown() {
  const engine::Node* panel = engine_.findNode("Win Panel");
  const bool shown = panel && panel->activeInHierarchy();
  const bool appeared = panel && panel == winPanel_ && shown && !winWasShown_;
  winPanel_ = panel;
  winWasShown_ = shown;
  return appeared;
}

}  // namespace quarterturn::frontend
