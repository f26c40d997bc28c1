// A place dressed with a look: the look's shape is handed to whoever keeps shapes, its parts
// are copied under the place with their transforms and hit boxes, and the look itself, put
// away, stays out of rays.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"

namespace quarterturn::engine {
namespace {

TEST(Dress, CopiesTheLooksShapeAndItsPartsUnderThePlace) {
  Engine e;
  struct Keeper final : Engine::ShapeKeeper {
    void copyShape(const host::Object& from, const host::Object& to) override {
      copied.emplace_back(from->name(), to->name());
    }
    std::vector<std::pair<std::string, std::string>> copied;
  } keeper;
  e.setShapeKeeper(&keeper);
  auto& copied = keeper.copied;
  Node& library = e.createObject("Looks");
  Node& look = e.createObject("Look", &library);
  Node& part = e.createObject("Part0", &look);
  part.setLocalPosition({1, 0, 0});
  part.setCollider({{0, 0, 0}, {1.5, 1.5, 1.5}});
  part.setTag("Marked");
  Node& hidden = e.createObject("Part1", &look);
  hidden.setActive(false);
  library.setActive(false);
  Node& place = e.createObject("Cube1 Body");
  place.setLocalPosition({0, 0, 5});

  e.scenes().dress(place.handle(), look.handle(), true);
  ASSERT_EQ(place.children().size(), 2u);
  const Node& copy = *place.children()[0];
  EXPECT_EQ(copy.name(), "Cube1 Body Part0");
  EXPECT_EQ(copy.tag(), "Marked");
  EXPECT_EQ(copy.localPosition(), glm::dvec3(1, 0, 0));
  ASSERT_TRUE(copy.collider());
  EXPECT_EQ(copy.collider()->size, glm::dvec3(1.5));
  EXPECT_FALSE(place.children()[1]->activeSelf());
  EXPECT_EQ(
      copied,
      (std::vector<std::pair<std::string, std::string>>{
          {"Look", "Cube1 Body"}, {"Part0", "Cube1 Body Part0"}, {"Part1", "Cube1 Body Part1"}}));
  // The copy takes rays where it stands; the look, put away, takes none.
  const auto hit = e.physics().raycast({{1, 0, -10}, {0, 0, 1}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Cube1 Body Part0");

  // Without its parts, only the shape: a goal's copy, which no ray should find.
  Node& ghost = e.createObject("Goal Cube1");
  e.scenes().dress(ghost.handle(), look.handle(), false);
  EXPECT_TRUE(ghost.children().empty());
  EXPECT_EQ(copied.back(), (std::pair<std::string, std::string>{"Look", "Goal Cube1"}));
}

}  // namespace
}  // namespace quarterturn::engine
