// Drawing agrees with picking: where a press on a piece lands, that piece is drawn, and the
// engine's ray there hits that same piece, on a tall phone and on a wide monitor. A press
// within 12 pixels of a piece's outline selects it too (its hit volumes have margins), or the
// piece drawn nearer to it where two margins meet; one further off selects nothing and turns
// nothing.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/inspect.h"
#include "engine/node.h"
#include "engine/screen_layout.h"
#include "engine/ui_button.h"
#include "rig/SwipeDetector.h"
#include "rig/control2.h"
#include "screen_fixture.h"

namespace quarterturn::testing {
namespace {

class DrawingAgreesWithPicking : public ScreenFixture,
                                 public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(DrawingAgreesWithPicking, OnEveryPieceOfEveryLevel) {
  setScreen(GetParam());
  for (const auto& entry : e().sceneList()) {
    if (entry.buildIndex == 0) continue;  // the menu has no pieces to turn
    ASSERT_TRUE(e().loadNow(entry.buildIndex));
    frames(1);
    SCOPED_TRACE(entry.name);
    const view::FrameView& v = build();
    const Image ids = drawIds(v);
    const auto pieces = frontend::rigPieces();
    ASSERT_FALSE(pieces.empty());
    for (const host::Object& piece : pieces) {
      // What `press @CubeN` presses.
      const glm::vec2 at = screenPointOf(piece);
      const glm::ivec4 px = ids.at(at);
      const auto id = static_cast<std::uint32_t>(px.r | px.g << 8 | px.b << 16);
      ASSERT_GT(id, 0u) << piece->name() << ": nothing drawn at " << at.x << "," << at.y;
      const auto& shapes = game.content().extras.shapes();
      ASSERT_LE(id, shapes.size());
      EXPECT_EQ(frontend::pieceOf(shapes[id - 1].object), piece)
          << piece->name() << ": " << shapes[id - 1].object->name() << " is drawn there";
      const auto hit = e().physics().raycast(e().scenes().mainCamera()->screenPointToRay(at));
      ASSERT_TRUE(hit) << piece->name() << ": the tap hits nothing";
      EXPECT_EQ(frontend::pieceOf(hit->object), piece) << piece->name();
    }
  }
}

class ForgivingTaps : public ScreenFixture, public ::testing::WithParamInterface<glm::ivec2> {
 protected:
  // A press this far from a piece's drawn outline (CSS pixels, a phone's at 1 per pixel)
  // still selects it.
  static constexpr float kMarginPx = 12;

  // The rig piece, or the base plate, that a drawn shape or a hit part belongs to.
  host::Object ownerOf(host::Object o) const {
    for (; o; o = o->parent())
      if (o->name() == "Plane" || std::find(pieces_.begin(), pieces_.end(), o) != pieces_.end())
        return o;
    return {};
  }
  // What is drawn at a pixel: 0 for nothing, else a shape's id.
  static std::uint32_t idAt(const Image& ids, glm::vec2 at) {
    const glm::ivec4 px = ids.at(at);
    return static_cast<std::uint32_t>(px.r | px.g << 8 | px.b << 16);
  }
  host::Object drawnAt(const Image& ids, glm::vec2 at) {
    const std::uint32_t id = idAt(ids, at);
    const auto& shapes = game.content().extras.shapes();
    return id == 0 || id > shapes.size() ? host::Object() : ownerOf(shapes[id - 1].object);
  }
  host::Object pickedAt(glm::vec2 at) {
    const auto hit = e().physics().raycast(e().scenes().mainCamera()->screenPointToRay(at));
    return hit ? ownerOf(hit->object) : host::Object();
  }
  bool onAButton(glm::vec2 at) {
    bool on = false;
    e().scenes().forEachComponent([&](host::Component& c) {
      const auto* b = dynamic_cast<const engine::UiButton*>(&c);
      on = b && b->enabled() && b->object()->activeInHierarchy() &&
           b->contains(at, e().screenSize());
      return on;
    });
    return on;
  }
  // How far beyond a drawn cube its hit volume reaches, in world units: a part of
  // piece/body/part, scaled with the body.
  static float marginOf(const host::Object& piece) {
    const engine::Node* body = engine::nodeOf(piece)->children().at(0);
    const engine::Node* part = body->children().at(0);
    return static_cast<float>(part->collider()->margin * body->localScale().x);
  }
  static float marginPxAt(const host::Camera& camera, const host::Object& piece) {
    return glm::distance(
        camera.worldToScreenPoint(piece->position()),
        camera.worldToScreenPoint(piece->position() + glm::vec3(marginOf(piece), 0, 0)));
  }
  // How far the nearest pixel drawn as the piece is from a point, up to a radius (beyond it,
  // infinity).
  float distanceTo(const Image& ids, glm::vec2 at, const host::Object& piece, float radius) {
    const int r = static_cast<int>(radius) + 1;
    float best = INFINITY;
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) {
        const glm::vec2 d(static_cast<float>(dx), static_cast<float>(dy));
        if (glm::length(d) < best && drawnAt(ids, at + d) == piece) best = glm::length(d);
      }
    return best;
  }
  bool inside(glm::vec2 at) const {
    return at.x >= 0 && at.y >= 0 && at.x < static_cast<float>(GetParam().x) &&
           at.y < static_cast<float>(GetParam().y);
  }

