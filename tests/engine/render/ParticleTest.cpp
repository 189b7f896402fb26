// Particle systems over time: emission rate and lifetime, stopping, one-shot
// bursts, limits, pausing with the game clock, and repeatable randomness.
#include <gtest/gtest.h>

#include <limits>

#include "RenderTestSupport.h"
#include "engine/app/Harness.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

using namespace dw;
using namespace dwtest;

namespace {

// Steps the game clock by known amounts and checks how many particles are alive, where they lie
// and which state the system reports. Tests take a system from MakeSystem, adjust its fields, call
// Play if it was not started on awake, then step the harness and read the result. The defaults set
// there, 10 births a second and 1.2 s of life, are what the expected counts are worked out from. A
// test that makes several systems destroys one before making the next, so they never run side by
// side.
class Particles : public ::testing::Test {
protected:
    // The object is inactive while the component is added and filled in, so playOnAwake takes
    // effect only at the last SetActive, with the chosen values in place. With play false the
    // system stays stopped until the test calls Play.
    ParticleSystem* MakeSystem(bool play = true) {
        auto* go = GameObject::Create("dust");
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->rateOverTime = 10;
        ps->startLifetime = 1.2f;
        ps->startSpeed = 1;
        ps->playOnAwake = play;
        go->SetActive(true);
        return ps;
    }
    Harness h;
};

TEST_F(Particles, TenPerSecondLivingOnePointTwoSecondsKeepsAboutTwelveAlive) {
    ParticleSystem* ps = MakeSystem();
    EXPECT_TRUE(ps->isPlaying());
    h.StepSeconds(0.5f);
    EXPECT_NEAR(ps->particleCount(), 5, 1);
    // At 10 births a second and 1.2 s of life the count levels off at 10 x 1.2 = 12. The margin of
    // 1 allows for births and deaths that fall on either side of a frame.
    h.StepSeconds(1.5f);
    EXPECT_NEAR(ps->particleCount(), 12, 1) << "after 2 s only those born in the last 1.2 s live";
    h.StepSeconds(3.0f);
    EXPECT_NEAR(ps->particleCount(), 12, 1) << "steady state";

    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isStopped()) << "live particles finish their lives";
    // The ages of the 12 left are spread over 1.2 s, so after 0.6 s about 6 remain. After 1.3 s
    // even the youngest is past its lifetime.
    h.StepSeconds(0.6f);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_LT(ps->particleCount(), 9);
    h.StepSeconds(0.7f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());

    ps->Play();
    // One second is shorter than the lifetime, so none has died yet: 10 x 1 = 10.
    h.StepSeconds(1.0f);
    EXPECT_NEAR(ps->particleCount(), 10, 1) << "playing again starts emitting again";
}

TEST_F(Particles, ANonLoopingBurstEndsByItself) {
    ParticleSystem* ps = MakeSystem(false);
    ps->looping = false;
    ps->duration = 0.2f;
    ps->rateOverTime = 0;
    ps->burstCount = 5;
    ps->startLifetime = 0.5f;
    EXPECT_TRUE(ps->isStopped());
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 5) << "the burst comes at once";
    // At 0.3 s the 0.2 s duration is over but the burst still has 0.2 s to live, so playing and
    // emitting differ. At 0.6 s the particles are gone too.
    h.StepSeconds(0.3f);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting()) << "past its duration";
    h.StepSeconds(0.3f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, LoopingBurstsEveryCycleAndMaxParticlesCaps) {
    ParticleSystem* ps = MakeSystem(false);
    ps->duration = 1;
    ps->rateOverTime = 0;
    ps->burstCount = 4;
    ps->startLifetime = 10;
    ps->maxParticles = 10;
    ps->Play();
    // Just past the 1 s cycle, so the bursts at 0 s and 1 s are both in: 4 + 4 = 8. Those at 2 s
    // and 3 s would make 16, and with a 10 s lifetime only the cap can hold the count at 10.
    h.StepSeconds(1.01f);
    EXPECT_EQ(ps->particleCount(), 8);
    h.StepSeconds(2.0f);
    EXPECT_EQ(ps->particleCount(), 10) << "capped";
}

