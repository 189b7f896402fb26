// Floating on real Box2D: a box comes to rest as deep as its density says
// (density 0.5: half under), sinks first by m_SinikDepth, turns upright when
// it is told to, and is let go when it leaves the water.
#include "WaterFixture.h"
#include "engine/core/Time.h"

using namespace dw;

namespace {

class Floating : public dwtest::WaterFixture {
protected:
    // A 1 by 1 box let go just above the pool (surface at y 1) at x `x`.
    Rigidbody2D* Drop(float x, float density, float sink = 0, float angle = 0, bool upright = false) {
        GameObject* box = GameObject::Create("Box");
        box->transform()->setPosition({x, 1.6f, 0});
        box->transform()->setRotation(Quaternion::Euler(0, 0, angle));
        auto* rb = box->AddComponent<Rigidbody2D>();
        rb->setMass(4);
        box->AddComponent<BoxCollider2D>()->setSize({1, 1});
        auto* f = box->AddComponent<FloatingObject>();
        f->m_Size = {1, 1};
        f->m_Density = density;
        f->m_SinikDepth = sink;
        f->m_FixRotation = upright;
        return rb;
    }
    float Y(Rigidbody2D* rb) const { return rb->transform()->position().y; }
};

struct RestCase {
    float density, sink;
    float centre;  // rest height of the box's centre; the surface is at 1
};

TEST_F(Floating, ABoxRestsAsDeepAsItsDensitySays) {
    ASSERT_NE(PlaceWater({-3, -3, 0}), nullptr);
    const RestCase cases[] = {
        {0.5f, 0, 1.0f},      // half under
        {0.25f, 0, 1.25f},    // a quarter under
        {0.8f, 0, 0.7f},
        {0.5f, 0.3f, 0.7f},   // sinks 0.3 more before it is lifted
    };
    std::vector<Rigidbody2D*> boxes;
    for (size_t i = 0; i < std::size(cases); ++i) boxes.push_back(Drop(-2.2f + 2.2f * float(i), cases[i].density, cases[i].sink));
    StepPhysics(50 * 30);  // the water damps slowly
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_NEAR(Y(boxes[i]), cases[i].centre, 0.03f) << "density " << cases[i].density << " sink " << cases[i].sink;
        EXPECT_NEAR(boxes[i]->velocity().y, 0, 0.02f) << "at rest";
    }
}

TEST_F(Floating, UprightFloatersTurnBackAndOthersKeepTheirTilt) {
    ASSERT_NE(PlaceWater({-3, -3, 0}), nullptr);
    Rigidbody2D* upright = Drop(-1.5f, 0.5f, 0, 30, true);
    Rigidbody2D* tilted = Drop(4, 0.5f, 0, 30, false);
    StepPhysics(50 * 8);
    EXPECT_NEAR(upright->rotation(), 0, 1) << "back upright";
    EXPECT_NEAR(tilted->rotation(), 30, 5) << "the water lifts at the centre: no turn of its own";
}

TEST_F(Floating, ABoxLeavingTheWaterIsLetGo) {
    ASSERT_NE(PlaceWater({-3, -3, 0}), nullptr);
    auto* buoyancy = pool->GetComponent<Buoyancy2D>();
    Rigidbody2D* box = Drop(1, 0.5f);
    StepPhysics(50);
    ASSERT_EQ(buoyancy->bodies.size(), 1u);
    box->transform()->setPosition({1, 12, 0});
    StepPhysics(3);
    EXPECT_TRUE(buoyancy->bodies.empty());
    EXPECT_TRUE(buoyancy->floaters.empty());
    const float vy = box->velocity().y;
    StepPhysics(10);
    EXPECT_LT(box->velocity().y, vy - 1) << "it falls freely again";
}

}  // namespace
