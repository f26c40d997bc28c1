// Headless demo: a two-piece level solved by taps and swipes through the real input path.
#include <cstdio>
#include <string>

#include "content/code_level.h"
#include "engine/engine.h"
#include "flow/levelManager.h"
#include "rig/SwipeDetector.h"

using namespace quarterturn;

namespace {

// Presses on the piece, holds for a few frames, and releases `offset` pixels away.
void swipe(engine::Engine& e, const char* piece, glm::vec2 offset, const char* what) {
  const glm::vec2 at = content::screenPositionOf(e, piece);
  std::printf("-- frame %ld: swipe %s on %s at (%.0f, %.0f)\n", e.frame() + 1, what, piece,
              static_cast<double>(at.x), static_cast<double>(at.y));
  e.pointerInput().press(at);
  for (int i = 0; i < 6; ++i) e.runFrame();
  e.pointerInput().release(at + offset);
  for (int i = 0; i < 30; ++i) e.runFrame();
}

}  // namespace

int main() {
  engine::Engine e;
  e.logSink().setListener([&](std::string_view line) {
    std::printf("%6ld  %.*s\n", e.frame(), static_cast<int>(line.size()), line.data());
  });
  // Cube1 lies a quarter turn short of upside down; Cube2 is upside down but faces sideways.
  e.addScene(content::codeLevelScene(
      1, "Level1",
      {"ConditionLevel1", {{{90, 0, 0}, "", "Untagged"}, {{0, 90, 180}, "", "Untagged"}}}));
  e.loadNow(1);
  std::printf("Quarter Turn headless demo: level 1, two pieces\n");
  e.runFrame();

  swipe(e, "Cube1", {0, 200}, "up");
  swipe(e, "Cube2", {200, 0}, "right");

  const bool won = levelManager::instance && levelManager::instance->isWinner;
  const bool locked = SwipeDetector::instance && !SwipeDetector::instance->isControllActive;
  std::printf("verdict: %s (isWinner=%s, isControllActive=%s)\n", won ? "WIN" : "not solved",
              won ? "true" : "false", locked ? "false" : "true");
  return won ? 0 : 1;
}
