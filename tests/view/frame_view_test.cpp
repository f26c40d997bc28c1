// The frame view: opacity multiplies down the tree, hidden and faded things are left out,
// the highlight follows the piece, and the fingerprint changes exactly when the picture does.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/engine.h"
#include "engine/presentation.h"
#include "support/scratch_scene.h"
#include "view/frame_view_builder.h"

namespace quarterturn::view {
namespace {

// A panel that fades to half over a second, with a label inside; a label that is faded out;
// a piece of two cubes; a burst.
constexpr const char* kScene = R"({
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
     "components": [{"type": "Camera"}]},
    {"name": "Panel", "animation": "Fade", "components": [{"type": "Animator"}],
     "ui": {"kind": "panel", "rect": {"size": [400, 300]}, "color": "#102030"},
     "children": [
       {"name": "Inner", "animation": "Half", "components": [{"type": "Animator"},
          {"type": "Text", "fields": {"text": "HELLO"}}],
        "ui": {"kind": "text", "rect": {"size": [300, 80]}, "fontSize": 40}}]},
    {"name": "Gone", "animation": "Gone", "components": [{"type": "Animator"},
       {"type": "Text", "fields": {"text": "UNSEEN"}}],
     "ui": {"kind": "text", "rect": {"size": [300, 80]}}},
    {"name": "Piece", "children": [
       {"name": "Body", "shape": {"cubes": [{"at": [0, 0, 0], "color": "#ff0000", "mark": "star"},
                                             {"at": [1, 0, 0], "color": "#00ff00", "mark": "sparkle"}]}}]},
    {"name": "Burst", "components": [{"type": "ParticleEffect"}]},
    {"name": "Pinned", "transform": {"position": [1, 1, 4]},
     "ui": {"kind": "anchor", "rect": {"anchor": [1, 1], "offset": [-100, -50]}},
     "children": [{"name": "Gem", "shape": {"cubes": [{"at": [0, 0, 0], "color": "#4fc3f7"}]}}]}
  ],
  "animationControllers": [
    {"name": "Fade", "states": [{"name": "Fading", "clip": {"length": 1, "tracks": [
       {"property": "opacity", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0.5}]}]}}]},
    {"name": "Half", "states": [{"name": "Half", "clip": {"length": 0.1, "tracks": [
       {"property": "opacity", "keys": [{"time": 0, "value": 0.5}]}]}}]},
    {"name": "Gone", "states": [{"name": "Gone", "clip": {"length": 0.1, "tracks": [
       {"property": "opacity", "keys": [{"time": 0, "value": 0}]}]}}]}
  ]
})";

class FrameViewTest : public testing::ScratchSceneTest {
 protected:
  FrameViewTest() { loadScene(kScene, "frame-view"); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.runFrame();
  }
  const UiView* ui(std::string_view text) const {
    for (const UiView& u : v.ui)
      if (u.text == text) return &u;
    return nullptr;
  }

  FrameView v;
};

TEST_F(FrameViewTest, OpacityMultipliesDownAndFadedElementsAreLeftOut) {
  frames(61);  // past the fade's end
  buildFrameView(e, extras, {}, v);
  ASSERT_EQ(v.ui.size(), 2u) << "the panel and its label; the faded-out label is not drawn";
  EXPECT_EQ(v.ui[0].kind, UiKind::Panel);
  EXPECT_FLOAT_EQ(v.ui[0].opacity, 0.5f);
  ASSERT_TRUE(ui("HELLO"));
  EXPECT_FLOAT_EQ(ui("HELLO")->opacity, 0.25f);
  EXPECT_FALSE(ui("UNSEEN"));
  // Centred on a 720×1280 screen.
  EXPECT_EQ(v.ui[0].min, glm::vec2(160, 490));
  EXPECT_EQ(v.ui[0].max, glm::vec2(560, 790));

  e.findNode("Panel")->setActive(false);
  buildFrameView(e, extras, {}, v);
  EXPECT_TRUE(v.ui.empty()) << "an inactive panel hides its children too";
}

TEST_F(FrameViewTest, PiecesCarryTheirCubesMarksAndHighlight) {
  frames(1);
  buildFrameView(e, extras, {}, v);
  ASSERT_EQ(v.pieces.size(), 2u);
  const PieceView& p = v.pieces[0];
  EXPECT_EQ(p.name, "Body");
  EXPECT_FALSE(p.highlighted);
  ASSERT_EQ(p.cubeCount, 2u);
  EXPECT_EQ(v.cubes[p.firstCube].mark, Mark::Star);
  EXPECT_EQ(v.cubes[p.firstCube + 1].mark, Mark::None) << "an unknown mark is left off";
  EXPECT_EQ(v.cubes[p.firstCube + 1].color, glm::vec4(0, 1, 0, 1));

  // The rig selects the piece's root; its shaped child shows the highlight.
  buildFrameView(e, extras, e.findNode("Piece")->handle(), v);
  EXPECT_TRUE(v.pieces[0].highlighted);
}