  std::vector<host::Object> pieces_;
};

TEST_P(ForgivingTaps, BesideAPieceSelectsItAndFurtherOffSelectsNothing) {
  setScreen(GetParam());
  // Eight ways out from a piece's middle: along the screen's axes, and the diagonals, where
  // the camera's tilt draws the cubes' corners.
  std::vector<glm::vec2> directions;
  for (int k = 0; k < 8; ++k) {
    const float a = glm::radians(45.0f * static_cast<float>(k));
    directions.emplace_back(std::cos(a), std::sin(a));
  }
  int beyond = 0, swiped = 0, nearer = 0;
  for (const auto& entry : e().sceneList()) {
    if (entry.buildIndex == 0) continue;
    ASSERT_TRUE(e().loadNow(entry.buildIndex));
    frames(1);
    SCOPED_TRACE(entry.name);
    pieces_ = frontend::rigPieces();
    const Image ids = drawIds(build());
    const host::Camera& camera = *e().scenes().mainCamera();

    // Drawn wins: wherever a piece or the base plate is drawn (away from its outline), a
    // press there picks that same thing, whatever margins reach over it.
    for (int y = 1; y < GetParam().y - 1; y += 4)
      for (int x = 1; x < GetParam().x - 1; x += 4) {
        const glm::vec2 at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        const std::uint32_t id = idAt(ids, at);
        if (id == 0 || !drawnAt(ids, at)) continue;
        bool interior = true;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            interior = interior && idAt(ids, at + glm::vec2(dx, dy)) == id;
        if (!interior) continue;
        const host::Object drawn = drawnAt(ids, at), picked = pickedAt(at);
        ASSERT_EQ(picked, drawn) << drawn->name() << " is drawn at " << at.x << "," << at.y << ", "
                                 << (picked ? picked->name() : "nothing") << " is picked";
      }

    // Buttons win: no piece's hit volume reaches under a button that a press can reach.
    e().scenes().forEachComponent([&](host::Component& c) {
      const auto* b = dynamic_cast<const engine::UiButton*>(&c);
      if (!b || !b->enabled() || !b->object()->activeInHierarchy()) return false;
      const engine::ScreenRect r =
          engine::layOut(b->rectOn(glm::vec2(GetParam())), glm::dvec2(GetParam()));
      for (int i = 0; i <= 6; ++i)
        for (int j = 0; j <= 6; ++j) {
          const glm::vec2 p(glm::mix(r.min, r.max, glm::dvec2(i / 6.0, j / 6.0)));
          if (inside(p)) {
            EXPECT_FALSE(pickedAt(p)) << b->object()->name() << " at " << p.x << "," << p.y;
          }
        }
      return false;
    });

    int within = 0;
    std::optional<std::pair<host::Object, glm::vec2>> missAt;
    for (const host::Object& piece : pieces_) {
      const glm::vec2 centre = camera.worldToScreenPoint(piece->position());
      const float marginPx = marginPxAt(camera, piece);
      for (const glm::vec2 d : directions) {
        // The piece's outline on this side: the last pixel drawn as the piece, going out.
        glm::vec2 edge = centre;
        for (glm::vec2 p = centre; inside(p); p += d)
          if (drawnAt(ids, p) == piece) edge = p;
        // A margin's width out, where nothing else is drawn and no button is: the piece, or
        // the piece drawn nearer to the press where two margins meet.
        const glm::vec2 near = edge + d * kMarginPx;
        if (inside(near) && idAt(ids, near) == 0 && !onAButton(near)) {
          const float own = distanceTo(ids, near, piece, kMarginPx + 2);
          host::Object expected = piece;
          float closest = own;
          bool tied = false;
          for (const host::Object& other : pieces_) {
            if (other == piece) continue;
            const float theirs = distanceTo(ids, near, other, kMarginPx + 2);
            tied = tied || std::abs(theirs - closest) < 2;
            if (theirs < closest) {
              closest = theirs;
              expected = other;
            }
          }
          if (!tied) {
            EXPECT_EQ(pickedAt(near), expected) << piece->name() << ": " << near.x << "," << near.y
                                                << " is " << own << " px from its outline";
            ++within;
            nearer += expected != piece;
          }
        }
        // Beyond the margin of every cube of the piece, not only of the one on this line.
        const glm::vec2 far = edge + d * (2 * marginPx + 2);
        if (!inside(far) || idAt(ids, far) != 0 || onAButton(far) ||
            distanceTo(ids, far, piece, 1.9f * marginPx) < INFINITY)
          continue;
        EXPECT_NE(pickedAt(far), piece)
            << piece->name() << ": " << far.x << "," << far.y << " is beyond the margin";
        ++beyond;
        if (!pickedAt(far) && !missAt) missAt = {piece, far};
      }
    }
    // Every level is tried on some side of some piece.
    EXPECT_GT(within, 0);

    // Once a level, after the looks above (the level moves from here on), with recognition
    // on: select a piece, then swipe from a press beyond its margin that hits nothing.
    // Nothing turns; the same swipe begun on the piece turns it.
    if (!missAt) continue;
    for (int f = 0; f < 120 && !SwipeDetector::instance->enabled(); ++f) frames(1);
    if (!SwipeDetector::instance->enabled() || !SwipeDetector::instance->isControllActive)
      continue;  // the tutorial's first steps
    ++swiped;
    const auto& [piece, far] = *missAt;
    const glm::vec2 centre = camera.worldToScreenPoint(piece->position());
    const glm::vec2 along(150, 0);  // sideways: every piece turns so
    const auto swipeFrom = [&](glm::vec2 from) {
      e().pointerInput().press(from);
      frames(1);
      e().pointerInput().release(from + along);
      frames(15);
    };
    e().pointerInput().press(centre);
    e().pointerInput().release(centre);
    frames(2);
    ASSERT_EQ(ownerOf(control2::instance->ClickedObject), piece);
    const glm::vec3 before = piece->localEulerAngles();
    swipeFrom(far);
    EXPECT_EQ(ownerOf(control2::instance->ClickedObject), piece) << "still selected";
    EXPECT_EQ(piece->localEulerAngles(), before)
        << piece->name() << " turned by a swipe begun at " << far.x << "," << far.y;
    swipeFrom(centre);
    EXPECT_NE(piece->localEulerAngles(), before) << piece->name() << ": the swipe on it";
  }
  // Where two margins meet, the nearer piece was tried too; and presses beyond were.
  EXPECT_GT(nearer, 0);
  EXPECT_GT(beyond, 40);
  EXPECT_GE(swiped, 20);
}

INSTANTIATE_TEST_SUITE_P(Screens, ForgivingTaps,
                         ::testing::Values(glm::ivec2(412, 915), glm::ivec2(915, 412),
                                           glm::ivec2(640, 360)));

INSTANTIATE_TEST_SUITE_P(Screens, DrawingAgreesWithPicking,
                         ::testing::Values(glm::ivec2(360, 840), glm::ivec2(640, 360)));

}  // namespace
}  // namespace quarterturn::testing
