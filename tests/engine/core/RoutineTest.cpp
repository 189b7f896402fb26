/*
 * Runs coroutines as component routines on a stepped engine and checks when they resume, what
 * stops them and who may start them. A routine runs to its first wait inside StartRoutine, then
 * goes on from there as frames are stepped. Progress is read from a list of marks or a tick
 * counter, and a handle tells whether the routine is still running. Frame counts in the tests rest
 * on 60 frames per second, fixed steps on 0.02 s of game time.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/app/Harness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace dw;

namespace {

struct Host : Component {
    std::vector<std::string> steps;
    // `mark` is taken by value because the body uses it after a wait, when the caller's temporary
    // string is gone; a reference would dangle.
    Routine WaitThenMark(float s, std::string mark) {
        co_await Wait(s);
        steps.push_back(mark);
    }
    Routine RealtimeThenMark(float s, std::string mark) {
        co_await WaitRealtime(s);
        steps.push_back(mark);
    }
    Routine Sequence() {
        steps.push_back("start");
        co_await NextFrame();
        steps.push_back("next frame");
        co_await Wait(0.5f);
        steps.push_back("0.5 s");
        // The child runs as part of this routine, which goes on only once the child has ended.
        co_await Child();
        steps.push_back("after child");
    }
    Routine Child() {
        co_await Wait(0.25f);
        steps.push_back("child done");
    }
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    // Counts before it waits, so starting it gives one tick at once and each later frame one more.
    Routine Forever() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    int ticks = 0;
};

class Routines : public ::testing::Test {
protected:
    Harness h;
    // Members are initialised in order of declaration, so `h` must stay above this line: the
    // object can only be created once the engine is up.
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(Routines, RunToTheirFirstWaitAtOnceThenFollowTheirSteps) {
    host->StartRoutine(host->Sequence(), "sequence");
    EXPECT_EQ(host->steps, (std::vector<std::string>{"start"}));
    h.Step();
    EXPECT_EQ(host->steps.back(), "next frame");
    // 0.5 s at 60 frames per second is exactly 30 frames.
    h.Step(29);
    // The first step used up NextFrame and began the 0.5 s wait. Another 29 frames make 29 / 60 =
    // 0.483 s, one frame short.
    EXPECT_EQ(host->steps.back(), "next frame");
    h.Step();
    EXPECT_EQ(host->steps.back(), "0.5 s");
    // The child's 0.25 s is 15 frames at 60 per second.
    h.Step(15);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"start", "next frame", "0.5 s", "child done"}));
    // The parent may resume some frames after its child ends, so up to 3 are allowed here instead
    // of an exact count.
    h.StepUntil([&] { return host->steps.back() == "after child"; }, 3);
    EXPECT_EQ(host->steps.back(), "after child");
}

TEST_F(Routines, ScaledWaitsStopWhileTimeScaleIsZeroAndRealtimeWaitsDoNot) {
    host->StartRoutine(host->WaitThenMark(1.0f, "scaled"));
    host->StartRoutine(host->RealtimeThenMark(1.0f, "realtime"));
    Time::setTimeScale(0);
    h.StepSeconds(3);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"realtime"}));
    Time::setTimeScale(1);
    // The scaled wait gained nothing during the 3 s at scale 0, so it still needs its full second;
    // the extra 0.01 s covers rounding.
    h.StepSeconds(1.01f);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"realtime", "scaled"}));
}

TEST_F(Routines, HalfSpeedDoublesAScaledWait) {
    Time::setTimeScale(0.5f);
    host->StartRoutine(host->WaitThenMark(1.0f, "done"));
    // At half speed 1.9 s of frames are 0.95 s of game time, just short of the wait. The next 0.15
    // s brings it to 1.025 s.
    h.StepSeconds(1.9f);
    EXPECT_TRUE(host->steps.empty());
    h.StepSeconds(0.15f);
    EXPECT_EQ(host->steps.size(), 1u);
}

TEST_F(Routines, StopWhenTheOwnerIsDeactivatedOrDestroyedOrStopped) {
    host->StartRoutine(host->Forever(), "forever");
    h.Step(3);
    const int ticks = host->ticks;
    host->gameObject()->SetActive(false);
    h.Step(3);
    EXPECT_EQ(host->ticks, ticks);

    host->gameObject()->SetActive(true);
    auto handle = host->StartRoutine(host->Forever());
    EXPECT_TRUE(handle.running());
    host->StopRoutine(handle);
    EXPECT_FALSE(handle.running());

    handle = host->StartRoutine(host->Forever());
    DestroyImmediate(host->gameObject());
    EXPECT_FALSE(handle.running());
    // Frames after the destruction would touch the freed component if its routine were still
    // scheduled.
    h.Step(2);
}

TEST_F(Routines, DisablingTheComponentKeepsItsRoutinesRunning) {
    host->StartRoutine(host->Forever());
    host->setEnabled(false);
    // Already 1 here, from the run up to the first wait, so the two frames below must bring it to
    // 3.
    const int ticks = host->ticks;
    h.Step(2);
    EXPECT_EQ(host->ticks, ticks + 2);
}

TEST_F(Routines, AnExceptionEndsOnlyThatRoutineAndIsLoggedWithItsName) {
    host->StartRoutine(host->Throws(), "thrower");
    host->StartRoutine(host->Forever(), "forever");
    h.Step(3);
    EXPECT_TRUE(h.LogContains("thrower"));
    EXPECT_TRUE(h.LogContains("boom"));
    // One tick at the start and one for each of the 3 frames makes 4; the check asks only that the
    // neighbour went on after the throw.
    EXPECT_GE(host->ticks, 3);
}

TEST_F(Routines, CannotStartOnAnInactiveObject) {
    host->gameObject()->SetActive(false);
    auto handle = host->StartRoutine(host->Forever(), "x");
    EXPECT_FALSE(handle.running());
    EXPECT_TRUE(h.LogContains("inactive"));
}

TEST_F(Routines, AwaitsAnythingThatReportsDone) {
    // Has no base class; a shared pointer to a type with `isDone()` is enough to be awaited.
    struct Job {
        bool done = false;
        bool isDone() const { return done; }
    };
    auto job = std::make_shared<Job>();
    bool resumed = false;
    struct Awaiter : Component {
        // The shared pointer is a by-value parameter, so the coroutine itself keeps the job alive
        // while it waits.
        Routine Run(std::shared_ptr<Job> j, bool* flag) {
            co_await j;
            *flag = true;
        }
    };
    auto* a = host->gameObject()->AddComponent<Awaiter>();
    a->StartRoutine(a->Run(job, &resumed));
    h.Step(5);
    EXPECT_FALSE(resumed);
    job->done = true;
    h.Step();
    EXPECT_TRUE(resumed);
}

TEST_F(Routines, UntilAndFixedStepAndEndOfFrame) {
    std::vector<std::string> order;
    bool flag = false;
    struct Multi : Component {
        Routine Fixed(std::vector<std::string>* o) {
            co_await NextFixedStep();
            o->push_back("fixed");
        }
        Routine End(std::vector<std::string>* o) {
            co_await EndOfFrame();
            o->push_back("end");
        }
        Routine When(std::vector<std::string>* o, bool* f) {
            co_await Until([f] { return *f; });
            o->push_back("until");
        }
    };
    auto* m = host->gameObject()->AddComponent<Multi>();
    m->StartRoutine(m->End(&order));
    m->StartRoutine(m->Fixed(&order));
    m->StartRoutine(m->When(&order, &flag));
    h.Step(3);  // at 60 fps the first fixed step (0.02 s) comes in frame 2
    // `End` was started first and finishes with frame 1. After that frame 1 / 60 = 0.017 s have
    // passed, less than a fixed step; after frame 2 it is 0.033 s, so "fixed" comes second. `When`
    // adds nothing while the flag is false.
    EXPECT_EQ(order, (std::vector<std::string>{"end", "fixed"}));
    flag = true;
    h.Step();
    EXPECT_EQ(order.back(), "until");
}

TEST_F(Routines, AComponentsCoroutineCanOnlyBeStartedOnThatComponent) {
    auto* other = GameObject::Create("other")->AddComponent<Host>();
    // Its body works on `other`: run as host's, it would outlive `other`.
    auto refused = host->StartRoutine(other->Forever(), "borrowed");
    EXPECT_FALSE(refused.running());
    EXPECT_EQ(h.CountLog("'borrowed' is a coroutine of"), 1);
    h.Step(2);
    // Calling Forever() only makes the coroutine; its body does not run before a start is
    // accepted, so a refused one leaves no tick.
    EXPECT_EQ(other->ticks, 0);

    auto own = other->StartRoutine(other->Forever(), "own");
    EXPECT_TRUE(own.running());
    DestroyImmediate(other->gameObject());
    EXPECT_FALSE(own.running());
    h.Step(2);
}

TEST_F(Routines, ALambdaCoroutineBelongsToWhoeverStartsIt) {
    int ticks = 0;
    // By parameter: the closure itself is gone once the routine is started.
    auto handle = host->StartRoutine([](int* n) -> Routine {
        for (;;) {
            ++*n;
            co_await NextFrame();
        }
    }(&ticks));
    h.Step(2);
    // One tick from the start and one from each of the two frames.
    EXPECT_EQ(ticks, 3);
    DestroyImmediate(host->gameObject());
    EXPECT_FALSE(handle.running());
}

TEST_F(Routines, AnAwaitedCoroutineOfAnotherComponentEndsWithThatComponent) {
    struct Waiter : Component {
        std::vector<std::string> steps;
        Routine AwaitOther(Host* other) {
            co_await other->Forever();
            steps.push_back("other's routine ended");
        }
    };
    auto* waiter = GameObject::Create("waiter")->AddComponent<Waiter>();
    auto* other = GameObject::Create("other")->AddComponent<Host>();
    auto handle = waiter->StartRoutine(waiter->AwaitOther(other), "await");
    h.Step(3);
    EXPECT_GT(other->ticks, 0);
    DestroyImmediate(other->gameObject());
    h.Step(2);
    // Forever() never returns by itself, so this mark can only come from the awaited routine being
    // ended along with its component. The waiter then carries on after its co_await instead of
    // hanging or being stopped too.
    EXPECT_EQ(waiter->steps, std::vector<std::string>{"other's routine ended"});
    EXPECT_FALSE(handle.running());

    // Awaiting a coroutine of a component that is already gone skips it.
    auto* gone = GameObject::Create("gone")->AddComponent<Host>();
    // Made but not started, so the routine object outlives the component its body refers to.
    Routine stale = gone->Forever();
    DestroyImmediate(gone->gameObject());
    waiter->steps.clear();
    // The routine and the waiter are parameters, not captures, because parameters are kept in the
    // coroutine while the lambda is gone after this statement.
    waiter->StartRoutine([](Routine r, Waiter* w) -> Routine {
        co_await std::move(r);
        w->steps.push_back("skipped");
    }(std::move(stale), waiter));
    h.Step(2);
    EXPECT_EQ(waiter->steps, std::vector<std::string>{"skipped"});
}

TEST(FixedSteps, FiftyPerSecondOfGameTime) {
    Harness h;
    struct Counter : Component {
        void FixedUpdate() override { ++n; }
        int n = 0;
    };
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    h.StepSeconds(2.0f);
    // 2 s / 0.02 s = 100 steps; one more or less is allowed for where the last frame falls.
    EXPECT_NEAR(c->n, 100, 1);
    Time::setTimeScale(0);
    const int n = c->n;
    h.StepSeconds(1.0f);
    EXPECT_EQ(c->n, n) << "no fixed steps while paused";
}

}  // namespace
