// The SDK keeps our callbacks; they hold a handle, so a destroyed component is never called.
#include "services/fbInit.h"

#include "host/host.h"

namespace quarterturn {

const host::TypeInfo& fbInit::typeInfo() {
  static const host::TypeInfo info{"fbInit", {}, {}, host::factory<fbInit>()};
  return info;
}

void fbInit::onCreate() {
  object()->keepAcrossLoads();
  host::Social& social = host().social();
  // When the SDK is already running, only the activation is reported and no second set of
  // callbacks is registered.
  if (social.isInitialized()) {
    social.activateApp();
    return;
  }
  const host::Ref<fbInit> self(*this);
  social.initialize(
      [self] {
        if (fbInit* f = self.get()) f->InitCallback();
      },
      [self](bool shown) {
        if (fbInit* f = self.get()) f->OnHideShow(shown);
      });
}

void fbInit::InitCallback() {
  host::Social& social = host().social();
  // The callback is given no result, so success is read back from the SDK.
  if (social.isInitialized()) {
    social.activateApp();
  } else {
    host().log().write("Failed to Initialize the Facebook SDK");
  }
}

void fbInit::OnHideShow(bool isGameShown) {
  // Showing the game again sets the scale to 1, whatever it was before the hide.
  host().clock().setTimeScale(isGameShown ? 1.0f : 0.0f);
}

}  // namespace quarterturn