TEST_F(FrameViewTest, FingerprintFollowsThePicture) {
  frames(61);
  buildFrameView(e, extras, {}, v);
  const std::uint64_t still = v.fingerprint;
  EXPECT_FALSE(sceneIsBusy(e, v)) << "every clip has ended";
  frames(10);
  buildFrameView(e, extras, {}, v);
  EXPECT_EQ(v.fingerprint, still) << "time passing alone changes nothing drawn";

  e.findNode("Piece")->setLocalPosition({0, 0.5, 0});
  buildFrameView(e, extras, {}, v);
  EXPECT_NE(v.fingerprint, still);

  e.findNode("Burst")->handle().getComponent<engine::BurstEffect>()->play(false);
  frames(1);
  buildFrameView(e, extras, {}, v);
  ASSERT_EQ(v.bursts.size(), 1u);
  EXPECT_TRUE(sceneIsBusy(e, v));
  frames(static_cast<int>(kBurstSeconds * 60) + 1);
  buildFrameView(e, extras, {}, v);
  EXPECT_TRUE(v.bursts.empty()) << "a burst is over after its time";
  EXPECT_FALSE(sceneIsBusy(e, v));
}

TEST_F(FrameViewTest, ADrawOffsetMovesOnlyTheDrawingOfWhatHangsBelow) {
  frames(61);
  buildFrameView(e, extras, {}, v);
  const glm::mat4 world = v.pieces[0].world;
  const std::uint64_t still = v.fingerprint;
  engine::Node& piece = *e.findNode("Piece");
  const glm::dvec3 position = piece.worldPosition();
  const glm::dquat rotation = piece.worldRotation();

  piece.handle()->setDrawOffset({0.25f, -0.5f, 0});
  buildFrameView(e, extras, {}, v);
  EXPECT_EQ(v.pieces[0].world, glm::translate(glm::mat4(1), {0.25f, -0.5f, 0}) * world)
      << "the shaped child is drawn moved with its parent";
  EXPECT_NE(v.fingerprint, still);
  EXPECT_EQ(piece.worldPosition(), position) << "the transform stays";
  EXPECT_EQ(piece.worldRotation(), rotation);
  EXPECT_EQ(e.findNode("Body")->drawnOffset(), glm::vec3(0.25f, -0.5f, 0));

  piece.handle()->setDrawOffset({});
  buildFrameView(e, extras, {}, v);
  EXPECT_EQ(v.pieces[0].world, world);
  EXPECT_EQ(v.fingerprint, still) << "back at rest, the picture is the one before";
}

TEST_F(FrameViewTest, FollowsTheScreenSize) {
  e.setScreenSize({1440, 2560});
  frames(61);
  buildFrameView(e, extras, {}, v);
  EXPECT_EQ(v.screen, glm::ivec2(1440, 2560));
  EXPECT_FLOAT_EQ(v.uiScale, 2);
  EXPECT_EQ(v.ui[0].min, glm::vec2(320, 980));
  EXPECT_FLOAT_EQ(ui("HELLO")->fontSize, 80);
}

}  // namespace
}  // namespace quarterturn::view

