// Timed routines and delayed calls: when they resume, when they end, and the failure boundary.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "host/host.h"

namespace quarterturn::engine {
namespace {

// Drives the engine one frame at a time and checks in which frame timed routines and delayed calls
// run, end or fail. The Scheduling fixture gives a test an engine whose frames last 0.25 s and a
// component that notes the current frame number at every ping, so the expected lists are lists of
// frame numbers. Work is started between frames, then frames(n) moves time on, and the notes, the
// counts of running work and the log show what happened.
class Probe final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo() {
    // The names given here are what callLater looks up, so a delayed call can reach only ping and
    // fail; another name ends as a logged failure.
    static const host::TypeInfo info{"Probe",
                                     {host::operation<Probe, &Probe::ping>("ping"),
                                      host::operation<Probe, &Probe::fail>("fail")}};
    return info;
  }
  const host::TypeInfo& type() const override { return typeInfo(); }

  void ping() { pings.push_back(static_cast<Engine&>(host()).frame()); }
  void fail() { throw host::MissingObject("the target is gone"); }

  // Pings count + 1 times: once before each pause and once after the last, so steps(3, 0.5f)
  // should leave four entries.
  host::Routine steps(int count, float pause) {
    for (int i = 0; i < count; ++i) {
      ping();
      co_await host::Wait{pause};
    }
    ping();
  }

  std::vector<long> pings;
};

class Scheduling : public ::testing::Test {
 protected:
  Scheduling() : e(makeConfig()) {}
  static EngineConfig makeConfig() {
    EngineConfig c;
    // A quarter has an exact binary form, so sums of frame times meet 0.25 and 0.5 without
    // rounding and the expected frame numbers are exact.
    c.fixedDeltaTime = 0.25;
    return c;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.runFrame();
  }
  Engine e;
  // Built from e, so it has to stay declared after it; probe in turn needs owner.
  Node& owner = e.createObject("owner");
  Probe& probe = owner.add<Probe>();
};

TEST_F(Scheduling, RoutineRunsAtOnceThenAfterEachPause) {
  frames(1);
  e.scheduler().start(probe, probe.steps(3, 0.5f));
  EXPECT_EQ(probe.pings, (std::vector<long>{1}));  // inside the starting call
  // Runs frames 2 to 7, just far enough for the third pause to end in the last of them.
  frames(6);
  // 0.5 s is two frames of 0.25 s: the pause ends in the first frame at which it has passed.
  EXPECT_EQ(probe.pings, (std::vector<long>{1, 3, 5, 7}));
}

TEST_F(Scheduling, ZeroPauseEndsInTheNextFrameNotTheSameOne) {
  frames(1);
  e.scheduler().start(probe, probe.steps(2, 0.0f));
  frames(3);
  EXPECT_EQ(probe.pings, (std::vector<long>{1, 2, 3}));
}

// A pause may begin between frames, in a per-frame step, or in a routine the scheduler is
// resuming (which it reaches in the same pass); wherever it begins, a pause of no time or of
// exactly one frame ends in the next frame, when the frame's time first reaches its length.
class Pauser final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo() {
    static const host::TypeInfo info{"Pauser", {}};
    return info;
  }
  const host::TypeInfo& type() const override { return typeInfo(); }

  host::Routine pause(float seconds) {
    began = frameNow();
    co_await host::Wait{seconds};
    resumed = frameNow();
  }
  host::Routine pauseFromARoutine(float seconds) {
    // Makes the inner start happen while the scheduler is resuming this routine, not in the test's
    // own call.
    co_await host::Wait{0.25f};
    host().scheduler().start(*this, pause(seconds));
  }
  void onUpdate() override {
    if (frameNow() == startInUpdateAt) host().scheduler().start(*this, pause(pauseInUpdate));
  }
  long frameNow() const { return static_cast<Engine&>(host()).frame(); }

  // Frame numbers are not negative, so -1 keeps onUpdate from starting anything until a test sets
  // a frame.
  long startInUpdateAt = -1;
  float pauseInUpdate = 0;
  long began = -1, resumed = -1;
};

