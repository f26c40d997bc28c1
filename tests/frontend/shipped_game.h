// The shipped scenes on an in-memory engine, played through the front end's loop body.
#pragma once

#include <functional>

#include "content/game_scenes.h"
#include "engine/engine.h"
#include "frontend/frame_stepper.h"
#include "frontend/keyboard_play.h"
#include "rig/SwipeDetector.h"

namespace quarterturn::testing {

struct ShippedGame {
  content::GameContent content;  // outlives the engine, whose scene list refers to it
  engine::Engine engine;
  frontend::KeyboardPlay keys{engine, content.extras};
  frontend::FrameStepper stepper{engine, keys};

  ShippedGame() { content::addGameScenes(engine, content); }

  // Display frames `1/hz` apart until `done` holds; false if it never does.
  bool playUntil(const std::function<bool()>& done, double hz = 60, int patience = 3000) {
    for (int i = 0; i < patience; ++i) {
      if (done()) return true;
      stepper.tick(1.0 / hz);
    }
    return done();
  }

  // Loads a level and waits, as autoplay does, for its intro to unlock the pieces.
  bool openLevel(int buildIndex) {
    engine.loadNow(buildIndex);
    engine.runFrame();
    return playUntil([this] { return unlocked() && engine.routines().runningRoutines() == 0; });
  }

  static bool unlocked() {
    const SwipeDetector* rig = SwipeDetector::instance.get();
    return rig && rig->enabled() && rig->isControllActive;
  }
};

}  // namespace quarterturn::testing
