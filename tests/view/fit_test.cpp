// Every piece and every screen element of every shipped scene stays fully on screen, from a
// tall phone to a desktop monitor, and taps land where things are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "content/game_scenes.h"
#include "engine/camera.h"
#include "engine/inspect.h"
#include "engine/screen_layout.h"
#include "rig/level_model.h"
#include "view/frame_view_builder.h"

namespace quarterturn::view {
namespace {

struct Screen {
  const char* name;
  glm::vec2 size;
};
// Portrait phones and tablets, and the same turned sideways: a phone, the smallest one the
// layout is made for, a tablet, a monitor and a wide phone.
constexpr std::array kScreens{Screen{"9:21", {1080, 2520}},     Screen{"9:16", {720, 1280}},
                              Screen{"3:4", {1536, 2048}},      Screen{"16:9", {1920, 1080}},
                              Screen{"phone wide", {915, 412}}, Screen{"small wide", {640, 360}},
                              Screen{"4:3", {1024, 768}},       Screen{"21:9", {2520, 1080}}};

// Every scene as a player meets it; the day's puzzle on a day of two, of three and of four
// pieces, each of which lays it out its own way.
struct Visit {
  int buildIndex;
  std::string name;
  std::string day;  // fixed before the load; empty for none
};
std::vector<Visit> visits(const engine::Engine& e) {
  std::vector<Visit> out;
  for (const auto& entry : e.sceneList()) {
    if (entry.name != "Daily") {
      out.push_back({entry.buildIndex, entry.name, ""});
      continue;
    }
    for (const char* day : {"2027-01-04", "2027-01-07", "2027-01-10"})
      out.push_back({entry.buildIndex, entry.name + " " + day, day});
  }
  return out;
}
bool visit(engine::Engine& e, const Visit& v) {
  if (!v.day.empty()) e.gameClock().fixToday(v.day);
  return e.loadNow(v.buildIndex);
}

// Where a world point lands on the screen through the frame view's own matrices.
glm::vec2 project(const FrameView& v, glm::vec3 world) {
  const glm::vec4 clip = v.projection * v.view * glm::vec4(world, 1);
  return (glm::vec2(clip) / clip.w + 1.0f) / 2.0f * glm::vec2(v.screen);
}

class EveryScene : public ::testing::TestWithParam<Screen> {
 protected:
  EveryScene() : game_(app::GameOptions{}, sink_) {}
  std::ostringstream sink_;
  app::Game game_;
};

TEST_P(EveryScene, KeepsPiecesAndControlsOnScreen) {
  engine::Engine& e = game_.engine();
  e.setScreenSize(GetParam().size);
  FrameView v;
  for (const Visit& entry : visits(e)) {
    ASSERT_TRUE(visit(e, entry));
    SCOPED_TRACE(entry.name);
    buildFrameView(e, game_.content().extras, {}, v);
    ASSERT_FALSE(v.pieces.empty());
    for (const PieceView& p : v.pieces)
      for (std::uint32_t c = p.firstCube; c < p.firstCube + p.cubeCount; ++c)
        for (int corner = 0; corner < 8; ++corner) {
          const glm::vec3 offset(glm::ivec3(corner & 1, (corner >> 1) & 1, (corner >> 2) & 1));
          const glm::vec3 corner3 = offset - 0.5f;
          const glm::vec2 s =
              project(v, glm::vec3(p.world * glm::vec4(v.cubes[c].at + corner3, 1)));
          EXPECT_TRUE(s.x >= 0 && s.y >= 0 && s.x <= float(v.screen.x) && s.y <= float(v.screen.y))
              << p.name << " reaches " << s.x << "," << s.y;
        }
    // The controls stand beside the pieces, never over them.
    for (const auto& [object, element] : game_.content().extras.ui()) {
      const engine::Node* node = engine::nodeOf(object);
      if (element.kind != engine::UiKind::Button || !node || !node->activeInHierarchy()) continue;
      const engine::ScreenRect r = engine::layOut(element, glm::dvec2(GetParam().size));
      for (const PieceView& p : v.pieces) {
        if (!p.name.starts_with("Cube")) continue;
        for (std::uint32_t c = p.firstCube; c < p.firstCube + p.cubeCount; ++c) {
          const glm::vec2 s = project(v, glm::vec3(p.world * glm::vec4(v.cubes[c].at, 1)));
          EXPECT_FALSE(r.contains(glm::dvec2(s))) << p.name << " lies under " << object->name();
        }
      }
    }
    // Nor does any decoration (the goal, the gem, the menu's cubes) lie over a control: the
    // box around each of its cubes as drawn stays clear of every button shown.
    for (const PieceView& p : v.pieces) {
      if (p.name.starts_with("Cube")) continue;
      for (std::uint32_t c = p.firstCube; c < p.firstCube + p.cubeCount; ++c) {
        engine::ScreenRect drawn{glm::dvec2(1e9), glm::dvec2(-1e9)};
        for (int corner = 0; corner < 8; ++corner) {
          const glm::vec3 corner3 =
              glm::vec3(glm::ivec3(corner & 1, (corner >> 1) & 1, (corner >> 2) & 1)) - 0.5f;
          const glm::dvec2 s(
              project(v, glm::vec3(p.world * glm::vec4(v.cubes[c].at + corner3, 1))));
          drawn.min = glm::min(drawn.min, s);
          drawn.max = glm::max(drawn.max, s);
        }
        for (const auto& [object, element] : game_.content().extras.ui()) {
          const engine::Node* node = engine::nodeOf(object);
          if (element.kind != engine::UiKind::Button || !node || !node->activeInHierarchy())
            continue;
          const engine::ScreenRect r = engine::layOut(element, glm::dvec2(GetParam().size));
          const bool overlaps = drawn.min.x < r.max.x && r.min.x < drawn.max.x &&
                                drawn.min.y < r.max.y && r.min.y < drawn.max.y;
          EXPECT_FALSE(overlaps) << p.name << " is drawn over " << object->name();
        }
      }
    }
    // Every element, shown now or later (the win panel starts hidden).
    for (const auto& [object, element] : game_.content().extras.ui()) {
      const engine::ScreenRect r = engine::layOut(element, glm::dvec2(GetParam().size));
      EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= GetParam().size.x &&
                  r.max.y <= GetParam().size.y)
          << object->name() << " spans " << r.min.x << "," << r.min.y << " to " << r.max.x << ","
          << r.max.y;
    }
  }
}

// The win panel sits over the goal, which is met by then: every solved piece stays in view.
TEST_P(EveryScene, WinPanelLeavesThePiecesInView) {
  engine::Engine& e = game_.engine();
  e.setScreenSize(GetParam().size);
  FrameView v;
  for (const Visit& entry : visits(e)) {
    if (entry.buildIndex == 0) continue;
    ASSERT_TRUE(visit(e, entry));
    SCOPED_TRACE(entry.name);
    buildFrameView(e, game_.content().extras, {}, v);
    const engine::UiElement* ui = nullptr;
    for (const auto& [object, element] : game_.content().extras.ui())
      if (object->name() == "Win Panel") ui = &element;
    ASSERT_TRUE(ui);
    const engine::ScreenRect r = engine::layOut(*ui, glm::dvec2(GetParam().size));
    for (const PieceView& p : v.pieces) {
      if (!p.name.starts_with("Cube")) continue;
      for (std::uint32_t c = p.firstCube; c < p.firstCube + p.cubeCount; ++c)
        for (int corner = 0; corner < 8; ++corner) {
          const glm::vec3 corner3 =
              glm::vec3(glm::ivec3(corner & 1, (corner >> 1) & 1, (corner >> 2) & 1)) - 0.5f;
          const glm::vec2 s =
              project(v, glm::vec3(p.world * glm::vec4(v.cubes[c].at + corner3, 1)));
          EXPECT_FALSE(r.contains(glm::dvec2(s)))
              << p.name << " under the win panel at " << s.x << "," << s.y;
        }
    }
  }
}

// A piece's outline on the screen: the bounds of its cubes' corners.
ScreenBox outlineOf(const FrameView& v, const PieceView& p) {
  ScreenBox box{glm::vec2(1e9f), glm::vec2(-1e9f)};
  for (std::uint32_t c = p.firstCube; c < p.firstCube + p.cubeCount; ++c)
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 corner3 =
          glm::vec3(glm::ivec3(corner & 1, (corner >> 1) & 1, (corner >> 2) & 1)) - 0.5f;
      const glm::vec2 s = project(v, glm::vec3(p.world * glm::vec4(v.cubes[c].at + corner3, 1)));
      box.min = glm::min(box.min, s);
      box.max = glm::max(box.max, s);
    }
  return box;
}

