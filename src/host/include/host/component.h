// Base of every scene component, and handles to components that know when they are gone.
#pragma once

#include "host/object.h"
#include "host/type_info.h"

namespace quarterturn::host {

class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual const TypeInfo& type() const = 0;

  // Lifecycle steps the engine calls: when the object is created, before the component's
  // first per-frame step, and once per frame while it is switched on and its object active.
  virtual void onCreate() {}
  virtual void onStart() {}
  virtual void onUpdate() {}

  bool enabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }

  Object object() const { return object_; }
  Host& host() const { return *host_; }

  // Called once by the engine when it attaches the component to its object.
  void attach(Object owner, Host& h) {
    object_ = std::move(owner);
    host_ = &h;
  }

 private:
  Object object_;
  Host* host_ = nullptr;
  bool enabled_ = true;
};

// A reference to a component: empty, or dead once the component's object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  explicit Ref(T& component) : owner_(component.object()), ptr_(&component) {}

  T* get() const { return owner_.alive() ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &require(); }
  T& operator*() const { return require(); }
  Object object() const { return owner_; }

 private:
  T& require() const {
    if (T* p = get()) return *p;
    throw MissingObject("the component is missing or its object has been destroyed");
  }

  Object owner_;
  T* ptr_ = nullptr;
};

}  // namespace quarterturn::host
