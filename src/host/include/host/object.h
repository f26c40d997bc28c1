// Handles to scene objects: a handle outlives its object and then reads as none.
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace quarterturn::host {

class Component;
class Host;
class Object;

// Thrown when an operation reaches through a handle whose object is gone (or was never set).
// The engine catches it at the boundary of the step that made the call and logs one line.
class MissingObject : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a live scene object offers; the engine implements it.
class ObjectImpl {
 public:
  virtual ~ObjectImpl() = default;

  virtual const std::string& name() const = 0;
  virtual const std::string& tag() const = 0;
  virtual Object parent() const = 0;
  // Its children in the order the scene gives them; allocates.
  virtual std::vector<Object> childObjects() const = 0;
  virtual bool activeSelf() const = 0;
  virtual bool activeInHierarchy() const = 0;
  virtual void setActive(bool active) = 0;
  // Keeps the object (a root object) alive when another scene is loaded.
  virtual void keepAcrossLoads() = 0;
  virtual std::span<const std::unique_ptr<Component>> components() const = 0;
  virtual Host& host() const = 0;

  // Transform. World axes: x to the screen's right, y up, z into the screen.
  virtual glm::vec3 position() const = 0;
  virtual void setPosition(glm::vec3 world) = 0;
  // Local Euler angles in degrees, each in [0, 360), of R = Ry(y) * Rx(x) * Rz(z).
  virtual glm::vec3 localEulerAngles() const = 0;
  virtual void setLocalEulerAngles(glm::vec3 degrees) = 0;
  // Turns the object about a world point around a world axis (right-handed, degrees).
  virtual void rotateAround(glm::vec3 point, glm::vec3 axis, float degrees) = 0;
  // Moves where the object and everything below it are drawn, by a world vector, and nothing
  // else: its transform, what rays hit and every reading of it stay as they are. For brief
  // looks (a piece nudged) that must never leave anything out of place; zero draws it where
  // it is.
  virtual void setDrawOffset(glm::vec3 world) = 0;
};

// The engine clears `target` when the object is destroyed; every handle shares the link.
struct ObjectLink {
  ObjectImpl* target = nullptr;
};

class Object {
 public:
  Object() = default;
  explicit Object(std::shared_ptr<ObjectLink> link) : link_(std::move(link)) {}

  bool alive() const { return link_ && link_->target; }
  explicit operator bool() const { return alive(); }

  // Reaching through a dead handle throws MissingObject: the caller's operation is abandoned.
  ObjectImpl* operator->() const { return &require(); }
  ObjectImpl& operator*() const { return require(); }

  // The first component of type T, or nullptr.
  template <class T>
  T* getComponent() const {
    for (const auto& c : require().components())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

  // Two handles are equal when they name the same live object; all dead handles equal none.
  friend bool operator==(const Object& a, const Object& b) {
    const ObjectImpl* pa = a.alive() ? a.link_->target : nullptr;
    const ObjectImpl* pb = b.alive() ? b.link_->target : nullptr;
    return pa == pb;
  }

 private:
  ObjectImpl& require() const {
    if (!alive()) throw MissingObject("the object is missing or has been destroyed");
    return *link_->target;
  }

  std::shared_ptr<ObjectLink> link_;
};

}  // namespace quarterturn::host
