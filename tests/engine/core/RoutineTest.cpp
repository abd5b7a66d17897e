/*
 * Starts coroutines on a logging behaviour inside a test world, advances the world by fixed ticks
 * and checks in which frame and in what order they resume. Routines write strings to the runner's
 * log or bump a counter, and the tests compare these after a number of ticks. Since the first step
 * runs within StartCoroutine, a routine has already made one step before the first tick. The stop
 * cases run through one parameterised test.
 */
#include "core/Routine.h"
#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "core/World.h"
#include "support/CallLog.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Engine;

namespace {

constexpr double ROUTINE_FRAME = 0.1;

// Its LateUpdate entries mark a point inside the frame, so the log shows whether a routine resumed
// before or after it. They also pile up with the ticks, which is why many tests count one
// particular entry instead of comparing the whole log.
class LoggingRunner : public Behaviour {
public:
    CallLog log;
    void LateUpdate() override { log.Add("LateUpdate"); }
};

Routine Steps(CallLog& log, float seconds) {
    log.Add("step 1");
    co_await WaitForSeconds{seconds};
    log.Add("step 2");
}

// Counts its own steps: one on starting and one per tick that resumes it, so two ticks leave the
// counter at 3.
Routine Forever(int& counter) {
    for (;;) {
        ++counter;
        co_await NextFrame{};
    }
}

Routine Child(CallLog& log) {
    log.Add("child start");
    co_await NextFrame{};
    log.Add("child end");
}

Routine Parent(CallLog& log) {
    log.Add("parent start");
    co_await Child(log);
    log.Add("parent end");
}

// Throws only after a wait, so the exception comes out of a later tick and not out of
// StartCoroutine.
Routine Thrower(CallLog& log) {
    log.Add("before");
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
}

Routine CatchesChild(CallLog& log) {
    try {
        co_await Thrower(log);
    } catch (const std::runtime_error& error) {
        log.Add(std::string("caught ") + error.what());
    }
}

class Routines : public ::testing::Test {
protected:
    // Members are initialised in order of declaration, so the world has to stand above the runner
    // that is created in it.
    TestWorld world;
    LoggingRunner& runner = GameObject::Create("Runner").AddComponent<LoggingRunner>();
    // An alias for a member of the runner, so it must not be read once that component is
    // destroyed.
    CallLog& log = runner.log;

    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            world.Tick(ROUTINE_FRAME);
    }
};

} // namespace

TEST_F(Routines, FirstStepRunsInsideStartCoroutine) {
    runner.StartCoroutine(Steps(log, 1.0f));
    EXPECT_EQ(log.calls, (std::vector<std::string>{"step 1"}));
}

// The wait needs 0.25 s of scaled time. Two ticks give 0.2 s, fifty ticks at scale zero add
// nothing, and one more tick reaches 0.3 s. The time gathered before the pause must therefore be
// kept.
TEST_F(Routines, WaitForSecondsCountsScaledTimeAndHoldsAtTimeScaleZero) {
    runner.StartCoroutine(Steps(log, 0.25f));
    Ticks(2); // 0.2 s
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "step 2"), 0);
    Time::SetTimeScale(0.0f);
    Ticks(50);
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "step 2"), 0);
    Time::SetTimeScale(1.0f);
    Ticks(1); // 0.3 s
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "step 2"), 1);
}

TEST_F(Routines, RealtimeWaitsIgnoreTheTimeScale) {
    // The log is a parameter and not a capture: a coroutine lambda's captures stay in the closure
    // object, while its parameters are carried into the coroutine frame.
    auto routine = [](CallLog& calls) -> Routine {
        co_await WaitForSecondsRealtime{0.15f};
        calls.Add("woke");
    };
    Time::SetTimeScale(0.0f);
    runner.StartCoroutine(routine(log));
    // Two ticks carry 0.2 s of unscaled time, past the 0.15 s asked for, although scaled time
    // stands still.
    Ticks(2);
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "woke"), 1);
}

TEST_F(Routines, ZeroSecondWaitResumesOnTheNextFrameNotTheSame) {
    auto routine = [](CallLog& calls) -> Routine {
        calls.Add("frame " + std::to_string(Time::frameCount()));
        co_await WaitForSeconds{0.0f};
        calls.Add("frame " + std::to_string(Time::frameCount()));
    };
    runner.StartCoroutine(routine(log));
    Ticks(2);
    EXPECT_EQ(log.calls[0], "frame 0");
    EXPECT_EQ(log.calls[1], "frame 1");
}

TEST_F(Routines, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    auto routine = [](CallLog& calls) -> Routine {
        co_await EndOfFrame{};
        calls.Add("end of frame " + std::to_string(Time::frameCount()));
    };
    runner.StartCoroutine(routine(log));
    Ticks(1);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"LateUpdate", "end of frame 1"}));
}

// Frames 1 to 3 find the gate closed. It opens between ticks, so frame 4 is the first in which the
// predicate holds.
TEST_F(Routines, WaitUntilResumesInTheFirstFrameThePredicateHolds) {
    bool open = false;
    auto routine = [](CallLog& calls, bool& gate) -> Routine {
        co_await WaitUntil{[&gate] { return gate; }};
        calls.Add("through at " + std::to_string(Time::frameCount()));
    };
    runner.StartCoroutine(routine(log, open));
    Ticks(3);
    open = true;
    Ticks(2);
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "through at 4"), 1);
}

