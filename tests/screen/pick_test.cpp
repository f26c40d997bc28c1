// Drawing agrees with picking: where a press on a piece lands, that piece is drawn, and the
// engine's ray there hits that same piece, on a tall phone and on a wide monitor. A press a
// little beside a piece selects it too (its hit volumes are a little wider than its cubes);
// one further off selects nothing and turns nothing.
#include <algorithm>
#include <array>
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
  // How far beyond a drawn cube a press still selects the piece, in world units: what its
  // parts' hit volumes (a part of piece/body/part, scaled with the body) reach past the cube.
  static float marginOf(const host::Object& piece) {
    const engine::Node* body = engine::nodeOf(piece)->children().at(0);
    const engine::Node* part = body->children().at(0);
    return static_cast<float>((part->collider()->size.x - 1) / 2 * body->localScale().x);
  }
  static float marginPxAt(const host::Camera& camera, const host::Object& piece) {
    return glm::distance(
        camera.worldToScreenPoint(piece->position()),
        camera.worldToScreenPoint(piece->position() + glm::vec3(marginOf(piece), 0, 0)));
  }
  bool drawnNear(const Image& ids, glm::vec2 at, const host::Object& piece, float radius) {
    const int r = static_cast<int>(radius) + 1;
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx)
        if (drawnAt(ids, at + glm::vec2(dx, dy)) == piece) return true;
    return false;
  }
  bool inside(glm::vec2 at) const {
    return at.x >= 0 && at.y >= 0 && at.x < static_cast<float>(GetParam().x) &&
           at.y < static_cast<float>(GetParam().y);
  }

  std::vector<host::Object> pieces_;
};

TEST_P(ForgivingTaps, BesideAPieceSelectsItAndFurtherOffSelectsNothing) {
  setScreen(GetParam());
  const std::array<glm::vec2, 4> directions{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
  int within = 0, beyond = 0, swiped = 0, besideOther = 0, sampled = 0;
  for (const auto& entry : e().sceneList()) {
    if (entry.buildIndex == 0) continue;
    ASSERT_TRUE(e().loadNow(entry.buildIndex));
    frames(1);
    SCOPED_TRACE(entry.name);
    pieces_ = frontend::rigPieces();
    const Image ids = drawIds(build());
    const host::Camera& camera = *e().scenes().mainCamera();

    // Drawn wins: wherever a piece or the base plate is drawn (away from its outline), a
    // press there picks that same thing, or the piece it lies just beside.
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
        ++sampled;
        const host::Object drawn = drawnAt(ids, at), picked = pickedAt(at);
        if (picked == drawn) continue;
        // Only just beside another piece may that piece's wider volume come first: where two
        // pieces (or a piece and the plate behind it) meet on the screen.
        ASSERT_TRUE(picked) << drawn->name() << " is drawn at " << at.x << "," << at.y;
        ASSERT_NE(picked->name(), "Plane") << "at " << at.x << "," << at.y;
        ASSERT_TRUE(drawnNear(ids, at, picked, 1.5f * marginPxAt(camera, picked)))
            << drawn->name() << " is drawn at " << at.x << "," << at.y << ", far from "
            << picked->name() << ", which is picked";
        ++besideOther;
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

    std::optional<std::pair<host::Object, glm::vec2>> missAt;
    for (const host::Object& piece : pieces_) {
      const glm::vec2 centre = camera.worldToScreenPoint(piece->position());
      const float marginPx = marginPxAt(camera, piece);
      for (const glm::vec2 d : directions) {
        // The piece's outline on this side: the last pixel drawn as the piece, going out.
        glm::vec2 edge = centre;
        for (glm::vec2 p = centre; inside(p); p += d)
          if (drawnAt(ids, p) == piece) edge = p;
        const glm::vec2 near = edge + d * (0.5f * marginPx + 1);
        const glm::vec2 far = edge + d * (2 * marginPx + 2);
        // Where the margins of two pieces meet (in the gap between them) either may win.
        const bool nearAnother = std::any_of(pieces_.begin(), pieces_.end(), [&](auto& other) {
          return other != piece && drawnNear(ids, near, other, 1.5f * marginPxAt(camera, other));
        });
        if (inside(near) && idAt(ids, near) == 0 && !onAButton(near) && !nearAnother) {
          EXPECT_EQ(pickedAt(near), piece)
              << piece->name() << ": " << near.x << "," << near.y << " is within the margin";
          ++within;
        }
        // Beyond the margin of every cube of the piece, not only of the one on this line.
        if (!inside(far) || idAt(ids, far) != 0 || onAButton(far) ||
            drawnNear(ids, far, piece, 1.9f * marginPx))
          continue;
        EXPECT_NE(pickedAt(far), piece)
            << piece->name() << ": " << far.x << "," << far.y << " is beyond the margin";
        ++beyond;
        if (!pickedAt(far) && !missAt) missAt = {piece, far};
      }
    }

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
  // Drawn wins almost everywhere: the pixels where a neighbour's margin comes first are few.
  EXPECT_LT(besideOther * 100, sampled) << besideOther << " of " << sampled;
  // Every level was tried on some side of some piece.
  EXPECT_GT(within, 40);
  EXPECT_GT(beyond, 40);
  EXPECT_GE(swiped, 20);
}

INSTANTIATE_TEST_SUITE_P(Screens, ForgivingTaps,
                         ::testing::Values(glm::ivec2(412, 915), glm::ivec2(640, 360)));

INSTANTIATE_TEST_SUITE_P(Screens, DrawingAgreesWithPicking,
                         ::testing::Values(glm::ivec2(360, 840), glm::ivec2(640, 360)));

}  // namespace
}  // namespace quarterturn::testing
