// A press casts a ray from the main camera; a miss keeps the earlier selection, but says so:
// a press beside the pieces followed by a swipe must not turn the piece chosen before.
#include "rig/control2.h"

#include "host/host.h"

namespace quarterturn {

const host::TypeInfo& control2::typeInfo() {
  static const host::TypeInfo info{"control2", {}, {}, host::factory<control2>()};
  return info;
}

void control2::onCreate() {
  if (!instance) instance = host::Ref<control2>(*this);
}

void control2::onUpdate() {
  const host::Pointer& pointer = host().pointer();
  if (!pointer.wentDown(0)) return;
  lastPressMissed_ = static_cast<bool>(ClickedObject);
  const host::Camera* camera = host().scenes().mainCamera();
  if (!camera) return;
  const host::Ray ray = camera->screenPointToRay(pointer.position());
  if (auto hit = host().physics().raycast(ray)) {
    ClickedObject = hit->object;
    lastPressMissed_ = false;
  }
}

}  // namespace quarterturn
