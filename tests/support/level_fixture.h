// A headless engine with one code-built level, and the gestures a player makes on it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/code_level.h"
#include "engine/engine.h"
#include "support/gestures.h"

namespace quarterturn::testing {

// Puts a level design into a scene, loads it, then drives it by screen gestures and counted
// frames. The fixed step is set when the engine is built, and load has to come before anything
// that looks up a piece by name. Gestures start from a piece's screen position; tests read the
// outcome back from node angles and log lines.
inline engine::EngineConfig configWithStep(double dt) {
  engine::EngineConfig c;
  c.fixedDeltaTime = dt;
  return c;
}

class LevelFixture : public ::testing::Test {
 protected:
  explicit LevelFixture(double dt = 1.0 / 60.0) : e(configWithStep(dt)) {}

  void load(content::CodeLevelSpec design, int buildIndex = 1) {
    e.addScene(content::codeLevelScene(buildIndex, "Level" + std::to_string(buildIndex),
                                       std::move(design)));
    e.loadNow(buildIndex);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.runFrame();
  }
  glm::vec2 at(std::string_view name) { return content::screenPositionOf(e, name); }
  // Press on `piece`, run `held` frames, release `offset` away; the release frame runs too.
  void swipe(std::string_view piece, glm::vec2 offset, int held = 4) {
    // The position is read once, before the press, so the drag does not follow a piece that moves
    // meanwhile.
    Gestures(e).drag(at(piece), offset, held);
  }
  void tap(glm::vec2 where) { Gestures(e).tap(where); }
  engine::Node& node(std::string_view name) {
    // A missing name throws with that name in the message, so callers get a reference they need
    // not check.
    engine::Node* n = e.findNode(name);
    if (!n) throw std::runtime_error("no node " + std::string(name));
    return *n;
  }
  glm::vec3 euler(std::string_view name) { return node(name).localEulerAngles(); }
  const std::vector<std::string>& log() { return e.logSink().lines(); }
  long countLog(std::string_view prefix) {
    return std::count_if(log().begin(), log().end(),
                         [&](const std::string& l) { return l.starts_with(prefix); });
  }

  engine::Engine e;
};

inline content::CodeLevelSpec twoPieces(glm::vec3 a = {}, glm::vec3 b = {},
                                        std::string check = "ConditionLevel1") {
  return {std::move(check), {{a, "", "Untagged"}, {b, "", "Untagged"}}};
}

}  // namespace quarterturn::testing
