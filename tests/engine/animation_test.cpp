// Animation controllers as the engine plays them, and screen buttons from scene files.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/presentation.h"
#include "engine/scene_file/scene_entry.h"
#include "engine/ui_button.h"
#include "host/fields.h"

namespace quarterturn::engine {
namespace {

class Counter final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo() {
    static const host::TypeInfo info{"Counter",
                                     {host::operation<Counter, &Counter::count>("count")},
                                     {},
                                     host::factory<Counter>()};
    return info;
  }
  const host::TypeInfo& type() const override { return typeInfo(); }
  void count() { ++counted; }
  int counted = 0;
};

class Animation : public ::testing::Test {
 protected:
  Animation() : e(config()) {
    registerEngineTypes(types);
    types.add(Counter::typeInfo());
    e.addScene(
        sceneFileEntry({1, "Animated", QT_SOURCE_DIR "/tests/engine/scene_file/data/animated.json"},
                       types, &extras));
    e.loadNow(1);
    mover = e.findNode("Mover");
    if (!mover)
      throw std::runtime_error(e.logSink().lines().empty() ? "no scene" : e.logSink().lines()[0]);
    animator = mover->handle().getComponent<TriggerAnimator>();
    counter = mover->handle().getComponent<Counter>();
  }
  static EngineConfig config() {
    EngineConfig c;
    c.fixedDeltaTime = 0.125;  // exact in binary, so key times fall on frames
    return c;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.runFrame();
  }
  TypeRegistry types;
  SceneExtras extras;
  Engine e;
  Node* mover = nullptr;
  TriggerAnimator* animator = nullptr;
  Counter* counter = nullptr;
};

TEST_F(Animation, TriggersClipsEventsAndTransitions) {
  ASSERT_NE(animator, nullptr);
  frames(2);
  EXPECT_EQ(animator->stateName(), "Rest");
  animator->setTrigger("nothing leads anywhere with this");
  EXPECT_EQ(animator->stateName(), "Rest");

  animator->setTrigger("hop");
  EXPECT_EQ(animator->stateName(), "Hop");
  frames(1);  // 0.125 s in: the event at 0 has fired, and the key is an eighth of the way
  EXPECT_EQ(counter->counted, 1);
  EXPECT_NEAR(mover->localPosition().y, 0.5, 1e-9);
  frames(3);  // 0.5 s: the second event
  EXPECT_EQ(counter->counted, 2);
  EXPECT_NEAR(mover->localPosition().y, 2.0, 1e-9);
  frames(4);  // the clip ends at 1 s and its exit leads to the looping state
  EXPECT_NEAR(mover->localPosition().y, 4.0, 1e-9);
  EXPECT_EQ(animator->stateName(), "Spin");
  frames(8);  // two loops of 0.5 s, one event each
  EXPECT_EQ(counter->counted, 4);
  animator->setTrigger("stop");  // from any state
  EXPECT_EQ(animator->stateName(), "Rest");
}

TEST_F(Animation, TimeScaleZeroHoldsTheClip) {
  animator->setTrigger("hop");
  frames(2);
  e.clock().setTimeScale(0);
  frames(10);
  EXPECT_NEAR(mover->localPosition().y, 1.0, 1e-9);
  EXPECT_EQ(counter->counted, 1);
}

TEST_F(Animation, ButtonElementsArePressedThroughThePointer) {
  const Node* button = e.findNode("Press Me");
  ASSERT_NE(button, nullptr);
  const auto* b = button->handle().getComponent<UiButton>();
  ASSERT_NE(b, nullptr);
  const glm::vec2 centre = b->centre(e.screenSize());
  EXPECT_EQ(centre, glm::vec2(360, 320));
  e.pointerInput().press({centre.x + 99, centre.y});
  frames(1);
  e.pointerInput().release(centre);
  e.pointerInput().press({centre.x + 101, centre.y});  // just outside
  frames(1);
  // Both bindings ran, once: the press outside did nothing.
  EXPECT_EQ(counter->counted, 2);
}

}  // namespace
}  // namespace quarterturn::engine