TEST_F(Particles, PausedGameTimePausesParticlesAndInactiveObjectsClearThem) {
    ParticleSystem* ps = MakeSystem();
    h.StepSeconds(1.0f);
    const int before = ps->particleCount();
    // The count is near 10 here, not yet at its steady 12, so a clock that still ran would change
    // it.
    Time::setTimeScale(0);
    h.StepSeconds(2.0f);
    EXPECT_EQ(ps->particleCount(), before);
    Time::setTimeScale(1);
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    // Switched off while the object is inactive, so that the replay on activation has no chance to
    // emit first.
    ps->emissionEnabled = false;
    ps->gameObject()->SetActive(true);
    h.StepSeconds(1.0f);
    EXPECT_TRUE(ps->isPlaying()) << "playOnAwake plays again when reactivated";
    EXPECT_EQ(ps->particleCount(), 0) << "with emission off nothing is born";
}

TEST_F(Particles, GravityPullsDownAndWorldSpaceParticlesStayBehind) {
    ParticleSystem* ps = MakeSystem(false);
    // With no speed and no radius the particle starts at rest on the emitter, which leaves gravity
    // as the only thing that moves it.
    ps->startSpeed = 0;
    ps->startSize = 0.1f;
    ps->shapeRadius = 0;
    ps->rateOverTime = 0;
    ps->burstCount = 1;
    ps->startLifetime = 10;
    ps->gravityModifier = 1;
    ps->simulationSpace = ParticleSimulationSpace::World;
    ps->Play();
    h.StepSeconds(1.0f);
    EXPECT_NEAR(ps->bounds().center().y, -4.9f, 0.3f) << "half g t^2";
    ps->transform()->setPosition({5, 0, 0});
    h.Step();
    EXPECT_NEAR(ps->bounds().center().x, 0, 1e-3) << "world-space particles do not follow the emitter";
    // No step is taken after the switch: bounds() applies the space when asked, so the same stored
    // position now counts from the emitter at x = 5.
    ps->simulationSpace = ParticleSimulationSpace::Local;
    EXPECT_NEAR(ps->bounds().center().x, 5, 1e-3);
}

TEST_F(Particles, TheSameSeedGivesTheSameParticles) {
    auto run = [&](uint32_t seed) {
        // Seeded before the system exists, so that every random number it draws comes from this
        // seed. The system is destroyed at the end of the run, or it would go on drawing numbers
        // during the next one.
        Random::InitState(seed);
        ParticleSystem* ps = MakeSystem();
        ps->shape = ParticleShape::Circle;
        ps->shapeRadius = 2;
        h.StepSeconds(1.0f);
        const Bounds b = ps->bounds();
        DestroyImmediate(ps->gameObject());
        return std::vector<float>{b.min.x, b.min.y, b.max.x, b.max.y};
    };
    const auto a = run(7), b = run(7), c = run(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace

namespace {

TEST_F(Particles, AbsurdRatesBurstsAndCapsAreClampedNotHungOn) {
    struct Case {
        const char* name;
        float rate;
        int burst;
        int maxParticles;
    };
    // At 60 frames a second a rate of 1e10 asks for about 167 million births a frame, and an
    // infinite rate has no whole number of births at all.
    const Case cases[] = {{"rate 1e10", 1e10f, 0, 1000},
                          {"rate infinite", std::numeric_limits<float>::infinity(), 0, 1000},
                          {"burst 2^31 - 1", 0, std::numeric_limits<int>::max(), 1000},
                          {"cap 2^31 - 1", 1e10f, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that a "capped" line from the one before cannot satisfy the
        // check below.
        h.ClearLog();
        ParticleSystem* ps = MakeSystem(false);
        ps->rateOverTime = c.rate;
        ps->burstCount = c.burst;
        ps->maxParticles = c.maxParticles;
        ps->startLifetime = 0.5f;
        ps->Play();
        h.Step(3);
        // The last case asks for a cap above kMaxParticles, so the smaller of the two is the limit
        // that holds.
        EXPECT_LE(ps->particleCount(), std::min(c.maxParticles, ParticleSystem::kMaxParticles));
        EXPECT_GT(ps->particleCount(), 0);
        EXPECT_TRUE(h.LogContains("capped"));
        DestroyImmediate(ps->gameObject());
    }
}

}  // namespace
