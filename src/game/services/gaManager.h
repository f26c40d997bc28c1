// Analytics progression events: initialisation, a start per gaManager, a completion per win.
#pragma once

#include "host/component.h"

namespace quarterturn {

class initGA final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }
  void onCreate() override;
};

class gaManager final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }

  inline static host::Ref<gaManager> instance;

  void onCreate() override;
  void onStart() override;
  void gaEndLevel();
};

}  // namespace quarterturn
