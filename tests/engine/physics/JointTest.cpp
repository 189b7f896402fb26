/*
 * Builds small scenes with wheel, hinge and spring joints and checks how they behave when stepped
 * through the engine. The cases share a fixture that can lay a ground edge and assemble a truck: a
 * box whose two wheels are separate bodies, parented to it and held by wheel joints. Where a scene
 * has to settle, it is stepped before the starting values are read, then changed and stepped
 * again. Angles and angular speeds are in degrees, and a positive rotation is counter-clockwise.
 */
#include <cmath>

#include "PhysicsTestKit.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/physics/WheelJoint2D.h"

using namespace dw;
using ptest::PhysicsTest;

namespace {

// Wheel torque the way the digger applies it every physics step: a push while
// the wheel turns slower than 400 °/s, a brake above that.
class WheelDrive : public Component {
public:
    std::vector<Rigidbody2D*> wheels;
    float radius = 0.4f;
    float direction = 0;  // +1 right, -1 left, 0 rolling out
    void FixedUpdate() override {
        for (Rigidbody2D* w : wheels) {
            // A zero direction skips the wheel entirely, so it keeps the angular drag it had last;
            // a test that wants braking while rolling out must set the drag itself.
            if (direction == 0) continue;
            const float av = w->angularVelocity();
            if (av > -400 && av < 400) {
                // For direction 1 and radius 0.4 this is 10 / 0.4 × -2 × 10 = -500; negative
                // torque turns the wheel clockwise, which rolls the vehicle right.
                w->AddTorque(10 * direction / radius * -2 * 10);
                w->setAngularDrag(0.05f);
            } else {
                w->setAngularDrag(5);
            }
        }
    }
};

struct Vehicle {
    GameObject* body = nullptr;
    Rigidbody2D* wheels[2] = {nullptr, nullptr};
    WheelJoint2D* joints[2] = {nullptr, nullptr};
};

class Joints : public PhysicsTest {
protected:
    static GameObject* Ground(float y = 0) {
        GameObject* g = GameObject::Create("ground");
        g->transform()->setPosition(Vector3(0, y, 0));
        g->AddComponent<EdgeCollider2D>()->setPoints({{-40, 0}, {0, 0}, {60, 0}, {200, 0}, {400, 0}});
        return g;
    }
    // A 2 × 0.5 body on two 0.4 wheels whose bottoms touch y = groundTop.
    static Vehicle MakeVehicle(float x, float groundTop = 0) {
        Vehicle v;
        v.body = Crate("truck", {x, groundTop + 1.0f}, {2, 0.5f});
        for (int i = 0; i < 2; ++i) {
            const float dx = i == 0 ? -0.8f : 0.8f;
            GameObject* w = Body(i == 0 ? "wheel_L" : "wheel_R", {x + dx, groundTop + 0.4f});
            w->AddComponent<CircleCollider2D>()->setRadius(0.4f);
            w->transform()->SetParent(v.body->transform(), true);
            v.wheels[i] = Rb(w);
            auto* j = v.body->AddComponent<WheelJoint2D>();
            // The body's centre sits at groundTop + 1.0 and the anchor 0.6 below it, which gives
            // 0.4, the height of the wheel's centre. If one of these heights changes the others
            // must follow, or the joint starts out displaced.
            j->setAnchor({dx, -0.6f});
            j->setConnectedBody(v.wheels[i]);
            v.joints[i] = j;
        }
        return v;
    }
};

TEST_F(Joints, WheelTorqueDrivesTheVehicleAlongTheGroundAndAngularDragStopsIt) {
    Ground();
    Vehicle v = MakeVehicle(0);
    ASSERT_TRUE(v.joints[0]->isConnected());
    auto* drive = v.body->AddComponent<WheelDrive>();
    drive->wheels = {v.wheels[0], v.wheels[1]};
    Steps(25);
    const float startX = Rb(v.body)->position().x;
    EXPECT_NEAR(v.wheels[0]->position().x - Rb(v.body)->position().x, -0.8f, 0.02f) << "the wheels hang on their joints";

    drive->direction = 1;
    h.StepSeconds(3);
    // Near the drive's 400 °/s limit the wheel rim moves at 400 × π / 180 × 0.4 ≈ 2.8 units a
    // second, about 8 in three seconds, so a bound of 3 leaves room for the run-up.
    const float driven = Rb(v.body)->position().x - startX;
    EXPECT_GT(driven, 3) << "torque on the wheels rolls it right";
    EXPECT_LT(v.wheels[1]->angularVelocity(), -100) << "clockwise";
    EXPECT_GT(Rb(v.body)->velocity().x, 1);
    EXPECT_LT(std::fabs(Rb(v.body)->rotation()), 20) << "still on its wheels";
    EXPECT_NEAR(v.wheels[1]->transform()->position().y, 0.4f, 0.1f) << "on the ground, not through it";

    // Rolling out: only the wheels' angular drag brakes it, through their grip on the ground.
    drive->direction = 0;
    for (Rigidbody2D* w : v.wheels) w->setAngularDrag(5);
    EXPECT_EQ(Rb(v.body)->drag(), 0);
    h.StepSeconds(5);
    const float stoppedAt = Rb(v.body)->position().x;
    EXPECT_LT(std::fabs(Rb(v.body)->velocity().x), 0.05f);
    EXPECT_LT(std::fabs(v.wheels[0]->angularVelocity()), 10);
    h.StepSeconds(1);
    EXPECT_NEAR(Rb(v.body)->position().x, stoppedAt, 0.05f);
}

TEST_F(Joints, SuspensionChangeActsOnTheVeryNextStep) {
    Ground();
    Vehicle changed = MakeVehicle(0);
    // The second truck, 100 units away on the same ground, keeps its old springs, so subtracting
    // its movement leaves just the effect of the change.
    Vehicle control = MakeVehicle(100);
    h.StepSeconds(2);
    const float y0 = Rb(changed.body)->position().y, c0 = Rb(control.body)->position().y;
    EXPECT_NEAR(y0, c0, 1e-3) << "both at rest on the same suspension";
    for (WheelJoint2D* j : changed.joints) j->setSuspension({0.1f, 1, 90});
    EXPECT_FLOAT_EQ(changed.joints[0]->suspension().frequency, 1);
    Steps(1);
    const float dy = Rb(changed.body)->position().y - y0, dc = Rb(control.body)->position().y - c0;
    // Free fall from rest covers about 9.81 × 0.02² ≈ 0.004 in one step, so a gap of 0.001 can
    // appear this soon if the new springs are already in force.
    EXPECT_LT(dy, dc - 1e-3) << "softer springs give way at once";
    h.StepSeconds(1);
    EXPECT_LT(Rb(changed.body)->position().y, Rb(control.body)->position().y - 0.05f);

    // Rigid: frequency 0 stops the suspension travelling at all.
    for (WheelJoint2D* j : changed.joints) j->setSuspension({0.7f, 0, 90});
    h.StepSeconds(1);
    EXPECT_NEAR(changed.joints[0]->jointTranslation(), 0, 0.01f);
}

TEST_F(Joints, WheelMotorTurnsTheWheelCounterClockwiseForPositiveSpeed) {
    Ground();
    Vehicle v = MakeVehicle(0);
    for (WheelJoint2D* j : v.joints) {
        j->setMotor({360, 5});
        j->setUseMotor(true);
    }
    h.StepSeconds(2);
    EXPECT_NEAR(v.joints[0]->jointSpeed(), 360, 30);
    EXPECT_GT(v.wheels[0]->angularVelocity(), 200);
    // 360 °/s on a 0.4 wheel is about 2.5 units a second, so up to 5 to the left in two seconds.
    EXPECT_LT(Rb(v.body)->position().x, -2) << "a counter-clockwise wheel rolls the vehicle left";
    for (WheelJoint2D* j : v.joints) j->setUseMotor(false);
    EXPECT_FALSE(v.joints[0]->useMotor());
}

TEST_F(Joints, HingeSwingsWithinItsLimitsAndItsMotorTurnsItsBodyClockwise) {
    // A 1 m bar pinned to the world at its left end, swinging down under gravity.
    GameObject* bar = Crate("bar", {0.5f, 0}, {1, 0.1f});
    auto* hinge = bar->AddComponent<HingeJoint2D>();
    // On a bar centred at x = 0.5 this local anchor lands on the world origin. No connected body
    // is set, so the hinge holds that point to the world, and the pin checks below expect to find
    // it there.
    hinge->setAnchor({-0.5f, 0});
    hinge->setLimits({-10, 30});
    hinge->setUseLimits(true);
    h.StepSeconds(2);
    EXPECT_NEAR(hinge->jointAngle(), 30, 1.5f) << "stopped by the upper limit";
    EXPECT_NEAR(Rb(bar)->rotation(), -30, 1.5f) << "swinging down is clockwise";
    const Vector3 pin = bar->transform()->TransformPoint(Vector3(-0.5f, 0, 0));
    EXPECT_NEAR(pin.x, 0, 0.01f);
    EXPECT_NEAR(pin.y, 0, 0.01f);

    hinge->setLimits({40, 20});
    EXPECT_TRUE(h.LogContains("limits.min is above limits.max"));
    EXPECT_FLOAT_EQ(hinge->limits().min, 20);

    // Gravity and limits are switched off so that the motor alone decides the speed. Its positive
    // 90 shows up as -90 on the bar itself, the same change of sign as between joint angle and
    // rotation above.
    Physics2D::setGravity({0, 0});
    hinge->setUseLimits(false);
    hinge->setMotor({90, 1000});
    hinge->setUseMotor(true);
    h.StepSeconds(1);
    EXPECT_NEAR(hinge->jointSpeed(), 90, 1);
    EXPECT_NEAR(Rb(bar)->angularVelocity(), -90, 1);
}

TEST_F(Joints, SpringPullsTowardsItsDistanceAndFrequencyZeroIsARod) {
    Physics2D::setGravity({0, 0});
    GameObject* anchor = Body("anchor", {0, 0}, RigidbodyType2D::Static);
    GameObject* weight = Crate("weight", {3, 0}, {0.5f, 0.5f});
    auto* spring = weight->AddComponent<SpringJoint2D>();
    spring->setConnectedBody(Rb(anchor));
    spring->setDistance(2);
    EXPECT_FALSE(spring->autoConfigureDistance()) << "an explicit distance wins";
    spring->setFrequency(2);
    spring->setDampingRatio(0.5f);
    // Three seconds at 2 Hz is six swings, and with half of critical damping the weight has long
    // settled at the set distance of 2 by then.
    h.StepSeconds(3);
    EXPECT_NEAR(Rb(weight)->position().x, 2, 0.05f);

    GameObject* rodEnd = Crate("rod end", {0, 10}, {0.5f, 0.5f});
    auto* rod = rodEnd->AddComponent<SpringJoint2D>();
    rod->setConnectedAnchor({0, 13});  // a world point: no connected body
    rod->setFrequency(0);
    rod->setAutoConfigureDistance(true);
    rod->setEnabled(false);
    rod->setEnabled(true);  // made again, measuring its length now
    EXPECT_NEAR(rod->distance(), 3, 1e-4);
    // This velocity is at right angles to the rod, so the end runs along a circle of radius 3: 4
    // units in a second is about 1.33 rad, putting x near 3 × sin(1.33) ≈ 2.9.
    Rb(rodEnd)->setVelocity({4, 0});
    h.StepSeconds(1);
    EXPECT_NEAR(Vector2::Distance(Rb(rodEnd)->position(), {0, 13}), 3, 0.02f) << "it swings round, a fixed length away";
    EXPECT_GT(Rb(rodEnd)->position().x, 1);
}

TEST_F(Joints, JointWaitsForItsBodiesAndFallsApartWhenOneGoes) {
    Physics2D::setGravity({0, 0});
    GameObject* a = Crate("a", {0, 0});
    GameObject* b = Crate("b", {2, 0});
    b->SetActive(false);
    auto* hinge = a->AddComponent<HingeJoint2D>();
    hinge->setConnectedBody(Rb(b));
    EXPECT_FALSE(hinge->isConnected()) << "b has no body yet";
    Steps(2);
    EXPECT_FALSE(hinge->isConnected());
    b->SetActive(true);
    Steps(1);
    EXPECT_TRUE(hinge->isConnected());
    // The hinge sits at a's centre, x = 0, and b at x = 2, so the same point is -2 in b's own
    // space.
    EXPECT_NEAR(hinge->connectedAnchor().x, -2, 1e-4) << "configured so both bodies stay put";

    // Losing the body drops the joint at once, without a step, but after the body returns a step
    // is run before the joint is expected back.
    Rb(b)->setEnabled(false);
    EXPECT_FALSE(hinge->isConnected()) << "its body went, so did the joint";
    Rb(b)->setEnabled(true);
    Steps(1);
    EXPECT_TRUE(hinge->isConnected());

    // A hinge that was given no connected body holds to the world, like the bar above; one whose
    // connected body has gone must let a drift freely instead.
    DestroyImmediate(b);
    Steps(2);
    EXPECT_FALSE(hinge->isConnected()) << "a destroyed connected body does not pin a to the world";
    Rb(a)->setVelocity({1, 0});
    Steps(10);
    EXPECT_GT(Rb(a)->position().x, 0.1f);

    hinge->setConnectedBody(Rb(a));
    Steps(1);
    EXPECT_FALSE(hinge->isConnected());
    EXPECT_TRUE(h.LogContains("connectedBody is its own body"));
}

}  // namespace
