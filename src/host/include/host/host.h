// Every platform service the game logic may reach, gathered behind one interface.
#pragma once

#include "host/analytics.h"
#include "host/clock.h"
#include "host/component.h"
#include "host/event.h"
#include "host/files.h"
#include "host/log.h"
#include "host/object.h"
#include "host/physics.h"
#include "host/pointer.h"
#include "host/prefs.h"
#include "host/presentation.h"
#include "host/random.h"
#include "host/scenes.h"
#include "host/scheduler.h"
#include "host/share.h"
#include "host/social.h"

namespace quarterturn::host {

// Components reach this through Component::host(), which dereferences a plain pointer set at
// attach, so the host must outlive their use of it. Services come back as references, which lets
// callers chain calls such as host().prefs().getInt() without null checks; an implementation must
// therefore supply every one.
class Host {
 public:
  virtual ~Host() = default;
  virtual Clock& clock() = 0;
  virtual Scheduler& scheduler() = 0;
  virtual Scenes& scenes() = 0;
  virtual Pointer& pointer() = 0;
  virtual Physics& physics() = 0;
  virtual Log& log() = 0;
  virtual Prefs& prefs() = 0;
  virtual Files& files() = 0;
  virtual Random& random() = 0;
  virtual Analytics& analytics() = 0;
  virtual Social& social() = 0;
  virtual Share& share() = 0;
};

}  // namespace quarterturn::host
