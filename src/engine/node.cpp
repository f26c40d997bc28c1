// Scene objects: transforms are kept in double precision and composed parent to child.
#include "engine/node.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

#include "engine/engine.h"
#include "engine/euler.h"

namespace quarterturn::engine {

Node::Node(Engine& engine, std::string name)
    : engine_(engine), link_(std::make_shared<host::ObjectLink>()), name_(std::move(name)) {
  // Handles share link_ instead of pointing at the node, so clearing this one target empties them
  // all.
  link_->target = this;
}

Node::~Node() {
  link_->target = nullptr;
}

host::Object Node::parent() const {
  return parent_ ? parent_->handle() : host::Object();
}

bool Node::activeInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->active_) return false;
  return true;
}

void Node::setActive(bool active) {
  if (active_ == active) return;
  // The effective state is read before and after the flag changes, so under an inactive parent the
  // flag flips and the engine hears nothing.
  const bool wasActive = activeInHierarchy();
  active_ = active;
  if (wasActive && !activeInHierarchy()) engine_.onDeactivated(*this);
  if (!wasActive && activeInHierarchy()) engine_.onActivated(*this);
}

host::Host& Node::host() const {
  return engine_;
}

void Node::setName(std::string name) {
  // The old name is kept because name_ already holds the new one when the engine is told.
  std::string old = std::exchange(name_, std::move(name));
  engine_.onRenamed(*this, old);
}

std::vector<host::Object> Node::childObjects() const {
  std::vector<host::Object> out;
  for (const Node* child : children_)
    if (!child->destroyed()) out.push_back(child->handle());
  return out;
}

void Node::setCollider(BoxCollider box) {
  const bool first = !collider_;
  collider_ = box;
  if (first) engine_.onColliderAdded(*this);
}

void Node::setParent(Node* parent) {
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (!parent_) engine_.onBecameRoot(*this);
}

glm::dmat4 Node::worldMatrix() const {
  // Scale applies first, then rotation, then translation: unrotated, with scale 2 and position
  // (1,0,0), local point (1,0,0) lands at (3,0,0).
  glm::dmat4 local = glm::translate(glm::dmat4(1.0), localPosition_) *
                     glm::mat4_cast(localRotation_) * glm::scale(glm::dmat4(1.0), localScale_);
  return parent_ ? parent_->worldMatrix() * local : local;
}

glm::vec3 Node::drawnOffset() const {
  glm::vec3 offset = drawOffset_;
  // Offsets are in world axes, so they add up without the ancestors' rotation or scale.
  for (const Node* n = parent_; n; n = n->parent_) offset += n->drawOffset_;
  return offset;
}

glm::dvec3 Node::worldPosition() const {
  return parent_ ? glm::dvec3(parent_->worldMatrix() * glm::dvec4(localPosition_, 1.0))
                 : localPosition_;
}

glm::dquat Node::worldRotation() const {
  return parent_ ? parent_->worldRotation() * localRotation_ : localRotation_;
}

glm::vec3 Node::position() const {
  return glm::vec3(worldPosition());
}

void Node::setPosition(glm::vec3 world) {
  const glm::dvec3 w(world);
  // The parent's matrix must be invertible. With an unrotated parent at x = 10 scaled by 2, world
  // x = 14 gives local x = 2.
  localPosition_ =
      parent_ ? glm::dvec3(glm::inverse(parent_->worldMatrix()) * glm::dvec4(w, 1.0)) : w;
}

glm::vec3 Node::localEulerAngles() const {
  // storeRotation marks the cached angles stale; a parent's turn leaves them valid, as they are
  // local.
  if (!eulerValid_) {
    euler_ = eulerDegrees(localRotation_);
    eulerValid_ = true;
  }
  return euler_;
}

void Node::setLocalEulerAngles(glm::vec3 degrees) {
  storeRotation(rotationFromEulerDegrees(glm::dvec3(degrees)));
}

void Node::rotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
  const glm::dvec3 a(axis);
  // A zero axis has no direction to normalize and would put NaN into the transform.
  if (glm::length(a) == 0.0) return;
  const glm::dquat r =
      glm::angleAxis(glm::radians(static_cast<double>(degrees)), glm::normalize(a));
  const glm::dvec3 p(point);
  // For example, 90 degrees about y around (1,0,0) takes (2,0,0) to (1,0,-1).
  const glm::dvec3 newPosition = p + r * (worldPosition() - p);
  const glm::dquat newRotation = glm::normalize(r * worldRotation());
  if (parent_) {
    // worldRotation() multiplies the parent's rotation on the left, so its inverse goes there too.
    storeRotation(glm::normalize(glm::inverse(parent_->worldRotation()) * newRotation));
    localPosition_ =
        glm::dvec3(glm::inverse(parent_->worldMatrix()) * glm::dvec4(newPosition, 1.0));
  } else {
    storeRotation(newRotation);
    localPosition_ = newPosition;
  }
}

void Node::attach(std::unique_ptr<host::Component> component) {
  const bool perFrame = component->type().perFrame;
  attach(std::move(component), perFrame);
}

void Node::attach(std::unique_ptr<host::Component> component, bool perFrame) {
  component->attach(handle(), engine_);
  components_.push_back(std::move(component));
  // Entry i describes components_[i], so both vectors must grow together before the engine gets
  // the index.
  lifecycle_.push_back({false, false, perFrame});
  engine_.onAttached(*this, components_.size() - 1);
}

void Node::markDestroyed() {
  // Children go first, and each link is cleared before the engine is told, so destroyed() already
  // reads true there.
  for (Node* child : children_) child->markDestroyed();
  link_->target = nullptr;
  engine_.onDestroyed(*this);
}

}  // namespace quarterturn::engine