// The goal's card, and the copies on it, stand apart from the pieces being played: no corner
// of a piece's cube as drawn lies on the card, upright or sideways.
TEST_P(EveryScene, TheGoalCardLeavesThePiecesClear) {
  engine::Engine& e = game_.engine();
  e.setScreenSize(GetParam().size);
  FrameView v;
  for (const Visit& entry : visits(e)) {
    if (entry.buildIndex == 0) continue;
    ASSERT_TRUE(visit(e, entry));
    SCOPED_TRACE(entry.name);
    buildFrameView(e, game_.content().extras, {}, v);
    int cards = 0;
    for (const PieceView& card : v.pieces) {
      if (!card.name.starts_with("Goal Card")) continue;
      const ScreenBox box = outlineOf(v, card);
      if (box.max.x <= box.min.x || box.max.y <= box.min.y) continue;  // not shown here
      ++cards;
      for (const PieceView& p : v.pieces) {
        if (!p.name.starts_with("Cube")) continue;
        for (std::uint32_t c = p.firstCube; c < p.firstCube + p.cubeCount; ++c)
          for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 corner3 =
                glm::vec3(glm::ivec3(corner & 1, (corner >> 1) & 1, (corner >> 2) & 1)) - 0.5f;
            const glm::vec2 s =
                project(v, glm::vec3(p.world * glm::vec4(v.cubes[c].at + corner3, 1)));
            EXPECT_FALSE(s.x > box.min.x && s.x < box.max.x && s.y > box.min.y && s.y < box.max.y)
                << p.name << " at " << s.x << "," << s.y << " lies on " << card.name << " "
                << box.min.x << "," << box.min.y << " to " << box.max.x << "," << box.max.y;
          }
      }
    }
    EXPECT_EQ(cards, 1) << "one goal card is drawn on each screen";
  }
}

