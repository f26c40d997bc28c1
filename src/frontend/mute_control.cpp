// The switch is found by name, as the sound cues find the win panel, and heard through a
// listener on its click event: the engine's own hit test decides what a press lands on, and
// the engine learns nothing of sound.
#include "frontend/mute_control.h"

#include <string>
#include <utility>

#include "engine/inspect.h"
#include "engine/ui_button.h"
#include "frontend/main_button.h"
#include "frontend/sound_cues.h"
#include "host/presentation.h"

namespace quarterturn::frontend {
namespace {

host::TextLabel* labelOf(const host::Object& button) {
  const engine::Node* node = engine::nodeOf(button);
  if (!node) return nullptr;
  for (const engine::Node* child : node->children())
    if (auto* label = child->handle().getComponent<host::TextLabel>()) return label;
  return nullptr;
}

}  // namespace

MuteControl::MuteControl(engine::Engine& engine, engine::SceneExtras& extras, bool mutedByDefault)
    : engine_(engine), extras_(extras), mutedByDefault_(mutedByDefault) {}

void MuteControl::afterFrame() {
  if (!switch_.alive()) {
    *clicked_ = false;
    if (const engine::Node* node = engine_.findNode(kSoundButton)) {
      if (auto* button = node->handle().getComponent<engine::UiButton>()) {
        switch_ = node->handle();
        button->onClick.addListener(
            [clicked = std::weak_ptr<bool>(clicked_)] {
              if (const auto flag = clicked.lock()) *flag = true;
            },
            "sound switch");
      }
    }
  }
  const bool clicked = std::exchange(*clicked_, false);
  const host::Pointer& pointer = engine_.pointer();
  // Any other press starts a gesture of its own (and a release lost outside the window must
  // not pin the next one).
  if (pointer.wentDown(0)) heldAt_.reset();
  const auto* button = switch_ ? switch_.getComponent<engine::UiButton>() : nullptr;
  if (clicked && button && !coveredByPanel(*button, engine_.screenSize(), extras_)) {
    toggle();
    // A release that came with its press is queued already, pinned by releasePoint.
    if (!engine_.pointerInput().pending()) heldAt_ = pointer.position();
  }
  showState();
}

glm::vec2 MuteControl::releasePoint(glm::vec2 at) {
  if (heldAt_) return *std::exchange(heldAt_, std::nullopt);
  // A quick flick arrives whole before a frame has taken its press: when that press lands on
  // the switch, the release is pinned to it now.
  const std::optional<glm::vec2> press = engine_.pointerInput().pendingPress();
  return press && onSwitch(*press) ? *press : at;
}

bool MuteControl::onSwitch(glm::vec2 at) const {
  const auto* button = switch_.alive() ? switch_.getComponent<engine::UiButton>() : nullptr;
  return button && button->enabled() && button->contains(at, engine_.screenSize()) &&
         !coveredByPanel(*button, engine_.screenSize(), extras_);
}

bool MuteControl::muted() const {
  return soundMuted(engine_.prefs(), mutedByDefault_);
}

void MuteControl::toggle() {
  engine_.prefs().setInt(kMutePref, muted() ? 0 : 1);
  showState();
}

void MuteControl::showState() {
  host::TextLabel* label = switch_ ? labelOf(switch_) : nullptr;
  if (!label) return;
  const char* wanted = muted() ? kMutedLabel : kSoundOnLabel;
  if (label->text() != wanted) label->setText(wanted);
}

}  // namespace quarterturn::frontend