TEST_F(Scheduling, APauseOfNoTimeOrOneFrameEndsInTheNextFrameWhereverItBegan) {
  enum class Where { BetweenFrames, InAPerFrameStep, InAResumedRoutine };
  struct Case {
    const char* what;
    Where where;
    float seconds;
  };
  const Case cases[] = {
      {"no time, between frames", Where::BetweenFrames, 0.0f},
      {"one frame, between frames", Where::BetweenFrames, 0.25f},
      {"no time, in a per-frame step", Where::InAPerFrameStep, 0.0f},
      {"one frame, in a per-frame step", Where::InAPerFrameStep, 0.25f},
      {"no time, in a resumed routine", Where::InAResumedRoutine, 0.0f},
      {"one frame, in a resumed routine", Where::InAResumedRoutine, 0.25f},
  };
  for (const Case& c : cases) {
    Engine fresh(makeConfig());
    Pauser& p = fresh.createObject("pauser").add<Pauser>();
    p.pauseInUpdate = c.seconds;
    for (int i = 0; i < 3; ++i) fresh.runFrame();
    switch (c.where) {
      case Where::BetweenFrames:
        fresh.scheduler().start(p, p.pause(c.seconds));
        break;
      case Where::InAPerFrameStep:
        // Three frames have run, so the next one is frame 4 and its onUpdate starts the pause
        // there.
        p.startInUpdateAt = 4;
        break;
      case Where::InAResumedRoutine:
        fresh.scheduler().start(p, p.pauseFromARoutine(c.seconds));
        break;
    }
    // Enough for the slowest case: the outer routine waits from frame 3 to 4, and the pause it
    // starts then ends in 5.
    for (int i = 0; i < 4; ++i) fresh.runFrame();
    // Tells a pause that never began from one that ended in the wrong frame.
    ASSERT_NE(p.began, -1) << c.what;
    EXPECT_EQ(p.resumed, p.began + 1) << c.what << ": began in frame " << p.began;
  }
}

TEST_F(Scheduling, TimeScaleZeroHoldsRoutinesAndDelayedCalls) {
  frames(1);
  e.scheduler().start(probe, probe.steps(1, 0.25f));
  e.scheduler().callLater(probe, "ping", 0.25f);
  e.clock().setTimeScale(0);
  // Frames 2 to 6 are still counted but add no time, so neither wait moves on. Frame 7 is the
  // first to add 0.25 s, which ends both at once.
  frames(5);
  EXPECT_EQ(probe.pings, (std::vector<long>{1}));
  e.clock().setTimeScale(1);
  frames(1);
  EXPECT_EQ(probe.pings, (std::vector<long>{1, 7, 7}));
}

TEST_F(Scheduling, RoutinesEndWithTheirOwnersObject) {
  for (bool destroy : {false, true}) {
    Node& n = e.createObject("temporary");
    Probe& p = n.add<Probe>();
    e.scheduler().start(p, p.steps(5, 0.0f));
    if (destroy) {
      e.destroy(n);
    } else {
      n.setActive(false);
    }
    frames(3);
    EXPECT_EQ(e.routines().runningRoutines(), 0u) << (destroy ? "destroyed" : "deactivated");
    // After a destroy, p is not touched again; only the deactivated object is woken and asked for
    // its pings.
    if (!destroy) {
      n.setActive(true);
      frames(2);
      // The one ping came from the starting call, before the object was switched off.
      EXPECT_EQ(p.pings.size(), 1u) << "a deactivated routine stays ended";
    }
  }
}

TEST_F(Scheduling, ARoutineCannotBeReset) {
  host::Routine r = probe.steps(1, 0);
  EXPECT_THROW(r.reset(), host::NotSupported);
}

TEST_F(Scheduling, DelayedCallsRunByNameAndDieWithTheirOwner) {
  e.scheduler().callLater(probe, "ping", 0.5f);
  Node& doomed = e.createObject("doomed");
  Probe& gone = doomed.add<Probe>();
  e.scheduler().callLater(gone, "ping", 0.25f);
  e.destroy(doomed);
  frames(3);
  // The delay began before frame 1, so 0.5 s has passed in frame 2.
  EXPECT_EQ(probe.pings, (std::vector<long>{2}));
  EXPECT_EQ(e.routines().pendingCalls(), 0u);
}

TEST_F(Scheduling, FailuresAreLoggedOnceAndTheGameGoesOn) {
  e.scheduler().callLater(probe, "fail", 0);
  e.scheduler().callLater(probe, "no such operation", 0);
  e.scheduler().callLater(probe, "ping", 0);
  // The second frame would show a failed call being tried or logged again.
  frames(2);
  ASSERT_EQ(e.logSink().lines().size(), 2u);
  EXPECT_EQ(e.logSink().lines()[0], "ENGINE: delayed call Probe.fail failed: the target is gone");
  // The ping was queued after both failing calls and still ran in the same frame.
  EXPECT_EQ(probe.pings, (std::vector<long>{1}));
}

}  // namespace
}  // namespace quarterturn::engine