// Whatever piece a hint points at and whichever way, its arrow is drawn on screen beside the
// piece, pointing the swipe's way, and covers neither the piece nor any other piece nor the
// goal; on its side ahead of the piece wherever the goal and the other pieces leave room.
TEST_P(EveryScene, TheHintArrowStandsBesideItsPieceClearOfTheRest) {
  engine::Engine& e = game_.engine();
  e.setScreenSize(GetParam().size);
  FrameView v;
  int ahead = 0, shown = 0;
  for (const Visit& entry : visits(e)) {
    if (entry.buildIndex == 0) continue;
    ASSERT_TRUE(visit(e, entry));
    SCOPED_TRACE(entry.name);
    host::Object arrow;  // put away until a hint shows, so found among the shapes
    for (const auto& shape : game_.content().extras.shapes())
      if (shape.object.alive() && shape.object->name() == "Hint Arrow") arrow = shape.object;
    ASSERT_TRUE(arrow.alive());
    arrow->setActive(true);
    const LevelModel* model = liveModel();
    ASSERT_TRUE(model);
    for (const ModelPiece& piece : model->pieces)
      for (const glm::vec2 toward :
           {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)}) {
        SCOPED_TRACE(std::string(piece.object->name()) + " toward " +
                     std::to_string(int(toward.x)) + "," + std::to_string(int(toward.y)));
        buildFrameView(e, game_.content().extras, {}, HintArrow{piece.object, arrow, toward}, v);
        const PieceView* drawn = nullptr;
        for (const PieceView& p : v.pieces)
          if (p.name == "Hint Arrow") drawn = &p;
        ASSERT_TRUE(drawn) << "no room for the arrow";
        ++shown;
        const ScreenBox box = outlineOf(v, *drawn);
        EXPECT_TRUE(box.inside({glm::vec2(0), glm::vec2(v.screen)}))
            << "the arrow spans " << box.min.x << "," << box.min.y << " to " << box.max.x << ","
            << box.max.y;
        ScreenBox hinted{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (const PieceView& p : v.pieces) {
          if (&p == drawn) continue;
          const ScreenBox other = outlineOf(v, p);
          if (p.hinted) {
            hinted = {glm::min(hinted.min, other.min), glm::max(hinted.max, other.max)};
          }
          EXPECT_FALSE(box.overlaps(other))
              << "the arrow " << box.min.x << "," << box.min.y << " to " << box.max.x << ","
              << box.max.y << " covers " << p.name << " " << other.min.x << "," << other.min.y
              << " to " << other.max.x << "," << other.max.y;
        }
        // The tile's mark points along its face's up, which must be the swipe's way.
        const glm::vec2 up = project(v, glm::vec3(drawn->world * glm::vec4(0, 0.5f, 0, 1))) -
                             project(v, glm::vec3(drawn->world * glm::vec4(0, 0, 0, 1)));
        EXPECT_GT(glm::dot(glm::normalize(up), toward), 0.95f);
        const glm::vec2 from = box.centre() - hinted.centre();
        if (glm::dot(from, toward) >
            glm::dot(glm::abs(hinted.max - hinted.min) * 0.5f, glm::abs(toward)))
          ++ahead;
      }
    arrow->setActive(false);
  }
  // Most arrows stand ahead of their pieces; the rest had the goal or a piece in the way.
  EXPECT_GT(ahead, shown / 2) << ahead << " of " << shown << " ahead";
}

