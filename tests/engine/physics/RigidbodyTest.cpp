/*
 * Checks Rigidbody2D through its public calls: constraints, drag, mass, centre of mass, body
 * types, and the exchange of poses between a body and its transform. Many cases switch gravity off
 * so that one effect can be measured alone, and expected values are worked out from the 0.02 s
 * step. Some effects are read straight after the call, such as the speed an impulse gives, while
 * others, such as a moved transform, need a step first. Frozen axes are compared exactly, so even
 * rounding drift fails.
 */
#include <cmath>

#include "PhysicsTestKit.h"

using namespace dw;
using ptest::PhysicsTest;

namespace {

class Rigidbody : public PhysicsTest {};

// Pairs a constraint mask with the axes it is expected to hold. Both frozen-axis tests walk the
// same table, so a new row is covered by both.
struct FreezeCase {
    RigidbodyConstraints2D constraints;
    bool x, y, rotation;  // frozen
};

const FreezeCase kFreezeCases[] = {
    {RigidbodyConstraints2D::FreezePositionX, true, false, false},
    {RigidbodyConstraints2D::FreezePositionY, false, true, false},
    {RigidbodyConstraints2D::FreezeRotation, false, false, true},
    {RigidbodyConstraints2D::FreezePosition, true, true, false},
    {RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezeRotation, true, false, true},
    {RigidbodyConstraints2D::FreezeAll, true, true, true},
};

std::string Describe(const FreezeCase& c) { return "constraints " + std::to_string(int(c.constraints)); }

TEST_F(Rigidbody, FrozenAxesDoNotMoveUnderAPushAndReadZeroVelocity) {
    Physics2D::setGravity({0, 0});
    std::vector<GameObject*> bodies;
    for (size_t i = 0; i < std::size(kFreezeCases); ++i) {
        GameObject* go = Crate("b" + std::to_string(i), {float(i) * 10, 0});
        Rb(go)->setConstraints(kFreezeCases[i].constraints);
        bodies.push_back(go);
    }
    for (int frame = 0; frame < 60; ++frame) {
        for (GameObject* go : bodies) {
            // The push lands off-centre: 0.3 × 25 - 0.4 × 40 = -8.5 of torque, and the extra 3
            // below leaves -5.5, so a body that is free to turn has to.
            Rb(go)->AddForceAtPosition({40, 25}, Rb(go)->position() + Vector2(0.3f, 0.4f));
            Rb(go)->AddTorque(3);
        }
        h.Step();
    }
    for (size_t i = 0; i < bodies.size(); ++i) {
        const FreezeCase& c = kFreezeCases[i];
        SCOPED_TRACE(Describe(c));
        Rigidbody2D* rb = Rb(bodies[i]);
        const Vector2 p = rb->position();
        const Vector2 v = rb->velocity();
        if (c.x) {
            EXPECT_EQ(p.x, float(i) * 10);
            EXPECT_EQ(v.x, 0);
        } else {
            EXPECT_GT(p.x, float(i) * 10 + 0.5f);
        }
        if (c.y) {
            EXPECT_EQ(p.y, 0);
            EXPECT_EQ(v.y, 0);
        } else {
            EXPECT_GT(p.y, 0.3f);
        }
        if (c.rotation) {
            EXPECT_EQ(rb->rotation(), 0);
            EXPECT_EQ(rb->angularVelocity(), 0);
        } else {
            EXPECT_GT(std::fabs(rb->rotation()), 5);
        }
        EXPECT_NEAR(bodies[i]->transform()->position().x, p.x, 1e-5) << "the transform follows the body";
    }
}

TEST_F(Rigidbody, FrozenAxesHoldWhenSomethingCrashesIntoThem) {
    Physics2D::setGravity({0, 0});
    std::vector<GameObject*> targets, bullets;
    for (size_t i = 0; i < std::size(kFreezeCases); ++i) {
        const float y = float(i) * 10;
        GameObject* t = Crate("target" + std::to_string(i), {0, y});
        Rb(t)->setConstraints(kFreezeCases[i].constraints);
        // Aimed 0.2 above the target's centre so that the hit also tries to turn it. The gap of 2
        // between the boxes is crossed at 8 units a second in 0.25 s, well inside the 50 steps.
        GameObject* b = Crate("bullet" + std::to_string(i), {-3, y + 0.2f});
        Rb(b)->setVelocity({8, 0});
        targets.push_back(t);
        bullets.push_back(b);
    }
    Steps(50);
    for (size_t i = 0; i < targets.size(); ++i) {
        const FreezeCase& c = kFreezeCases[i];
        SCOPED_TRACE(Describe(c));
        Rigidbody2D* t = Rb(targets[i]);
        Rigidbody2D* b = Rb(bullets[i]);
        EXPECT_LT(b->velocity().x, 7) << "the bullet hit the target";
        if (c.x) {
            EXPECT_EQ(t->position().x, 0);
            EXPECT_EQ(t->velocity().x, 0);
            if (c.rotation) {
                // Two boxes of half width 0.5 meet with their centres 1 apart, so the bullet
                // should stay left of about -1. This is asked only where rotation is frozen too,
                // since a turning target may let it by.
                EXPECT_LT(b->position().x, -0.9f) << "a frozen axis is a wall, not something to shove";
            }
        } else {
            EXPECT_GT(t->position().x, 0.2f);
        }
        // A free y axis is not checked, because the bullet pushes along x and promises little
        // movement in y.
        if (c.y) {
            EXPECT_EQ(t->position().y, float(i) * 10);
        }
        if (c.rotation) {
            EXPECT_EQ(t->rotation(), 0);
        }
    }
}

TEST_F(Rigidbody, ClearingConstraintsLetsTheBodyMoveAgain) {
    GameObject* go = Crate("crate", {0, 5});
    Rigidbody2D* rb = Rb(go);
    rb->setConstraints(RigidbodyConstraints2D::FreezeAll);
    Steps(10);
    EXPECT_EQ(rb->position().y, 5);
    rb->setConstraints(RigidbodyConstraints2D::None);
    // Ten steps of falling from rest are 0.2 s: about 0.2 units down and a speed near -2, past
    // both bounds.
    Steps(10);
    EXPECT_LT(rb->position().y, 4.9f);
    EXPECT_LT(rb->velocity().y, -1);
}

TEST_F(Rigidbody, DragSlowsTheBodyStepByStep) {
    Physics2D::setGravity({0, 0});
    GameObject* go = Crate("puck", {0, 0});
    Rigidbody2D* rb = Rb(go);
    rb->setDrag(2);
    rb->setAngularDrag(1);
    rb->setVelocity({10, 0});
    rb->setAngularVelocity(360);
    Steps(50);
    // Each step multiplies the speed by 1 / (1 + dt · drag).
    const double linear = 10 * std::pow(1.0 / (1 + 0.02 * 2), 50);
    const double angular = 360 * std::pow(1.0 / (1 + 0.02 * 1), 50);
    EXPECT_NEAR(rb->velocity().x, linear, linear * 1e-4);
    EXPECT_NEAR(rb->angularVelocity(), angular, angular * 1e-4);
    double travelled = 0, v = 10;
    for (int i = 0; i < 50; ++i) {
        // The speed is damped before the position moves, so the first step covers 10 / 1.04 × 0.02
        // and not 0.2; the sum comes to about 4.3.
        v /= 1 + 0.02 * 2;
        travelled += v * 0.02;
    }
    EXPECT_NEAR(rb->position().x, travelled, 1e-3);
}

TEST_F(Rigidbody, AngularVelocityIsInDegreesPerSecond) {
    Physics2D::setGravity({0, 0});
    GameObject* go = Crate("wheel", {0, 0});
    Rigidbody2D* rb = Rb(go);
    // Drag is set to 0 so that one second at 90 °/s makes a full quarter turn.
    rb->setAngularDrag(0);
    rb->setAngularVelocity(90);
    EXPECT_FLOAT_EQ(rb->angularVelocity(), 90);
    h.StepSeconds(1);
    EXPECT_NEAR(rb->rotation(), 90, 1e-3);
    EXPECT_NEAR(go->transform()->eulerAngles().z, 90, 1e-3);
    EXPECT_NEAR(rb->angularVelocity(), 90, 1e-4);
}

TEST_F(Rigidbody, MassIsOneKilogramUnlessSetOrTakenFromTheColliders) {
    Physics2D::setGravity({0, 0});
    GameObject* big = Crate("big", {0, 0}, {4, 4});
    GameObject* autoMass = Crate("auto", {10, 0}, {4, 4});
    GameObject* heavy = Crate("heavy", {20, 0}, {4, 4});
    Rb(autoMass)->setUseAutoMass(true);
    Rb(heavy)->setMass(3);
    EXPECT_FLOAT_EQ(Rb(big)->mass(), 1);
    EXPECT_NEAR(Rb(autoMass)->mass(), 16, 1e-3) << "area × density 1";
    EXPECT_FLOAT_EQ(Rb(heavy)->mass(), 3);
    // The same push: the acceleration shows the mass the solver uses.
    for (GameObject* go : {big, autoMass, heavy}) Rb(go)->AddForce({30, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(Rb(big)->velocity().x, 30, 1e-3);
    EXPECT_NEAR(Rb(autoMass)->velocity().x, 30.0 / 16, 1e-3);
    EXPECT_NEAR(Rb(heavy)->velocity().x, 10, 1e-3);
    // The inertia is the box's, spread over the mass asked for: m (w² + h²) / 12.
    EXPECT_NEAR(Rb(heavy)->inertia(), 3 * 32.0 / 12, 1e-3);
}

TEST_F(Rigidbody, CentreOfMassCanBeSetAndReadAndTorqueTurnsAboutIt) {
    Physics2D::setGravity({0, 0});
    GameObject* go = Body("beam", {2, 1});
    AddBox(go, {2, 1}, {0.5f, 0});
    Rigidbody2D* rb = Rb(go);
    EXPECT_NEAR(rb->centerOfMass().x, 0.5f, 1e-5) << "by default the middle of the colliders";
    // The point is given in the body's own space: for a body at (2, 1), (-0.25, 0.1) lies at
    // (1.75, 1.1) in the world.
    rb->setCenterOfMass({-0.25f, 0.1f});
    EXPECT_NEAR(rb->centerOfMass().x, -0.25f, 1e-6);
    EXPECT_NEAR(rb->centerOfMass().y, 0.1f, 1e-6);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 1.75f, 1e-5);
    EXPECT_NEAR(rb->worldCenterOfMass().y, 1.1f, 1e-5);

    rb->setAngularDrag(0);
    rb->AddTorque(20, ForceMode2D::Impulse);
    EXPECT_GT(rb->angularVelocity(), 0) << "positive torque turns counter-clockwise";
    Steps(20);
    EXPECT_GT(std::fabs(rb->rotation()), 20);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 1.75f, 1e-3) << "a pure torque turns the body about its centre of mass";
    EXPECT_NEAR(rb->worldCenterOfMass().y, 1.1f, 1e-3);
    // The origin is about 0.27 from the centre of mass, so 20 degrees of turn already moves it by
    // about 0.09.
    EXPECT_GT(Vector2::Distance(go->transform()->position().xy(), {2, 1}), 0.05f) << "so the object's origin swings round";

    // A push through the centre of mass moves without turning.
    rb->setAngularVelocity(0);
    const float before = rb->rotation();
    rb->AddForceAtPosition({0, 5}, rb->worldCenterOfMass(), ForceMode2D::Impulse);
    Steps(5);
    EXPECT_NEAR(rb->rotation(), before, 1e-3);
    EXPECT_GT(rb->velocity().y, 4);

    rb->ResetCenterOfMass();
    EXPECT_NEAR(rb->centerOfMass().x, 0.5f, 1e-5);
}

TEST_F(Rigidbody, KinematicPlatformCarriesTheCrateOnIt) {
    for (int useMove = 0; useMove < 2; ++useMove) {
        SCOPED_TRACE(useMove ? "MovePosition" : "velocity");
        // The second pass runs 20 units higher because the first platform and crate are still in
        // the world.
        const float y = useMove * 20.0f;
        GameObject* platform = Body("platform", {0, y}, RigidbodyType2D::Kinematic);
        AddBox(platform, {6, 0.5f});
        // Half heights of 0.25 and 0.5 put the crate at rest 0.75 above the platform's centre; it
        // starts 0.01 higher and drops into place during the 25 steps.
        GameObject* crate = Crate("crate", {0, y + 0.76f});
        Steps(25);
        const float startX = Rb(crate)->position().x;
        const int steps = 100;
        for (int i = 0; i < steps; ++i) {
            // 2 units a second for 0.02 s is 0.04 a step, or 4 over the 100 steps. A move lasts
            // one step, so it has to be asked for again before the next.
            if (useMove) Rb(platform)->MovePosition(Rb(platform)->position() + Vector2(2 * 0.02f, 0));
            else Rb(platform)->setVelocity({2, 0});
            Steps(1);
        }
        EXPECT_NEAR(Rb(platform)->position().x, 4, 1e-3);
        // The crate may lag by up to 0.6, which leaves room for slip until friction brings it up
        // to speed.
        EXPECT_GT(Rb(crate)->position().x - startX, 3.4f) << "friction drags the crate along";
        EXPECT_NEAR(Rb(crate)->position().y, y + 0.75f, 0.05f) << "and it stays on top";
        if (useMove) {
            EXPECT_EQ(Rb(platform)->velocity().x, 0) << "a move's velocity lasts one step";
        }
    }
}

TEST_F(Rigidbody, MovingTheTransformFromCodeTeleportsTheBody) {
    Physics2D::setGravity({0, 0});
    GameObject* go = Crate("crate", {0, 0});
    Rb(go)->setVelocity({1, 0});
    Steps(2);
    go->transform()->setPosition(Vector3(5, 3, 0));
    go->transform()->setEulerAngles(Vector3(0, 0, 30));
    // Two steps at 1 unit a second moved the body 0.02 each; changing the transform leaves it
    // there for now.
    EXPECT_EQ(Rb(go)->position().x, 0.04f) << "the body moves at the next step";
    Steps(1);
    EXPECT_NEAR(Rb(go)->position().x, 5.02f, 1e-5) << "teleported, then one step at its velocity";
    EXPECT_NEAR(Rb(go)->position().y, 3, 1e-5);
    EXPECT_NEAR(Rb(go)->rotation(), 30, 1e-3);
    EXPECT_NEAR(Rb(go)->velocity().x, 1, 1e-6) << "velocity is kept";

    // A collider without a body moves with its transform too; SyncTransforms makes queries see it at once.
    GameObject* post = GameObject::Create("post");
    AddBox(post, {1, 1});
    post->transform()->setPosition(Vector3(-10, 0, 0));
    EXPECT_EQ(Physics2D::OverlapPoint({-10, 0}), nullptr);
    Physics2D::SyncTransforms();
    EXPECT_NE(Physics2D::OverlapPoint({-10, 0}), nullptr);
    // The post's box was added at the origin, so that spot must be empty once the move is taken
    // over.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST_F(Rigidbody, ChildBodiesKeepTheirOwnPoseWhileTheirParentMovesThem) {
    // A falling parent with a falling child body and a resting kinematic child.
    GameObject* parent = Crate("parent", {0, 10});
    GameObject* child = Crate("child", {3, 10});
    child->transform()->SetParent(parent->transform(), true);
    Rb(child)->setGravityScale(0.5f);
    GameObject* held = Crate("held", {-3, 10});
    Rb(held)->setBodyType(RigidbodyType2D::Kinematic);
    Rb(held)->setConstraints(RigidbodyConstraints2D::FreezeAll);  // frozen where its parent puts it
    held->transform()->SetParent(parent->transform(), true);
    h.StepSeconds(1);
    const float g = 9.81f;
    // Stepped integration falls a little further than the formula: 9.81 × 0.02² × (50 × 51 / 2) ≈
    // 5.00 against 4.905, which the tolerance takes in.
    EXPECT_NEAR(Rb(parent)->position().y, 10 - 0.5f * g, 0.15f);
    EXPECT_NEAR(Rb(child)->position().y, 10 - 0.25f * g, 0.1f) << "the child falls at its own pace";
    EXPECT_NEAR(child->transform()->position().y, Rb(child)->position().y, 1e-4)
        << "not moved twice by its parent's write-back";
    EXPECT_NEAR(held->transform()->localPosition().x, -3, 1e-4) << "a kinematic child at rest rides with its parent";
    EXPECT_NEAR(held->transform()->localPosition().y, 0, 1e-4);
    // The body of a child carried by its parent catches up with the transform at the next step,
    // hence one more before comparing the two.
    Steps(1);
    EXPECT_NEAR(Rb(held)->position().y, held->transform()->position().y, 1e-4) << "its body follows the transform";
    EXPECT_NEAR(held->transform()->localPosition().y, 0, 1e-4);
}

TEST_F(Rigidbody, BodyTypeSimulatedAndSleepChangeTheSimulation) {
    GameObject* a = Crate("a", {0, 5});
    GameObject* b = Crate("b", {5, 5});
    Rb(a)->setBodyType(RigidbodyType2D::Static);
    Rb(b)->setSimulated(false);
    Steps(10);
    EXPECT_EQ(Rb(a)->position().y, 5);
    EXPECT_EQ(Rb(b)->position().y, 5);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr) << "a body out of the simulation is out of queries";
    Rb(a)->setBodyType(RigidbodyType2D::Dynamic);
    Rb(b)->setSimulated(true);
    Steps(10);
    EXPECT_LT(Rb(a)->position().y, 4.9f);
    EXPECT_LT(Rb(b)->position().y, 4.9f);

