// Headless presentation components: their state is what a renderer would show.
#include "engine/presentation.h"

#include "engine/engine.h"

namespace quarterturn::engine {
namespace {

Node& nodeOf(const host::Component& c) {
  return dynamic_cast<Node&>(*c.object());
}

}  // namespace

const host::TypeInfo& TriggerAnimator::typeInfo() {
  static const host::TypeInfo info{"Animator", {}};
  return info;
}

void TriggerAnimator::setTrigger(std::string_view trigger) {
  triggers_.emplace_back(trigger);
  Node& node = nodeOf(*this);
  node.engine().observer().triggerSet(node, trigger);
}

const host::TypeInfo& BurstEffect::typeInfo() {
  static const host::TypeInfo info{"ParticleEffect", {}};
  return info;
}

void BurstEffect::play(bool withChildren) {
  ++plays_;
  Node& node = nodeOf(*this);
  node.engine().observer().effectStarted(node);
  if (!withChildren) return;
  for (Node* child : node.children())
    if (auto* effect = child->handle().getComponent<BurstEffect>()) effect->play(true);
}

const host::TypeInfo& Label::typeInfo() {
  static const host::TypeInfo info{"Text", {}};
  return info;
}

}  // namespace quarterturn::engine