// The goal's cube as drawn, in screen pixels: the longest of its edges on the screen,
// averaged over the copies' cubes.
float goalCell(engine::Engine& e, engine::SceneExtras& extras, glm::vec2 screen) {
  e.setScreenSize(screen);
  FrameView v;
  buildFrameView(e, extras, {}, v);
  float sum = 0;
  int cubes = 0;
  for (const PieceView& p : v.pieces) {
    if (!p.name.starts_with("Goal Cube") || p.name.ends_with("Tick")) continue;
    for (std::uint32_t c = p.firstCube; c < p.firstCube + p.cubeCount; ++c) {
      const glm::vec3 at = v.cubes[c].at;
      const glm::vec2 centre = project(v, glm::vec3(p.world * glm::vec4(at, 1)));
      float edge = 0;
      for (int axis = 0; axis < 3; ++axis) {
        glm::vec3 step(0);
        step[axis] = 1;
        edge = std::max(
            edge, glm::distance(centre, project(v, glm::vec3(p.world * glm::vec4(at + step, 1)))));
      }
      sum += edge;
      ++cubes;
    }
  }
  return cubes ? sum / static_cast<float>(cubes) : 0;
}

// Sideways the goal stands in the left column, its copies in rows: on a phone two pieces'
// goal is drawn at least 24 CSS pixels a cube, as upright, and the three and four pieces'
// goals, which a 16:9 column cannot hold at that size, not much smaller than upright.
TEST(TheGoal, IsAsReadableSidewaysAsUpright) {
  std::ostringstream sink;
  app::Game game(app::GameOptions{}, sink);
  engine::Engine& e = game.engine();
  for (const Visit& entry : visits(e)) {
    if (entry.buildIndex == 0) continue;
    ASSERT_TRUE(visit(e, entry));
    SCOPED_TRACE(entry.name);
    const float upright = goalCell(e, game.content().extras, {412, 915});
    const float sideways = goalCell(e, game.content().extras, {915, 412});
    const LevelModel* model = liveModel();
    const bool twoPieces = model ? model->pieces.size() == 2 : !e.findNode("Cube3");
    // The day's goal keeps room, sideways, for every design in every orientation, so three
    // or four of its copies stand a little smaller than a level's.
    const float least = entry.day.empty() ? 0.75f : 0.7f;
    EXPECT_GE(upright, 24.0f);
    EXPECT_GE(sideways, twoPieces ? 24.0f : least * upright) << "upright " << upright;
  }
}

