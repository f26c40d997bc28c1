// The search against a plain breadth-first search over whole arrangements, which knows
// nothing of pieces turning independently: same par from anywhere, plans the check accepts.
#include "tools/level_solver.h"

#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <random>

#include "check/solution_table.h"

namespace quarterturn::tools {
namespace {

using Arrangement = std::vector<Orientation>;

// Every piece starts unturned, at the identity rotation, and is named by its place: two tags give
// Cube1 and Cube2. Fields not set here keep their defaults, which single tests then override.
SolverLevel levelOf(const std::string& check, std::vector<std::string> tags) {
  SolverLevel level{"test", check, {}};
  for (std::size_t i = 0; i < tags.size(); ++i)
    level.pieces.push_back({"Cube" + std::to_string(i + 1), tags[i], {1, 0, 0, 0}});
  return level;
}

// A piece tagged CenterCubes turns only sideways; every other tag, the empty one included, allows
// all four swipes.
std::vector<Swipe> swipesOf(const std::string& tag) {
  if (tag == "CenterCubes") return {Swipe::Right, Swipe::Left};
  return {Swipe::Right, Swipe::Left, Swipe::Up, Swipe::Down};
}

// Asks the table's check directly, without LevelSearch, so it can serve as an independent judge.
// The check's name must be one the table knows, because the lookup's result is dereferenced at
// once.
bool judged(const SolverLevel& level, const Arrangement& a) {
  std::vector<glm::vec3> eulers;
  for (const Orientation o : a) eulers.push_back(eulerOf(o));
  return check::solved(*check::findSolution(level.check), eulers);
}

// Distances from every accepted arrangement, over every swipe of every piece.
std::map<Arrangement, int> distancesToWin(const SolverLevel& level) {
  // Doubles as the visited set: an arrangement missing from it at the end cannot be won. Searching
  // outward from the wins gives distances towards them because each swipe is undone by its
  // opposite, which swipesOf allows to the same pieces.
  std::map<Arrangement, int> distance;
  std::queue<Arrangement> queue;
  Arrangement a(level.pieces.size(), 0);
  // Tries all 24 orientations for piece i and recurses to the next, so three pieces make 13824
  // arrangements to judge. The lambda receives itself as an argument because it cannot name
  // itself.
  const auto all = [&](auto&& self, std::size_t i) -> void {
    if (i == a.size()) {
      if (judged(level, a)) {
        distance[a] = 0;
        queue.push(a);
      }
      return;
    }
    for (std::size_t o = 0; o < kOrientations; ++o) {
      a[i] = static_cast<Orientation>(o);
      self(self, i + 1);
    }
  };
  all(all, 0);
  // All wins are queued at distance 0 before this loop starts, so an arrangement is first met from
  // its nearest win.
  while (!queue.empty()) {
    const Arrangement at = queue.front();
    queue.pop();
    for (std::size_t p = 0; p < at.size(); ++p)
      for (const Swipe s : swipesOf(level.pieces[p].tag)) {
        Arrangement next = at;
        next[p] = turned(at[p], s);
        // try_emplace leaves a known arrangement alone, so the first and shortest distance stays
        // and nothing is queued twice.
        if (distance.try_emplace(next, distance[at] + 1).second) queue.push(next);
      }
  }
  return distance;
}

TEST(LevelSearch, ParAndPlansFromAnyArrangementAgreeWithTheWholeSearch) {
  struct Case {
    const char* check;
    std::vector<std::string> tags;
  };
  const Case cases[] = {{"ConditionLevel1", {"Untagged", "Untagged"}},
                        {"ConditionLevelFashion", {"Untagged", "CenterCubes"}},
                        {"ConditionLevel8", {"Untagged", "Untagged", "CenterCubes"}},
                        {"ConditionLevelPC", {"Untagged", "Untagged", "Untagged"}}};
  // The fixed seed draws the same arrangements on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.check);
    const SolverLevel level = levelOf(c.check, c.tags);
    const LevelSearch search(level);
    const auto truth = distancesToWin(level);
    int farthest = 0;
    for (int round = 0; round < 300; ++round) {
      Arrangement a;
      for (std::size_t i = 0; i < c.tags.size(); ++i)
        a.push_back(static_cast<Orientation>(rng() % kOrientations));
      const auto it = truth.find(a);
      const auto plan = search.plan(a);
      // A sideways-only piece may be drawn in an orientation it cannot win from. Both searches
      // must then agree that there is no way, and the round ends before the iterator is read.
      ASSERT_EQ(plan.has_value(), it != truth.end());
      if (!plan) continue;
      ASSERT_EQ(static_cast<int>(plan->size()), it->second);
      EXPECT_EQ(search.par(a), it->second);
      Arrangement played = a;
      for (const SolverMove& m : *plan) played[m.piece] = turned(played[m.piece], m.swipe);
      EXPECT_TRUE(judged(level, played));
      EXPECT_EQ(search.solved(a), it->second == 0);
    }
    // With every piece free, every arrangement is reachable from the start.
    if (c.tags.back() == "CenterCubes") continue;
    for (const auto& entry : truth) farthest = std::max(farthest, entry.second);
    EXPECT_EQ(search.farthest(), farthest);
  }
}

// A check of our own names whole arrangements: the search accepts exactly those, whatever the
// table's checks would read, and the par is each piece's own distance to its place in the
// nearest one.
TEST(LevelSearch, AnOwnCheckAcceptsExactlyItsArrangements) {
  SolverLevel level = levelOf("dailyCheck", {"", "", ""});
  // The two differ only in the third piece, 0 against 9.
  const Arrangement first{3, 17, 0}, second{3, 17, 9};
  level.accepted = {first, second};
  const LevelSearch search(level);
  Arrangement a(3);
  int accepted = 0;
  for (std::size_t x = 0; x < kOrientations; ++x)
    for (std::size_t z = 0; z < kOrientations; ++z) {
      // The second piece stays at 17 while x turns the third and z the first. Of the 576
      // arrangements tried, only z = 3 with x = 0 or x = 9 may be accepted.
      a = {3, 17, static_cast<Orientation>(x)};
      a[0] = static_cast<Orientation>(z);
      const bool yes = search.solved(a);
      EXPECT_EQ(yes, a == first || a == second);
      accepted += yes ? 1 : 0;
    }
  EXPECT_EQ(accepted, 2);
  const Arrangement start{0, 0, 0};
  const auto plan = search.plan(start);
  ASSERT_TRUE(plan);
  Arrangement reached = start;
  for (const SolverMove& m : *plan) reached[m.piece] = turned(reached[m.piece], m.swipe);
  EXPECT_TRUE(reached == first || reached == second);
  // From all zeros the third piece already stands right for the first arrangement but needs at
  // least one swipe for the second, so the first is the nearer and sets the par.
  const std::vector<SolverMove> toFirst = planToArrangement(start, first);
  const std::vector<SolverMove> toSecond = planToArrangement(start, second);
  EXPECT_EQ(static_cast<std::size_t>(*search.par(start)),
            std::min(toFirst.size(), toSecond.size()));
  // An arrangement of other pieces than the level's is refused.
  level.accepted.push_back({1, 2});
  EXPECT_THROW(LevelSearch{level}, std::invalid_argument);
}

TEST(LevelSearch, RefusesWhatItCannotSearch) {
  EXPECT_THROW(LevelSearch(levelOf("NoSuchCheck", {"", ""})), std::invalid_argument);
  EXPECT_THROW(LevelSearch(levelOf("ConditionLevel11", {"", ""})), std::invalid_argument);
  SolverLevel crooked = levelOf("ConditionLevel1", {"", ""});
  // 45 degrees lies half-way between two quarter turns, so this start is none of the 24
  // orientations.
  crooked.pieces[0].start = glm::angleAxis(glm::radians(45.0), glm::dvec3(0, 1, 0));
  EXPECT_THROW(LevelSearch{crooked}, std::invalid_argument);
  SolverLevel uneven = levelOf("ConditionLevel1", {"", ""});
  // Seven does not divide 90: thirteen steps overshoot to 91, off the quarter-turn grid.
  uneven.steps = 7;
  EXPECT_THROW(LevelSearch{uneven}, std::invalid_argument);
}

TEST(LevelSearch, ATurnOfTwoQuartersPerSwipeReachesOnlyWhatItCan) {
  SolverLevel level = levelOf("ConditionLevel1", {"", ""});
  level.byangle = 180;
  const LevelSearch search(level);
  // Counts arrangements of both pieces together; half turns alone cannot bring a piece into all 24
  // orientations, so the count must stay below 576.
  EXPECT_LT(search.reachable(), 24u * 24u);
  // The win may lie out of reach of half turns, so having no plan is allowed; a plan that is given
  // must work.
  if (const auto plan = search.plan(search.start())) {
    Arrangement played = search.start();
    // The 2 matches the 180 degrees set above; replaying with single quarters would end in other
    // orientations than the search planned.
    for (const SolverMove& m : *plan) played[m.piece] = turned(played[m.piece], m.swipe, 2);
    EXPECT_TRUE(search.solved(played));
  }
}

}  // namespace
}  // namespace quarterturn::tools
