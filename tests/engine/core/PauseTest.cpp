/*
 * Exercises pausing as a count of held tokens: the time scale reads 0 while at least one token is
 * held, and the scale set last takes effect when the final one is released. Each test gets its own
 * engine from the fixture and moves game time by stepping frames.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/app/Harness.h"
#include "engine/core/Time.h"

using namespace dw;

namespace {

class Pause : public ::testing::Test {
protected:
    Harness h;
};

TEST_F(Pause, TokensCountAndTheLastReleaseResumesAtTheScaleSetLast) {
    Time::setTimeScale(0.5f);
    PauseToken a = Time::Pause();
    std::optional<PauseToken> b = Time::Pause();
    EXPECT_EQ(Time::timeScale(), 0);
    // Setting a scale while paused is remembered, not applied.
    Time::setTimeScale(2);
    EXPECT_EQ(Time::timeScale(), 0);
    a.reset();
    EXPECT_TRUE(Time::paused()) << "one token is still held";
    EXPECT_FALSE(a.held());
    b.reset();
    EXPECT_FALSE(Time::paused());
    EXPECT_EQ(Time::timeScale(), 2);
}

TEST_F(Pause, ScaledTimeStandsStillWhileATokenIsHeld) {
    h.Step();
    const float start = Time::time();
    {
        PauseToken hold = Time::Pause();
        h.Step(30);
        EXPECT_FLOAT_EQ(Time::time(), start);
    }
    h.Step(30);
    // The second 30 frames at 60 per second give 30 / 60 = 0.5 s; had the paused frames counted
    // too, the difference would be 1 s.
    EXPECT_NEAR(Time::time() - start, 0.5f, 1e-4);
}

TEST_F(Pause, AMovedTokenReleasesOnceAndAnOldRunsTokenReleasesNothing) {
    PauseToken first = Time::Pause();
    PauseToken second = std::move(first);
    // The move left `first` empty, so this reset must not undo the pause that `second` now holds.
    first.reset();
    EXPECT_TRUE(Time::paused());
    second = Time::Pause();  // assigning over releases the held one
    EXPECT_TRUE(second.held());
    second.reset();
    EXPECT_FALSE(Time::paused());

    PauseToken stale = Time::Pause();
    h.Restart();
    EXPECT_FALSE(Time::paused()) << "a restarted engine starts unpaused";
    PauseToken fresh = Time::Pause();
    stale.reset();
    EXPECT_TRUE(Time::paused()) << "the token of the old run must not release the new run's pause";
    EXPECT_TRUE(fresh.held());
}

}  // namespace
