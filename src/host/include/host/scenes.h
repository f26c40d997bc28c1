// Scenes by build index and name, and lookups in the active scene.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "host/object.h"

namespace quarterturn::host {

class Camera;
class Component;

class Scenes {
 public:
  virtual ~Scenes() = default;
  virtual int activeBuildIndex() const = 0;
  virtual std::string activeName() const = 0;
  // Requests take effect after the current frame.
  virtual void load(int buildIndex) = 0;
  virtual void load(std::string_view name) = 0;

  // The first active object of that name, or none.
  virtual Object find(std::string_view name) const = 0;
  // Visits components of active objects until the visitor returns true.
  virtual void forEachComponent(const std::function<bool(Component&)>& visit) const = 0;
  virtual Camera* mainCamera() const = 0;
  // Gives `target` the shape `look` is drawn with and, with `withParts`, a copy under it of
  // each object below `look` (its name after the target's, tag, transform, hit box and shape;
  // never components). A scene holds a look once and dresses the places that show it at load.
  virtual void dress(const Object& target, const Object& look, bool withParts) = 0;
  // The first component of an active object that is of a kind, in the order of
  // forEachComponent. `isKind` may look only at the component's type: the engine asks it
  // once per type, not once per component.
  virtual Component* firstOfKind(const std::function<bool(const Component&)>& isKind) const {
    Component* found = nullptr;
    forEachComponent([&](Component& c) {
      if (isKind(c)) found = &c;
      return found != nullptr;
    });
    return found;
  }

  // The one component of type T in the scene (the first found), or nullptr.
  template <class T>
  T* findComponent() const {
    return dynamic_cast<T*>(
        firstOfKind([](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }));
  }
};

}  // namespace quarterturn::host
