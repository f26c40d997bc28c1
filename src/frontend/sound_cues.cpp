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
  const engine::Node* firstPiece = pieces_[0].node;
  const auto [started, ended] = turnsStartedAndEnded();
  // The same pieces as a frame ago: no load came between.
  const bool sameScene = firstPiece && firstPiece == pieces_[0].node;
  heard.cues[static_cast<std::size_t>(audio::Cue::Turn)] = started;
  heard.turnEnded = ended;
  heard.cues[static_cast<std::size_t>(audio::Cue::Diamond)] = diamondsRose();
  heard.cues[static_cast<std::size_t>(audio::Cue::Win)] = winShown(sameScene);
  return heard;
}

std::pair<bool, bool> SoundCues::turnsStartedAndEnded() {
  rigPieces(live_);
  const std::vector<host::Object>& live = live_;
  bool started = false, ended = false;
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
    if (!moving && p.moving) ended = true;
    p.moving = moving;
    p.rotation = now;
  }
  return {started, ended};
}

bool SoundCues::diamondsRose() {
  const engine::Node* counter = engine_.findNode("DiNumber");
  const std::optional<long> count = counter ? countOn(*counter) : std::nullopt;
  const bool rose = counter && counter == counter_ && count && *count > diamonds_;
  counter_ = counter;
  if (count) diamonds_ = *count;
  return rose;
}

// The engine finds only active objects, so a hidden panel is not found at all: it appears
// when it is found where a frame ago, in the same scene, it was not.
bool SoundCues::winShown(bool sameScene) {
  const bool shown = engine_.findNode("Win Panel") != nullptr;
  const bool appeared = sameScene && shown && !winWasShown_;
  winWasShown_ = shown;
  return appeared;
}

}  // namespace quarterturn::frontend
