// The level's solution check: 40 named checks over one shared procedure.
#pragma once

#include <cstddef>

#include "check/Myevent1.h"
#include "check/check_names.h"
#include "host/component.h"

namespace quarterturn {

class Checker final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }

  Myevent1 funcToExec;  // fired at the end of every completed turn

#define QT_DECLARE_CHECK(name) void name();
  QT_FOR_EACH_CHECK(QT_DECLARE_CHECK)
#undef QT_DECLARE_CHECK

 private:
  [[maybe_unused]] bool Condition = false;  // nothing reads it
  void run(std::size_t row);
};

}  // namespace quarterturn
