// A scene object of our engine: name, tag, hierarchy, transform, collider and components.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/component.h"

namespace quarterturn::engine {

class Engine;

// An axis-aligned box in the object's local space. A ray that passes no farther than
// `margin` (local units) beside the box still finds it, after every ray through a box itself.
struct BoxCollider {
  glm::dvec3 center{0.0};
  glm::dvec3 size{1.0};
  double margin = 0.0;
};

class Node final : public host::ObjectImpl {
 public:
  Node(Engine& engine, std::string name);
  ~Node() override;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  host::Object handle() const { return host::Object(link_); }
  Engine& engine() const { return engine_; }

  // host::ObjectImpl
  const std::string& name() const override { return name_; }
  const std::string& tag() const override { return tag_; }
  host::Object parent() const override;
  std::vector<host::Object> childObjects() const override;
  bool activeSelf() const override { return active_; }
  bool activeInHierarchy() const override;
  void setActive(bool active) override;
  void keepAcrossLoads() override { kept_ = true; }
  std::span<const std::unique_ptr<host::Component>> components() const override {
    return components_;
  }
  host::Host& host() const override;
  glm::vec3 position() const override;
  void setPosition(glm::vec3 world) override;
  glm::vec3 localEulerAngles() const override;
  void setLocalEulerAngles(glm::vec3 degrees) override;
  void rotateAround(glm::vec3 point, glm::vec3 axis, float degrees) override;
  void setDrawOffset(glm::vec3 world) override { drawOffset_ = world; }

  // Engine side.
  void setName(std::string name);
  void setTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }
  bool kept() const { return kept_; }
  bool destroyed() const { return link_->target == nullptr; }

  Node* parentNode() const { return parent_; }
  const std::vector<Node*>& children() const { return children_; }
  // Re-parents the node keeping its local transform.
  void setParent(Node* parent);

  glm::dvec3 localPosition() const { return localPosition_; }
  glm::dquat localRotation() const { return localRotation_; }
  glm::dvec3 localScale() const { return localScale_; }
  void setLocalPosition(const glm::dvec3& p) { localPosition_ = p; }
  void setLocalRotation(const glm::dquat& q) { storeRotation(glm::normalize(q)); }
  void setLocalScale(const glm::dvec3& s) { localScale_ = s; }
  glm::dmat4 worldMatrix() const;
  // How far from where it is the node is drawn: its own draw offset and its ancestors'.
  glm::vec3 drawnOffset() const;
  glm::dvec3 worldPosition() const;
  glm::dquat worldRotation() const;

  const std::optional<BoxCollider>& collider() const { return collider_; }
  void setCollider(BoxCollider box);
  bool hasRigidBody() const { return rigidBody_; }
  void setRigidBody(bool on) { rigidBody_ = on; }

  // Attaches a component; its creation step runs when the engine says so (see Engine).
  template <class T, class... Args>
  T& add(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned), host::hasOwnUpdate<T>());
    return ref;
  }
  // Without its static type, the component's entry says whether it has a per-frame step.
  void attach(std::unique_ptr<host::Component> component);

  struct Lifecycle {
    bool created = false;
    bool started = false;
    bool perFrame = true;
  };
  Lifecycle& lifecycle(std::size_t i) { return lifecycle_[i]; }
  // Creation order: the engine's walks visit nodes in it.
  std::uint64_t order() const { return order_; }

  // Clears every handle to this node; the engine frees it at the end of the frame.
  void markDestroyed();

 private:
  friend class Engine;
  void attach(std::unique_ptr<host::Component> component, bool perFrame);

  void storeRotation(const glm::dquat& q) {
    localRotation_ = q;
    eulerValid_ = false;
  }

  Engine& engine_;
  std::uint64_t order_ = 0;
  std::shared_ptr<host::ObjectLink> link_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  bool kept_ = false;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  glm::dvec3 localPosition_{0.0};
  glm::vec3 drawOffset_{0.0f};
  glm::dquat localRotation_{1, 0, 0, 0};
  glm::dvec3 localScale_{1.0};
  // Checks read the angles of every piece after each turn; most pieces have not moved.
  mutable glm::vec3 euler_{0.0f};
  mutable bool eulerValid_ = false;
  std::optional<BoxCollider> collider_;
  bool rigidBody_ = false;
  std::vector<std::unique_ptr<host::Component>> components_;
  std::vector<Lifecycle> lifecycle_;
};

}  // namespace quarterturn::engine