// The child's first step runs at once, inside StartCoroutine. When the child ends, the parent goes
// on in the same tick, before LateUpdate, without losing a further frame to the await.
TEST_F(Routines, AwaitingARoutineRunsItAndResumesWhenItEnds) {
    runner.StartCoroutine(Parent(log));
    EXPECT_EQ(log.calls, (std::vector<std::string>{"parent start", "child start"}));
    Ticks(1);
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"parent start", "child start", "child end", "parent end", "LateUpdate"}));
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(Routines, AnExceptionStopsThatRoutineOnlyAndIsLogged) {
    LogCapture capture;
    int counter = 0;
    runner.StartCoroutine(Thrower(log));
    runner.StartCoroutine(Forever(counter));
    Ticks(3);
    EXPECT_TRUE(capture.HasError("routine failed"));
    EXPECT_TRUE(capture.HasError("Runner"));
    // One step on starting plus three ticks: the neighbouring routine loses no frame to the one
    // that threw.
    EXPECT_EQ(counter, 4);
    EXPECT_EQ(world.routines().RunningCount(), 1u);
}

TEST_F(Routines, AnExceptionOfAnAwaitedRoutineReachesTheAwaiter) {
    runner.StartCoroutine(CatchesChild(log));
    Ticks(1);
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "caught routine failed"), 1);
}

// One way of stopping a routine. The functions share one signature so that they fit in one table,
// and each uses just the arguments it needs. The name becomes part of the test's name, so it must
// be unique and made of characters valid in an identifier.
struct StopCase {
    const char* name;
    void (*stop)(World&, LoggingRunner&, Coroutine);
};

class RoutineStops : public Routines, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStops, StopsTheRoutine) {
    int counter = 0;
    Coroutine handle = runner.StartCoroutine(Forever(counter));
    Ticks(2);
    GetParam().stop(world, runner, handle);
    Ticks(1); // a destroy takes effect at the end of this frame
    // Read after the extra tick, because a routine whose owner awaits destruction may still step
    // during it. The three ticks that follow must then leave the count alone.
    const int stoppedAt = counter;
    Ticks(3);
    EXPECT_EQ(counter, stoppedAt);
    EXPECT_FALSE(world.routines().IsRunning(handle));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RoutineStops,
    ::testing::Values(
        StopCase{"StopCoroutine", [](World&, LoggingRunner& r, Coroutine h) { r.StopCoroutine(h); }},
        StopCase{"StopAllCoroutines", [](World&, LoggingRunner& r, Coroutine) { r.StopAllCoroutines(); }},
        StopCase{"ObjectDeactivated", [](World&, LoggingRunner& r, Coroutine) { r.gameObject().SetActive(false); }},
        StopCase{"ObjectDestroyed", [](World& w, LoggingRunner& r, Coroutine) { w.Destroy(r.gameObject()); }},
        StopCase{"ComponentDestroyed", [](World& w, LoggingRunner& r, Coroutine) { w.Destroy(r); }}),
    [](const ::testing::TestParamInfo<StopCase>& param) { return param.param.name; });

// Disabling differs from deactivating the object, which is among the stop cases: here the count
// still reaches 1 + 2 = 3.
TEST_F(Routines, DisablingTheBehaviourKeepsItsRoutinesRunning) {
    int counter = 0;
    runner.StartCoroutine(Forever(counter));
    runner.SetEnabled(false);
    Ticks(2);
    EXPECT_EQ(counter, 3);
}

TEST_F(Routines, StartingOnAnInactiveObjectDoesNothingButWarn) {
    LogCapture capture;
    int counter = 0;
    runner.gameObject().SetActive(false);
    Coroutine handle = runner.StartCoroutine(Forever(counter));
    EXPECT_FALSE(handle);
    // Zero shows that even the first step, which otherwise runs inside StartCoroutine, was held
    // back.
    EXPECT_EQ(counter, 0);
    EXPECT_TRUE(capture.HasWarning("inactive"));
}

// Stopping cannot cut a step short: the code up to the next co_await still runs, and the routine
// is not resumed after it. Here the stop even comes before StartCoroutine has returned.
TEST_F(Routines, ARoutineStoppingItselfEndsAtItsNextWait) {
    auto routine = [](LoggingRunner& owner, CallLog& calls) -> Routine {
        calls.Add("running");
        owner.StopAllCoroutines();
        calls.Add("still in this step");
        co_await NextFrame{};
        calls.Add("never");
    };
    runner.StartCoroutine(routine(runner, log));
    Ticks(2);
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "never"), 0);
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "still in this step"), 1);
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

// Widened to double, 0.1f is about 0.1000000015, slightly more than six sixtieths, so a bare
// comparison in double would wake the routine on frame 7. Eight ticks leave room for a late wake
// to show up under its own frame number.
TEST_F(Routines, ATenthOfASecondAtSixtyFramesASecondTakesSixFrames) {
    auto routine = [](CallLog& calls) -> Routine {
        co_await WaitForSeconds{0.1f};
        calls.Add("woke at " + std::to_string(Time::frameCount()));
    };
    runner.StartCoroutine(routine(log));
    for (int i = 0; i < 8; ++i)
        world.Tick(1.0 / 60.0);
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "woke at 6"), 1);
}
