// Builds field entries from member pointers: the member's type decides the field's kind.
#pragma once

#include <cmath>
#include <limits>
#include <stdexcept>

#include "host/component.h"
#include "host/event.h"
#include "host/type_info.h"

namespace quarterturn::host {

namespace detail {

// Recognises Ref<U> and exposes U as Target, so that field() can check a component against the
// type the member refers to.
template <class>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {
  using Target = U;
};

}  // namespace detail

// The lambdas capture nothing and so convert to the plain function pointers Field holds; the
// member pointer travels as bytes in the entry and is read back with kept. The cast to T is
// unchecked, so an entry may only be used on components of type T.
template <class T, class M>
Field field(std::string_view name, M T::*member) {
  Field f;
  f.name = name;
  f.keep(member);
  if constexpr (std::is_base_of_v<Event, M>) {
    f.kind = FieldKind::Event;
    // Only eventOf is set: store stays null, and bindings are added to the member itself through
    // its address.
    f.eventOf = [](const Field& self, Component& c) -> Event* {
      return &(static_cast<T&>(c).*self.kept<M T::*>());
    };
  } else if constexpr (std::is_same_v<M, bool>) {
    // bool is an integral type too, so this case must come before the integer one.
    f.kind = FieldKind::Bool;
    f.store = [](const Field& self, Component& c, const FieldValue& v) {
      static_cast<T&>(c).*self.kept<M T::*>() = std::get<bool>(v);
    };
  } else if constexpr (std::is_same_v<M, float> || std::is_same_v<M, double>) {
    f.kind = FieldKind::Float;
    f.store = [](const Field& self, Component& c, const FieldValue& v) {
      // A whole number may arrive as an integer: 3 is stored as 3.0.
      const double d = std::holds_alternative<double>(v)
                           ? std::get<double>(v)
                           : static_cast<double>(std::get<std::int64_t>(v));
      // Written as a negated test so that NaN, which fails every comparison, is rejected along
      // with infinities and values such as 1e39 for a float.
      if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<M>::max())))
        throw std::invalid_argument("number out of range");
      static_cast<T&>(c).*self.kept<M T::*>() = static_cast<M>(d);
    };
  } else if constexpr (std::is_integral_v<M>) {
    f.kind = FieldKind::Int;
    f.store = [](const Field& self, Component& c, const FieldValue& v) {
      const std::int64_t i = std::get<std::int64_t>(v);
      // Checked before narrowing: 2147483648 for a 32-bit signed field throws instead of wrapping.
      if (i < std::numeric_limits<M>::min() || i > std::numeric_limits<M>::max())
        throw std::invalid_argument("integer out of range");
      static_cast<T&>(c).*self.kept<M T::*>() = static_cast<M>(i);
    };
  } else if constexpr (std::is_same_v<M, std::string>) {
    f.kind = FieldKind::Text;
    f.store = [](const Field& self, Component& c, const FieldValue& v) {
      static_cast<T&>(c).*self.kept<M T::*>() = std::get<std::string>(v);
    };
  } else if constexpr (std::is_same_v<M, Object>) {
    f.kind = FieldKind::Object;
    f.store = [](const Field& self, Component& c, const FieldValue& v) {
      static_cast<T&>(c).*self.kept<M T::*>() = *std::get<const Object*>(v);
    };
  } else {
    static_assert(detail::IsRef<M>::value, "unsupported field type");
    using Target = typename detail::IsRef<M>::Target;
    f.kind = FieldKind::Component;
    f.store = [](const Field& self, Component& c, const FieldValue& v) {
      // The cast yields null for a null pointer as well as for a wrong type, so both throw.
      auto* target = dynamic_cast<Target*>(std::get<Component*>(v));
      if (!target) throw std::invalid_argument("the component is of another type");
      static_cast<T&>(c).*self.kept<M T::*>() = Ref<Target>(*target);
    };
  }
  return f;
}

}  // namespace quarterturn::host