// No two buttons on screen at once cover each other, so a press meant for one never lands
// on another: the menu's DAILY among PLAY, CONTINUE and LEVELS, a level's controls.
TEST_P(EveryScene, ButtonsShownTogetherNeverOverlap) {
  engine::Engine& e = game_.engine();
  e.setScreenSize(GetParam().size);
  for (const Visit& entry : visits(e)) {
    ASSERT_TRUE(visit(e, entry));
    e.runFrame();
    SCOPED_TRACE(entry.name);
    std::vector<std::pair<std::string, engine::ScreenRect>> shown;
    for (const auto& [object, element] : game_.content().extras.ui()) {
      const engine::Node* node = engine::nodeOf(object);
      if (element.kind != engine::UiKind::Button || !node || !node->activeInHierarchy() ||
          element.onClick.descriptions().empty())
        continue;
      shown.emplace_back(object->name(), engine::layOut(element, glm::dvec2(GetParam().size)));
    }
    for (std::size_t a = 0; a < shown.size(); ++a)
      for (std::size_t b = a + 1; b < shown.size(); ++b) {
        const engine::ScreenRect& p = shown[a].second;
        const engine::ScreenRect& q = shown[b].second;
        const bool apart =
            p.max.x <= q.min.x || q.max.x <= p.min.x || p.max.y <= q.min.y || q.max.y <= p.min.y;
        EXPECT_TRUE(apart) << shown[a].first << " overlaps " << shown[b].first;
      }
  }
}

// The line a nudge or a refused hint writes stands clear of every button shown with it, the
// tutorial's SKIP among them: a press meant for a button never lands on words.
TEST_P(EveryScene, TheHintsLineClearsTheButtons) {
  engine::Engine& e = game_.engine();
  e.setScreenSize(GetParam().size);
  const glm::dvec2 screen(GetParam().size);
  for (const Visit& entry : visits(e)) {
    if (entry.buildIndex == 0) continue;
    ASSERT_TRUE(visit(e, entry));
    e.runFrame();
    SCOPED_TRACE(entry.name);
    const engine::UiElement* tip = nullptr;
    for (const auto& [object, element] : game_.content().extras.ui())
      if (object->name() == "Hint Message") tip = &element;
    ASSERT_TRUE(tip);
    const engine::ScreenRect t = engine::layOut(*tip, screen);
    for (const auto& [object, element] : game_.content().extras.ui()) {
      const engine::Node* node = engine::nodeOf(object);
      if (element.kind != engine::UiKind::Button || !node || !node->activeInHierarchy() ||
          element.onClick.descriptions().empty())
        continue;
      const engine::ScreenRect b = engine::layOut(element, screen);
      const bool apart =
          t.max.x <= b.min.x || b.max.x <= t.min.x || t.max.y <= b.min.y || b.max.y <= t.min.y;
      EXPECT_TRUE(apart) << "the hint's line overlaps " << object->name();
    }
  }
}

