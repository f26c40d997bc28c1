// Ray casts against box colliders, and the camera rays that taps make.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/engine.h"

namespace quarterturn::engine {
namespace {

class Raycast : public ::testing::Test {
 protected:
  Node& box(const char* name, glm::dvec3 at, Node* parent = nullptr) {
    Node& n = e.createObject(name, parent);
    n.setLocalPosition(at);
    n.setCollider({});
    return n;
  }
  std::string hitName(glm::vec3 origin = {0, 0, -10}, glm::vec3 dir = {0, 0, 1}) {
    auto hit = e.physics().raycast({origin, dir});
    return hit ? hit->object->name() : "none";
  }
  Engine e;
};

TEST_F(Raycast, NearestHitWins) {
  box("far", {0, 0, 5});
  box("near", {0, 0, 1});
  box("aside", {3, 0, 0});
  EXPECT_EQ(hitName(), "near");
  auto hit = e.physics().raycast({{0, 0, -10}, {0, 0, 1}});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 10.5f, 1e-4);
  EXPECT_EQ(hitName({0, 5, -10}), "none");
}

TEST_F(Raycast, SkipsIgnoredLayersInactiveObjectsAndStartsInside) {
  box("ignored", {0, 0, 1}).setLayer(host::kIgnoreRaycastLayer);
  box("inactive", {0, 0, 2}).setActive(false);
  box("behind", {0, 0, 3});
  EXPECT_EQ(hitName(), "behind");
  EXPECT_EQ(hitName({0, 0, 3}), "none");  // the ray starts inside the only box left
}

TEST_F(Raycast, ReportsTheRigidBodysObject) {
  Node& body = e.createObject("body");
  body.setRigidBody(true);
  Node& middle = e.createObject("middle", &body);
  box("part", {0, 0, 0}, &middle);
  EXPECT_EQ(hitName(), "body");
  body.setRigidBody(false);
  EXPECT_EQ(hitName(), "part");
}

TEST_F(Raycast, FollowsTheParentsTransform) {
  Node& parent = e.createObject("parent");
  parent.setLocalPosition({4, 0, 0});
  parent.setLocalScale(glm::dvec3(2));
  box("child", {0, 0, 0}, &parent);
  EXPECT_EQ(hitName({4.9f, 0, -10}), "child");  // scaled to 2 wide about x = 4
  EXPECT_EQ(hitName({5.1f, 0, -10}), "none");
}

// A margin lets a ray that passes just beside a box find it, but only where it passes
// through no box at all; where margins overlap, the box the ray passes nearest (by its angle
// from the ray's origin, as a screen sees it) wins, however near or far the two stand.
TEST_F(Raycast, MarginsCatchNearMissesAndTheNearestBoxWins) {
  Node& left = box("left", {-1, 0, 0});
  Node& right = box("right", {1.5, 0, 10});  // farther, so it looks smaller
  left.setCollider({{0, 0, 0}, {1, 1, 1}, 0.4});
  right.setCollider({{0, 0, 0}, {1, 1, 1}, 0.8});
  box("plain", {0, 3, 0});
  struct Case {
    float x, y;
    const char* hit;
  };
  for (const Case c : {Case{-1, 0, "left"},      // through it
                       Case{-0.3f, 0, "left"},   // 0.2 beside it
                       Case{-0.05f, 0, "none"},  // beyond its margin
                       Case{0.95f, 0, "right"},  // through it, its margin over the left one's
                       Case{0, 2.3f, "none"},    // no margin round a box without one
                       Case{-0.35f, 0.3f, "left"}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(hitName({0, 0, -10}, glm::normalize(glm::vec3(c.x, c.y, 10))), c.hit);
  }
  // Both margins hold the ray: the left box is nearer to it on the screen, the right one
  // nearer to the eye along it.
  right.setLocalPosition({0.6, 0, -3});
  right.setCollider({{0, 0, 0}, {1, 1, 1}, 0.6});
  EXPECT_EQ(hitName({-0.42f, 0, -10}), "left");
}

TEST_F(Raycast, CameraRaysAndProjectionAgree) {
  Node& cam = e.createObject("cam");
  cam.setLocalPosition({0, 0, -10});
  auto& camera = cam.add<PerspectiveCamera>();
  camera.screenSize = {720, 1280};
  const host::Ray centre = camera.screenPointToRay({360, 640});
  EXPECT_NEAR(centre.direction.z, 1, 1e-6);
  const glm::vec3 world{1.5f, -2, 3};
  const glm::vec2 screen = camera.worldToScreenPoint(world);
  EXPECT_GT(screen.x, 360);  // right is right
  EXPECT_LT(screen.y, 640);  // y grows upwards, so below the centre is lower
  const host::Ray ray = camera.screenPointToRay(screen);
  const glm::vec3 toPoint = glm::normalize(world - ray.origin);
  EXPECT_NEAR(glm::dot(toPoint, ray.direction), 1.0f, 1e-5);
}

}  // namespace
}  // namespace quarterturn::engine
