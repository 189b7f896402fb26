// A water surface on a real engine: its nodes and strips as placed, pushes at
// the nodes and at the ends, splash particles at the set rate, and splash
// sounds kept apart while the water is on screen.
#include <algorithm>

#include "WaterFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"

using namespace dw;

namespace {

constexpr float kFrame = 1.0f / 60;

class WaterSurface : public dwtest::WaterFixture {};

TEST_F(WaterSurface, ThePlacedPoolHasItsNodesAndStripsAndMovesItsMesh) {
    ASSERT_NE(PlaceWater(), nullptr);
    EXPECT_TRUE(water->simulating());
    ASSERT_EQ(water->nodeCount, 21);
    for (int i = 0; i < 21; ++i) EXPECT_NEAR(water->m_NodeXs[size_t(i)], 0.5f * float(i), 1e-4) << i;
    int strips = 0;
    for (int i = 0; i < pool->transform()->childCount(); ++i) {
        GameObject* s = Strip(i);
        auto* d = s->GetComponent<WaterDetector>();
        ASSERT_NE(d, nullptr) << i;
        EXPECT_EQ(d->water.get(), water) << "a strip finds its water";
        EXPECT_NEAR(s->transform()->localScale().x, 0.5f, 1e-4);
        ++strips;
    }
    EXPECT_EQ(strips, 20);
    // A push at one node travels along the surface and into the mesh.
    water->m_SplashRate = 0;
    water->Splash(5, {0, -0.3f});
    StepPhysics(20);
    ASSERT_NE(water->waterMesh, nullptr);
    EXPECT_NE(water->waterMesh->vertices[2 * 10 + 1].y, 4.0f) << "the surface vertex above the node moved";
    EXPECT_NE(water->m_NodeYs[12], water->m_Top) << "the push spread to the neighbours";
}

TEST_F(WaterSurface, ABodyFallingInPushesTheNodesUnderIt) {
    ASSERT_NE(PlaceWater(), nullptr);
    water->m_SplashRate = 0;
    GameObject* rock = GameObject::Create("Rock");
    rock->transform()->setPosition({-3 + 6.1f, 4, 0});
    rock->AddComponent<Rigidbody2D>()->setMass(20);
    rock->AddComponent<CircleCollider2D>()->setRadius(0.4f);
    float lowest = 4;
    for (int i = 0; i < 90; ++i) {
        StepPhysics(1);
        lowest = std::min(lowest, water->m_NodeYs[12]);
    }
    EXPECT_LT(lowest, 4 - 0.05f) << "the node under the rock went down";
}

// A water being destroyed is disabled first, and its strips then report the
// bodies in them leaving: a splash made then would be parented to a water about
// to be freed (the sanitizer build caught it unloading the lake level). A
// disabled water makes none.
TEST_F(WaterSurface, ADisabledWaterMakesNoSplashes) {
    ASSERT_NE(PlaceWater(), nullptr);
    water->m_SplashRate = 1;
    const size_t before = GameObject::FindObjectsOfType<ParticleSystem>().size();
    water->Splash(5, {0, -0.2f});
    ASSERT_EQ(GameObject::FindObjectsOfType<ParticleSystem>().size(), before + 1);
    water->setEnabled(false);
    water->Splash(5, {0, -0.2f});
    EXPECT_EQ(GameObject::FindObjectsOfType<ParticleSystem>().size(), before + 1);
    EXPECT_NEAR(water->m_Velocities[10], -0.2f, 1e-6) << "nor moves its surface";
    water->setEnabled(true);
    water->Splash(5, {0, -0.2f});
    EXPECT_EQ(GameObject::FindObjectsOfType<ParticleSystem>().size(), before + 2);
}

struct EdgeCase {
    const char* name;
    float x;
    int node;  // -1: nothing moves
};

TEST_F(WaterSurface, PushesAtTheEndsMoveTheEndNodesAndPushesOutsideMoveNothing) {
    ASSERT_NE(PlaceWater(), nullptr);
    water->m_SplashRate = 0;
    const EdgeCase cases[] = {
        {"left end", 0, 0},       {"just inside left", 0.2f, 0}, {"right end", 10, 20},
        {"just inside right", 9.8f, 20}, {"middle", 5.1f, 10},  {"left of the water", -0.6f, -1},
        {"right of the water", 10.6f, -1},
    };
    for (const auto& c : cases) {
        std::fill(water->m_Velocities.begin(), water->m_Velocities.end(), 0.0f);
        water->Splash(c.x, {0, -0.2f});
        for (int i = 0; i < 21; ++i) {
            const float want = i == c.node ? -0.2f : 0.0f;
            EXPECT_NEAR(water->m_Velocities[size_t(i)], want, 1e-6) << c.name << " node " << i;
        }
    }
    // A push is clamped per axis to m_MaxVelocity (0.6, 0.4).
    std::fill(water->m_Velocities.begin(), water->m_Velocities.end(), 0.0f);
    water->Splash(5, {0, -3});
    EXPECT_NEAR(water->m_Velocities[10], -0.4f, 1e-6);
}

struct RateCase {
    float rate;
    int pushes;
    int lo, hi;  // splashes expected, seeded
};

TEST_F(WaterSurface, SplashParticlesComeAtTheSplashRate) {
    ASSERT_NE(PlaceWater(), nullptr);
    const RateCase cases[] = {{0, 400, 0, 0}, {0.1f, 2000, 140, 260}, {0.5f, 800, 350, 450}, {1, 50, 50, 50}};
    for (const auto& c : cases) {
        Random::InitState(11);
        water->m_SplashRate = c.rate;
        const int before = Splashes();
        for (int i = 0; i < c.pushes; ++i) water->Splash(5, {0.1f, -0.1f});
        const int made = Splashes() - before;
        EXPECT_GE(made, c.lo) << "rate " << c.rate;
        EXPECT_LE(made, c.hi) << "rate " << c.rate;
    }
}

TEST_F(WaterSurface, ASplashFliesUpLeaningTheWayTheBodyMovedAndIsGoneAfterItsLife) {
    ASSERT_NE(PlaceWater(), nullptr);
    water->m_SplashRate = 1;
    water->Splash(5, {0.4f, -0.2f});
    ASSERT_EQ(Splashes(), 1);
    GameObject* splash = Strip(pool->transform()->childCount() - 1);
    const Vector3 up = splash->transform()->rotation() * Vector3(0, 1, 0);
    EXPECT_GT(up.y, 0.3f) << "upwards";
    EXPECT_GT(up.x, 0.05f) << "leaning right with the body";
    auto* ps = splash->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    const float life = 0.4f * 2 + 0.5f + 0.2f * 4;
    EXPECT_NEAR(ps->startLifetime, life, 1e-5);
    const float t0 = Time::time();
    h->StepUntil([&] { return Time::time() >= t0 + life + 2 * kFrame; });
    EXPECT_EQ(Splashes(), 0);
}

// A push every frame for three seconds: a sound now and then, never two
// closer than 0.15 s, never a silence much over 0.3 s; none off screen. The
// default clip name asks for a clip that is not there (the clip is "water_1").
struct SoundCase {
    const char* name;
    const char* clip;
    Vector3 at;
    bool asked, found;
};

TEST_F(WaterSurface, SplashSoundsKeepTheirGapAndPlayOnlyOnScreen) {
    const SoundCase cases[] = {
        {"on screen", "water_1", {-3, -3, 0}, true, true},
        {"off screen", "water_1", {300, -3, 0}, false, false},
        {"the default name", "Water_1", {-3, -3, 0}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (pool) DestroyImmediate(pool);
        ASSERT_NE(PlaceWater(c.at), nullptr);
        Random::InitState(5);
        water->m_SplashRate = 1;
        water->m_SplashAudioName = c.clip;
        h->Step();
        const float t0 = Time::time();
        h->StepUntil([&] {
            water->Splash(5, {0.1f, -0.1f});
            return Time::time() >= t0 + 3;
        });
        std::vector<float> at;
        int missing = 0;
        for (const auto& e : Events("sound"))
            if (e.value("clip", "") == c.clip && e.value("op", "") == "PlaySound" && e.value("gt", 0.0f) >= t0 - 1e-4f) {
                at.push_back(e.value("gt", 0.0f));
                missing += e.value("missing", false) ? 1 : 0;
            }
        EXPECT_EQ(missing, c.found ? 0 : int(at.size()));
        if (!c.asked) {
            EXPECT_TRUE(at.empty()) << at.size() << " sounds";
            EXPECT_GT(Splashes(), 0) << "the drops fly all the same";
            continue;
        }
        ASSERT_GE(at.size(), 9u);
        EXPECT_LE(at.front() - t0, kFrame + 1e-4f) << "the first push is heard";
        for (size_t i = 1; i < at.size(); ++i) {
            EXPECT_GT(at[i] - at[i - 1], 0.15f - 1e-4f) << i;
            EXPECT_LE(at[i] - at[i - 1], 0.3f + kFrame + 1e-4f) << i;
        }
    }
}

}  // namespace