TEST_P(EveryScene, TapRaysPassThroughTheDrawnPoint) {
  engine::Engine& e = game_.engine();
  e.setScreenSize(GetParam().size);
  ASSERT_TRUE(e.loadNow(12));
  FrameView v;
  buildFrameView(e, game_.content().extras, {}, v);
  const host::Camera& camera = *e.scenes().mainCamera();
  for (const glm::vec3 world :
       {glm::vec3(0, 0, 0), glm::vec3(-1.8f, 1.2f, 0), glm::vec3(3, -6, 2)}) {
    const glm::vec2 drawn = project(v, world);
    EXPECT_NEAR(glm::distance(drawn, camera.worldToScreenPoint(world)), 0, 1e-2);
    const host::Ray ray = camera.screenPointToRay(drawn);
    const glm::vec3 toPoint = world - ray.origin;
    const float off = glm::length(toPoint - ray.direction * glm::dot(toPoint, ray.direction));
    EXPECT_LT(off, 1e-3) << "the ray through " << drawn.x << "," << drawn.y << " misses";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryScene, ::testing::ValuesIn(kScreens), [](const auto& param) {
  std::string n;
  for (const char ch : std::string_view(param.param.name))
    n += ch == ':' ? std::string("by") : std::string(1, ch == ' ' ? '_' : ch);
  return n;
});

// A finger needs about 48 CSS pixels: every button of every scene has them on the smallest
// phone the layouts are made for, upright and sideways.
TEST(EveryControl, IsAtLeast48PixelsOnTheSmallestPhone) {
  std::ostringstream sink;
  app::Game game(app::GameOptions{}, sink);
  engine::Engine& e = game.engine();
  for (const glm::dvec2 screen : {glm::dvec2(360, 640), glm::dvec2(640, 360)}) {
    SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
    e.setScreenSize(glm::vec2(screen));
    for (const Visit& entry : visits(e)) {
      ASSERT_TRUE(visit(e, entry));
      SCOPED_TRACE(entry.name);
      for (const auto& [object, element] : game.content().extras.ui()) {
        if (element.kind != engine::UiKind::Button || element.onClick.descriptions().empty())
          continue;
        const engine::ScreenRect r = engine::layOut(element, screen);
        EXPECT_GE(std::min(r.max.x - r.min.x, r.max.y - r.min.y), 48.0)
            << object->name() << " is " << r.max.x - r.min.x << "x" << r.max.y - r.min.y;
      }
    }
  }
}

TEST(ScreenLayout, IsTheScenesOwnOnTheLayoutScreen) {
  const engine::UiRect rect{{0.5, 1}, {0, -260}, {680, 120}};
  const engine::ScreenRect r = engine::layOut(rect, engine::kLayoutSize);
  EXPECT_EQ(r.min, glm::dvec2(20, 960));
  EXPECT_EQ(r.max, glm::dvec2(700, 1080));
  EXPECT_EQ(engine::fittedTanHalfFov(60, engine::kLayoutSize), std::tan(glm::radians(60.0) / 2));
  // Twice the pixels in each direction: the same layout, twice as large.
  const engine::ScreenRect big = engine::layOut(rect, engine::kLayoutSize * 2.0);
  EXPECT_EQ(big.min, r.min * 2.0);
  EXPECT_EQ(big.max, r.max * 2.0);
}

}  // namespace
}  // namespace quarterturn::view

namespace quarterturn::view {
namespace {

// A front end sleeps when nothing changes on its own; the shipped scenes must get there.
TEST(ShippedScenes, SettleSoTheScreenCanSleep) {
  std::ostringstream sink;
  app::Game game(app::GameOptions{}, sink);
  engine::Engine& e = game.engine();
  FrameView v;
  for (const int scene : {0, 1, 2, 12, 40}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(e.loadNow(scene));
    int frames = 0;
    do {
      e.runFrame();
      buildFrameView(e, game.content().extras, {}, v);
    } while (sceneIsBusy(e, v) && ++frames < 1500);
    EXPECT_LT(frames, 1500) << "still busy after 25 seconds: " << e.routines().runningRoutines()
                            << " routines, " << e.routines().pendingCalls() << " delayed calls";
  }
}

}  // namespace
}  // namespace quarterturn::view