namespace quarterturn::view {
namespace {

// Where the frame view's own matrices put a world point on the screen, and at what depth.
glm::vec3 onScreen(const FrameView& v, glm::vec3 world) {
  const glm::vec4 clip = v.projection * v.view * glm::vec4(world, 1);
  const glm::vec2 screen = (glm::vec2(clip) / clip.w + 1.0f) / 2.0f * glm::vec2(v.screen);
  return {screen, clip.w};
}

TEST_F(FrameViewTest, AnAnchorPinsWhereItsShapesAreDrawnOnEveryScreen) {
  for (const glm::vec2 screen :
       {glm::vec2(720, 1280), glm::vec2(1080, 2520), glm::vec2(1920, 1080)}) {
    SCOPED_TRACE(screen.x);
    e.setScreenSize(screen);
    frames(1);
    buildFrameView(e, extras, {}, v);
    const PieceView& gem = v.pieces.back();
    ASSERT_EQ(gem.name, "Gem");
    const glm::vec3 drawn = onScreen(v, glm::vec3(gem.world[3]));
    const float scale = v.uiScale;
    EXPECT_NEAR(drawn.x, screen.x - 100 * scale, 0.01f);
    EXPECT_NEAR(drawn.y, screen.y - 50 * scale, 0.01f);
    // As far from the eye as where the scene put it, and the object itself has not moved.
    EXPECT_NEAR(glm::distance(glm::vec3(gem.world[3]), v.cameraPosition),
                glm::distance(glm::vec3(1, 1, 4), v.cameraPosition), 1e-3f);
    EXPECT_EQ(e.findNode("Pinned")->worldPosition(), glm::dvec3(1, 1, 4));
  }
}

// A goal of the kind a wide screen lays out apart: the card is drawn upright only; its copy
// follows the goal's pin upright (its anchor has no rectangle there) and its own anchor, not
// the goal's, on a wide screen; and the wide card is drawn on wide screens only, at the size
// its scale asks in wide layout pixels.
constexpr const char* kApart = R"({
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
     "components": [{"type": "Camera", "fields": {"wideViewHeight": 400, "wideViewWidth": 900}}]},
    {"name": "Goal", "transform": {"position": [0, 2, 0]},
     "ui": {"kind": "anchor", "rect": {"offset": [0, 300]}, "wideRect": {"scale": 0}},
     "children": [
       {"name": "Card", "shape": {"cubes": [{"at": [0, 0, 0], "color": "#102030"}]}},
       {"name": "Holder", "transform": {"position": [1, 0, 0]},
        "ui": {"kind": "anchor", "wideRect": {"anchor": [0, 0.5], "offset": [200, -100], "scale": 0.5}},
        "children": [{"name": "Copy", "shape": {"cubes": [{"at": [0, 0, 0], "color": "#ff0000"}]}}]}]},
    {"name": "Wide Card", "transform": {"position": [0, 2, 0]},
     "ui": {"kind": "anchor", "rect": {"scale": 0}, "wideRect": {"anchor": [0, 0.5], "offset": [200, 0]}},
     "shape": {"cubes": [{"at": [0, 0, 0], "color": "#203040"}]}}
  ]
})";

class PinnedApart : public testing::ScratchSceneTest {
 protected:
  PinnedApart() { loadScene(kApart, "apart"); }
  const PieceView* drawn(std::string_view name) const {
    for (const PieceView& p : v.pieces)
      if (p.name == name) return &p;
    return nullptr;
  }
  // How tall a cube of the piece is drawn, in layout pixels of the screen's layout.
  float layoutHeight(const PieceView& p) const {
    const glm::vec3 a = onScreen(v, glm::vec3(p.world * glm::vec4(0, -0.5f, 0, 1)));
    const glm::vec3 b = onScreen(v, glm::vec3(p.world * glm::vec4(0, 0.5f, 0, 1)));
    return glm::distance(glm::vec2(a), glm::vec2(b)) / v.uiScale;
  }
  FrameView v;
};

TEST_F(PinnedApart, EachLayoutDrawsItsOwnAndANestedAnchorGoesItsOwnWay) {
  e.setScreenSize({720, 1280});
  e.runFrame();
  buildFrameView(e, extras, {}, v);
  ASSERT_TRUE(drawn("Card") && drawn("Copy"));
  EXPECT_FALSE(drawn("Wide Card"));
  // The goal is pinned 300 layout pixels over the middle, and the copy 1 unit right of it.
  const glm::vec3 card = onScreen(v, glm::vec3(drawn("Card")->world[3]));
  const glm::vec3 uprightCopy = onScreen(v, glm::vec3(drawn("Copy")->world[3]));
  EXPECT_NEAR(card.y, 640 + 300, 0.05f);
  EXPECT_NEAR(uprightCopy.y, card.y, 0.05f);
  EXPECT_GT(uprightCopy.x, card.x + 10);
  const float upright = layoutHeight(*drawn("Copy"));
  for (const glm::vec2 screen :
       {glm::vec2(1280, 720), glm::vec2(915, 412), glm::vec2(2520, 1080)}) {
    SCOPED_TRACE(screen.x);
    e.setScreenSize(screen);
    e.runFrame();
    buildFrameView(e, extras, {}, v);
    EXPECT_FALSE(drawn("Card"));
    ASSERT_TRUE(drawn("Wide Card") && drawn("Copy"));
    const glm::vec3 copy = onScreen(v, glm::vec3(drawn("Copy")->world[3]));
    EXPECT_NEAR(copy.x, 200 * v.uiScale, 0.05f);
    EXPECT_NEAR(copy.y, screen.y / 2 - 100 * v.uiScale, 0.05f);
    // Half its upright size in layout pixels, however the wide view frames the scene (the
    // picture stretches it a little off the view's axis).
    EXPECT_NEAR(layoutHeight(*drawn("Copy")), upright * 0.5f, upright * 0.5f * 0.1f);
  }
}

}  // namespace
}  // namespace quarterturn::view
