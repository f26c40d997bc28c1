// Pointer events as frames take them: one change of the button per frame, each at its own point.
#include "engine/pointer_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarterturn::engine {
namespace {

struct Ev {
  bool press;
  float x;
};

// What each frame saw: "D@x" (went down), "U@x" (went up) or "-" (nothing).
std::vector<std::string> framesFor(const std::vector<Ev>& queued, int frames) {
  PointerInput p;
  // Everything is queued before the first frame begins, as when a whole flick arrives between two
  // frames; y stays 0 because only x tells the points apart.
  for (const Ev& e : queued) e.press ? p.press({e.x, 0}) : p.release({e.x, 0});
  std::vector<std::string> seen;
  for (int i = 0; i < frames; ++i) {
    p.beginFrame();
    EXPECT_FALSE(p.wentDown(0) && p.wentUp(0)) << "frame " << i;
    // Read after beginFrame, so this is the point of the change this frame took, not of the last
    // event queued.
    const std::string at = "@" + std::to_string(static_cast<int>(p.position().x));
    seen.push_back(p.wentDown(0) ? "D" + at : p.wentUp(0) ? "U" + at : "-");
  }
  // Holds only if the caller asks for enough frames to drain the queue: two flicks are four
  // changes and need four.
  EXPECT_FALSE(p.pending());
  return seen;
}

TEST(PointerInput, EachChangeOfTheButtonGetsAFrameAndItsOwnPoint) {
  struct Case {
    const char* what;
    std::vector<Ev> queued;
    std::vector<std::string> frames;
  };
  const Case cases[] = {
      {"a press alone", {{true, 10}}, {"D@10", "-"}},
      {"a flick handed in whole", {{true, 10}, {false, 170}}, {"D@10", "U@170", "-"}},
      {"two flicks handed in whole",
       {{true, 10}, {false, 170}, {true, 20}, {false, 30}},
       {"D@10", "U@170", "D@20", "U@30"}},
      {"a press while held changes nothing",
       {{true, 10}, {true, 50}, {false, 60}},
       {"D@10", "U@60", "-"}},
      {"a release while up changes nothing", {{false, 5}, {true, 10}}, {"D@10", "-"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> want = c.frames;
    // Pads each case to the four frames run, so quiet frames after the listed ones are checked
    // too. A case with more than four entries would be cut short here.
    want.resize(4, "-");
    EXPECT_EQ(framesFor(c.queued, 4), want) << c.what;
  }
}

TEST(PointerInput, WhatWaitsIsPendingAndThePressItEndsIsKnown) {
  PointerInput p;
  EXPECT_FALSE(p.pendingPress());
  p.press({10, 0});
  ASSERT_TRUE(p.pendingPress());
  EXPECT_EQ(p.pendingPress()->x, 10);
  p.beginFrame();
  EXPECT_FALSE(p.pendingPress()) << "taken";
  p.release({90, 0});
  p.press({20, 0});
  ASSERT_TRUE(p.pendingPress());
  // The release at 90 and the press at 20 both wait; the press is reported because the queue would
  // end with the button down, and its point is 20, not the 10 already taken.
  EXPECT_EQ(p.pendingPress()->x, 20);
  p.release({30, 0});
  EXPECT_FALSE(p.pendingPress()) << "the queue ends with the button up";
  // No press is left to report, yet the three queued changes still need their frames.
  EXPECT_TRUE(p.pending());
}

}  // namespace
}  // namespace quarterturn::engine