    Physics2D::setGravity({0, 0});
    Rb(a)->setVelocity({0, 0});
    Rb(a)->Sleep();
    EXPECT_TRUE(Rb(a)->IsSleeping());
    Rb(a)->WakeUp();
    EXPECT_FALSE(Rb(a)->IsSleeping());
}

TEST_F(Rigidbody, DisabledBodyKeepsItsSettingsAndComesBackWithThem) {
    GameObject* go = GameObject::Create("crate");
    // While the object is inactive the component has no body, so the settings below must be kept
    // by the component and handed over when activation makes the body.
    go->SetActive(false);
    auto* rb = go->AddComponent<Rigidbody2D>();
    AddBox(go, {1, 1});
    rb->setMass(2);
    rb->setGravityScale(0);
    rb->setVelocity({1, 0});
    rb->setConstraints(RigidbodyConstraints2D::FreezeRotation);
    EXPECT_EQ(rb->body(), nullptr);
    go->SetActive(true);
    ASSERT_NE(rb->body(), nullptr);
    EXPECT_FLOAT_EQ(rb->mass(), 2);
    Steps(50);
    EXPECT_NEAR(rb->position().x, 1, 1e-4);
    EXPECT_NEAR(rb->position().y, 0, 1e-6);
    rb->setEnabled(false);
    EXPECT_EQ(rb->body(), nullptr);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-6) << "velocity read back while it has no body";
}

TEST_F(Rigidbody, BadNumbersAreRefusedWithAWarning) {
    GameObject* go = Crate("crate", {0, 0});
    Rigidbody2D* rb = Rb(go);
    const float nan = std::nanf("");
    rb->AddForce({nan, 0});
    rb->setVelocity({0, INFINITY});
    rb->setMass(-1);
    rb->MovePosition({nan, nan});
    // A NaN that reached the solver would spread into the position, so steps are run before
    // checking that x is still finite.
    Steps(2);
    EXPECT_TRUE(std::isfinite(rb->position().x));
    EXPECT_TRUE(h.LogContains("AddForce needs finite numbers"));
    EXPECT_TRUE(h.LogContains("crate: Rigidbody2D: mass must be above 0"));
    EXPECT_GT(rb->mass(), 0);
}

}  // namespace
