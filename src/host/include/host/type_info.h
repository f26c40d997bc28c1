// The component registry's entry for one type: how to make one, its fields by name (for
// scene files) and its operations by name (for bound events, delayed calls by name and
// animation events).
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace quarterturn::host {

class Component;
class Event;
class Object;
template <class T>
class Ref;

// Plain function pointers, not std::function: a type's every operation is one small thunk,
// where a std::function costs a handful of functions and a type name apiece, and the web page
// pays for each of them.
struct Operation {
  std::string_view name;                           // a literal: types are described once, by code
  void (*call)(Component&) = nullptr;              // parameterless form, if any
  void (*callWithInt)(Component&, int) = nullptr;  // form taking one integer, if any
};

enum class FieldKind { Float, Int, Bool, Text, Object, Component, Event };

// What a scene file may store in a field. Object and component references arrive resolved.
using FieldValue = std::variant<double, std::int64_t, bool, std::string, const Object*, Component*>;

// Like operations, fields are plain functions; what they reach the member through (a pointer
// to a data member, or the engine's own setter) is kept in `target` as its bytes.
struct Field {
  using Store = void (*)(const Field&, Component&, const FieldValue&);
  using EventOf = Event* (*)(const Field&, Component&);

  std::string_view name;  // a literal, as operations' names are
  FieldKind kind = FieldKind::Float;
  Store store = nullptr;      // null when scene files cannot set it
  EventOf eventOf = nullptr;  // event fields only
  std::array<unsigned char, 16> target{};

  // Stores a value of the field's kind; throws std::invalid_argument when it does not fit
  // (a component of another type, an integer out of range).
  void set(Component& c, const FieldValue& v) const { store(*this, c, v); }
  // Event fields only: the event that scene bindings are added to.
  Event* event(Component& c) const { return eventOf(*this, c); }

  template <class P>
  void keep(P p) {
    static_assert(sizeof(P) <= sizeof target && std::is_trivially_copyable_v<P>);
    std::memcpy(target.data(), &p, sizeof p);
  }
  template <class P>
  P kept() const {
    P p;
    std::memcpy(&p, target.data(), sizeof p);
    return p;
  }
};

// Whether T has a per-frame step of its own: it, or a base between it and Component,
// overrides Component::onUpdate.
template <class T>
constexpr bool hasOwnUpdate() {
  return !std::is_same_v<decltype(&T::onUpdate), void (Component::*)()>;
}

// What factory<T>() makes: a factory that also tells the entry what T is.
template <class T>
struct FactoryOf {
  static std::unique_ptr<Component> make() { return std::make_unique<T>(); }
};

struct TypeInfo {
  using Factory = std::unique_ptr<Component> (*)();

  explicit TypeInfo(std::string typeName, std::vector<Operation> ops = {},
                    std::vector<Field> fieldList = {}, Factory factory = nullptr)
      : name(std::move(typeName)),
        operations(std::move(ops)),
        fields(std::move(fieldList)),
        create(std::move(factory)) {}
  template <class T>
  TypeInfo(std::string typeName, std::vector<Operation> ops, std::vector<Field> fieldList,
           FactoryOf<T>)
      : TypeInfo(std::move(typeName), std::move(ops), std::move(fieldList), &FactoryOf<T>::make) {
    perFrame = hasOwnUpdate<T>();
  }

  std::string name;
  std::vector<Operation> operations;
  std::vector<Field> fields;
  Factory create = nullptr;  // null for types that scene files cannot make
  // Whether components of this type have a per-frame step; the engine visits only those
  // every frame. Entries made with factory<T>() or withStepsOf<T>() know; others say yes,
  // which costs a visit per frame and nothing else.
  bool perFrame = true;

  const Operation* find(std::string_view op) const {
    for (const auto& o : operations)
      if (o.name == op) return &o;
    return nullptr;
  }
  const Field* field(std::string_view fieldName) const {
    for (const auto& f : fields)
      if (f.name == fieldName) return &f;
    return nullptr;
  }
};

// Builds the entry of a parameterless member operation.
template <class T, void (T::*Fn)()>
Operation operation(std::string_view name) {
  return {name, [](Component& c) { (static_cast<T&>(c).*Fn)(); }, nullptr};
}

// Builds the entry of a member operation that takes one integer.
template <class T, void (T::*Fn)(int)>
Operation operationWithInt(std::string_view name) {
  return {name, nullptr, [](Component& c, int v) { (static_cast<T&>(c).*Fn)(v); }};
}

template <class T>
FactoryOf<T> factory() {
  return {};
}

// An entry without a factory that still knows whether T has a per-frame step.
template <class T>
TypeInfo withStepsOf(TypeInfo info) {
  info.perFrame = hasOwnUpdate<T>();
  return info;
}

}  // namespace quarterturn::host
