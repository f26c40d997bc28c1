// The walk every object path takes: what each step is offered, and where the walk ends.
#include "engine/object_path_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace quarterturn::engine {
namespace {

// Objects are indices: 0 "A" (children 2 "P", 3 "P"), 1 "B" (child 4 "Q").
const std::vector<std::string> kNames{"A", "B", "P", "P", "Q"};
const std::vector<std::vector<int>> kChildren{{2, 3}, {4}, {}, {}, {}};
const std::vector<int> kRoots{0, 1};

struct Offer {
  std::string step;
  std::vector<int> matches;
  std::string walked;
};

std::pair<std::optional<int>, std::vector<Offer>> walk(std::string_view path,
                                                       bool takeLast = false) {
  std::vector<Offer> offers;
  const auto found = walkObjectPath(
      path, kRoots,
      [](int o) -> const std::vector<int>& { return kChildren[static_cast<std::size_t>(o)]; },
      [](int o) -> const std::string& { return kNames[static_cast<std::size_t>(o)]; },
      [&](std::string_view step, const std::vector<int>& matches,
          std::string_view walked) -> std::optional<int> {
        offers.push_back({std::string(step), matches, std::string(walked)});
        if (matches.empty()) return std::nullopt;
        return takeLast ? matches.back() : matches.front();
      });
  return {found, offers};
}

TEST(ObjectPathWalk, EachStepIsOfferedTheNamedObjectsAmongTheChildrenOfTheLastTaken) {
  const auto [found, offers] = walk("A/P");
  EXPECT_EQ(found, 2);
  ASSERT_EQ(offers.size(), 2u);
  EXPECT_EQ(offers[0].matches, (std::vector<int>{0}));
  EXPECT_EQ(offers[0].walked, "");
  EXPECT_EQ(offers[1].matches, (std::vector<int>{2, 3}));
  EXPECT_EQ(offers[1].walked, "A");
  EXPECT_EQ(walk("A/P", true).first, 3);  // the caller chooses among siblings of one name
}

TEST(ObjectPathWalk, AStarMatchesEveryObjectInOrder) {
  const auto [found, offers] = walk("*/*");
  EXPECT_EQ(found, 2);
  EXPECT_EQ(offers[0].matches, kRoots);
  EXPECT_EQ(offers[1].matches, (std::vector<int>{2, 3}));
  EXPECT_EQ(walk("B/*").first, 4);
}

TEST(ObjectPathWalk, AStepWithoutTheObjectEndsTheWalkWithNone) {
  const auto [found, offers] = walk("B/P/Q");
  EXPECT_FALSE(found);
  ASSERT_EQ(offers.size(), 2u);  // nothing is offered past the step that took nothing
  EXPECT_TRUE(offers[1].matches.empty());
  EXPECT_EQ(offers[1].walked, "B");
  EXPECT_FALSE(walk("A/P/P").first);  // a leaf has no children
  EXPECT_FALSE(walk("").first);       // the empty name is no object's
}

}  // namespace
}  // namespace quarterturn::engine
