// The component registry's entry for one type: its name and its operations by name, which
// bound events, delayed calls by name and animation events call.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quarterturn::host {

class Component;

struct Operation {
  std::string name;
  std::function<void(Component&)> call;              // parameterless form, if any
  std::function<void(Component&, int)> callWithInt;  // form taking one integer, if any
};

struct TypeInfo {
  std::string name;
  std::vector<Operation> operations;

  const Operation* find(std::string_view op) const {
    for (const auto& o : operations)
      if (o.name == op) return &o;
    return nullptr;
  }
};

// Builds the entry of a parameterless member operation.
template <class T, void (T::*Fn)()>
Operation operation(std::string name) {
  return {std::move(name), [](Component& c) { (static_cast<T&>(c).*Fn)(); }, {}};
}

// Builds the entry of a member operation that takes one integer.
template <class T, void (T::*Fn)(int)>
Operation operationWithInt(std::string name) {
  return {std::move(name), {}, [](Component& c, int v) { (static_cast<T&>(c).*Fn)(v); }};
}

}  // namespace quarterturn::host
