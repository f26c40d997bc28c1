// Headless presentation components: their state is what a renderer would show.
#include "engine/presentation.h"

#include <algorithm>
#include <cmath>

#include "engine/binding.h"
#include "engine/engine.h"

namespace quarterturn::engine {
namespace {

// Plays animation clips, starts bursts and describes labels without drawing: results land on the
// node, in members with getters or at the engine's observer. In the animator, setController() and
// setTrigger() lead to enter(), which restarts the state's time; onUpdate() then advances it by
// the game clock, fires events, samples tracks and follows clip-end transitions. Events run in the
// middle of an update and may change the state, so the order of those steps matters. The owning
// object must be a Node, or the cast throws std::bad_cast.
Node& nodeOf(const host::Component& c) {
  return dynamic_cast<Node&>(*c.object());
}

}  // namespace

const host::TypeInfo& TriggerAnimator::typeInfo() {
  static const host::TypeInfo info = host::withStepsOf<TriggerAnimator>(host::TypeInfo{"Animator"});
  return info;
}

void TriggerAnimator::setTrigger(std::string_view trigger) {
  triggers_.emplace_back(trigger);
  Node& node = nodeOf(*this);
  node.engine().observer().triggerSet(node, trigger);
  if (!controller_) return;
  // A trigger with no transition from the current state is dropped, not kept for later.
  for (const auto& t : controller_->transitions) {
    // A clip-end transition has an empty trigger, which equals no string, so it is passed over
    // here. Among the rest, the first in list order that fits is taken.
    if (t.trigger != trigger) continue;
    // With no from state the target itself also qualifies, so setting the trigger again restarts
    // that state at 0.
    if (t.from && *t.from != controller_->states[state_].name) continue;
    for (std::size_t s = 0; s < controller_->states.size(); ++s)
      if (controller_->states[s].name == t.to) return enter(s);
  }
}

void TriggerAnimator::setController(std::shared_ptr<const AnimationController> controller) {
  controller_ = std::move(controller);
  if (controller_ && !controller_->states.empty()) enter(0);
}

const std::string& TriggerAnimator::stateName() const {
  static const std::string none;
  return controller_ ? controller_->states[state_].name : none;
}

void TriggerAnimator::enter(std::size_t state) {
  state_ = state;
  stateTime_ = 0;
  entered_ = true;
  // The first update then counts only the time since entry, not since the previous state's last
  // update.
  lastClock_ = nodeOf(*this).engine().gameClock().now();
}

void TriggerAnimator::onUpdate() {
  if (!controller_) return;
  const double now = nodeOf(*this).engine().gameClock().now();
  const double dt = now - lastClock_;
  lastClock_ = now;
  const std::size_t playing = state_;
  const AnimationState& state = controller_->states[playing];
  if (!state.clip) return;
  const AnimationClip& clip = *state.clip;
  // Events at exactly 0 fire in the state's first update, so the range starts below 0.
  const double from = entered_ ? -1 : stateTime_;
  // Cleared before any event fires: if it is set again after the events, one of them entered a
  // state, possibly this same one, which comparing state numbers alone would miss.
  entered_ = false;
  stateTime_ += dt;
  // With length 2, time 1.5 and a step of 0.75, events in (1.5, 2] fire, the time wraps to 0.25,
  // and events in (-1, 0.25] fire, including one at 0.
  if (clip.loop && stateTime_ >= clip.length) {
    fireEvents(clip, from, clip.length);
    stateTime_ = std::fmod(stateTime_, clip.length);
    fireEvents(clip, -1, stateTime_);
  } else {
    // After the clip has ended, from is no less than the length, so the range is empty and no
    // event repeats.
    fireEvents(clip, from, std::min(stateTime_, clip.length));
  }
  if (state_ != playing || entered_) return;  // an event set a trigger that changed state
  sample(clip, std::min(stateTime_, clip.length));
  if (clip.loop || stateTime_ < clip.length) return;
  for (const auto& t : controller_->transitions) {
    if (t.trigger || t.from != state.name) continue;
    for (std::size_t s = 0; s < controller_->states.size(); ++s)
      if (controller_->states[s].name == t.to) return enter(s);
  }
}

bool TriggerAnimator::playing() const {
  if (!controller_) return false;
  const auto& clip = controller_->states[state_].clip;
  return clip && (clip->loop || entered_ || stateTime_ < clip->length);
}

bool TriggerAnimator::scaling() const {
  // Also protects the dereferences below: playing() is true only with a controller and a clip.
  if (!playing()) return false;
  const auto& clip = controller_->states[state_].clip;
  return std::any_of(clip->tracks.begin(), clip->tracks.end(),
                     [](const AnimationTrack& t) { return t.property == AnimatedProperty::Scale; });
}

// The range leaves out from and includes to, so an event on the border between two updates fires
// in the earlier one only.
void TriggerAnimator::fireEvents(const AnimationClip& clip, double from, double to) {
  Node& node = nodeOf(*this);
  for (const auto& ev : clip.events)
    if (ev.time > from && ev.time <= to)
      callOperation(node.engine(), node.handle(), ev.component, ev.operation, ev.argument);
}

void TriggerAnimator::sample(const AnimationClip& clip, double t) {
  Node& node = nodeOf(*this);
  for (const auto& track : clip.tracks) {
    const auto& keys = track.keys;
    glm::dvec3 v = keys.front().value;
    if (t >= keys.back().time) {
      v = keys.back().value;
    } else {
      for (std::size_t k = 1; k < keys.size(); ++k) {
        if (t > keys[k].time) continue;
        // Can hold only for k = 1, when t is not past the first key; v then stays at the first
        // key's value.
        if (t <= keys[k - 1].time) break;
        // Keys at 1 and 3 with values 0 and 10 give f = 0.25 and a value of 2.5 at t = 1.5.
        const double f = (t - keys[k - 1].time) / (keys[k].time - keys[k - 1].time);
        v = keys[k - 1].value + (keys[k].value - keys[k - 1].value) * f;
        break;
      }
    }
    switch (track.property) {
      case AnimatedProperty::Position:
        node.setLocalPosition(v);
        break;
      case AnimatedProperty::Scale:
        node.setLocalScale(v);
        break;
      case AnimatedProperty::Rotation:
        node.setLocalEulerAngles(glm::vec3(v));
        break;
      case AnimatedProperty::Opacity:
        opacity_ = v.x;
        break;
    }
  }
}

const host::TypeInfo& BurstEffect::typeInfo() {
  static const host::TypeInfo info =
      host::withStepsOf<BurstEffect>(host::TypeInfo{"ParticleEffect"});
  return info;
}

void BurstEffect::play(bool withChildren) {
  ++plays_;
  Node& node = nodeOf(*this);
  startedAt_ = node.engine().gameClock().now();
  node.engine().observer().effectStarted(node);
  if (!withChildren) return;
  // A child without this effect ends the descent on its branch, so effects further below it do not
  // start.
  for (Node* child : node.children())
    if (auto* effect = child->handle().getComponent<BurstEffect>()) effect->play(true);
}

const host::TypeInfo& Label::typeInfo() {
  static const host::TypeInfo info = host::withStepsOf<Label>(host::TypeInfo{"Text"});
  return info;
}

}  // namespace quarterturn::engine
