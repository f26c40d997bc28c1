// Less motion: a bouncing object is drawn at its own size while its bounce plays, with what
// hangs below it in place, and objects that do not bounce are drawn exactly as before.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/presentation.h"
#include "support/scratch_scene.h"
#include "view/frame_view_builder.h"

namespace quarterturn::view {
namespace {

// A bounce under a scaled, turned parent, its shape one unit off centre; a still piece
// beside it; a piece that only fades.
constexpr const char* kScene = R"({
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
     "components": [{"type": "Camera"}]},
    {"name": "Holder", "transform": {"position": [1, 2, 0], "euler": [0, 30, 0], "scale": [0.5, 0.5, 0.5]},
     "children": [
       {"name": "Bouncer", "animation": "Bounce", "components": [{"type": "Animator"}],
        "children": [{"name": "Body", "transform": {"position": [1, 0, 0]},
                      "shape": {"cubes": [{"at": [0, 0, 0], "color": "#ff0000"}]}}]}]},
    {"name": "Still", "transform": {"position": [-2, 0, 0], "scale": [2, 2, 2]},
     "shape": {"cubes": [{"at": [0, 0, 0], "color": "#00ff00"}]}},
    {"name": "Fader", "animation": "Fade", "components": [{"type": "Animator"}],
     "transform": {"scale": [3, 3, 3]},
     "shape": {"cubes": [{"at": [0, 0, 0], "color": "#0000ff"}]}}
  ],
  "animationControllers": [
    {"name": "Bounce", "states": [{"name": "Up", "clip": {"length": 1, "loop": true, "tracks": [
       {"property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.5, "value": [1.6, 1.6, 1.6]},
                                      {"time": 1, "value": [1, 1, 1]}]}]}}]},
    {"name": "Fade", "states": [{"name": "Fading", "clip": {"length": 1, "loop": true, "tracks": [
       {"property": "opacity", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0.5}]}]}}]}
  ]
})";

class ReducedMotionTest : public testing::ScratchSceneTest {
 protected:
  ReducedMotionTest() { loadScene(kScene, "reduced-motion"); }
  glm::mat4 world(std::string_view name, bool reduced) {
    FrameView v;
    v.reducedMotion = reduced;
    buildFrameView(e, extras, {}, v);
    for (const PieceView& p : v.pieces)
      if (p.name == name) return p.world;
    ADD_FAILURE() << "no piece " << name;
    return {};
  }
  static void expectNear(const glm::mat4& a, const glm::mat4& b, const char* what) {
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r)
        EXPECT_NEAR(a[c][r], b[c][r], 1e-5f) << what << " [" << c << "][" << r << "]";
  }
};

TEST_F(ReducedMotionTest, TheBounceIsDrawnAtRestAndNothingElseChanges) {
  for (int i = 0; i < 30; ++i) e.runFrame();  // half-way up the bounce
  const engine::Node& bouncer = *e.findNode("Bouncer");
  ASSERT_GT(bouncer.localScale().x, 1.3);
  const glm::dvec3 bounce = bouncer.localScale();

  // At rest the body is the holder's matrix, then its own offset: no bounce in between.
  const glm::dmat4 holder = e.findNode("Holder")->worldMatrix();
  const glm::dmat4 atRest = holder * glm::dmat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1);
  expectNear(world("Body", true), glm::mat4(atRest), "reduced");
  expectNear(world("Body", false), glm::mat4(e.findNode("Body")->worldMatrix()), "full motion");
  EXPECT_NE(world("Body", false), world("Body", true));
  for (const char* still : {"Still", "Fader"})
    EXPECT_EQ(world(still, true), world(still, false)) << still;
  EXPECT_EQ(bouncer.localScale(), bounce) << "the animation itself is left alone";
}

TEST_F(ReducedMotionTest, TheFingerprintSaysWhichWayItWasDrawn) {
  e.runFrame();
  FrameView full, reduced;
  reduced.reducedMotion = true;
  buildFrameView(e, extras, {}, full);
  buildFrameView(e, extras, {}, reduced);
  EXPECT_NE(full.fingerprint, reduced.fingerprint);
  reduced.clear();
  EXPECT_TRUE(reduced.reducedMotion) << "clear() keeps the player's choice";
}

}  // namespace
}  // namespace quarterturn::view
