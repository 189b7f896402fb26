/*
 * Checks that physics components can be described by data: found by name with their fields, loaded
 * from a scene file and copied from a live object. The fixture points the content path at the test
 * data, and the scene test then reads the values back through the components before it runs the
 * simulation. Bad values in the scene are expected to be logged while the rest of it still loads.
 */
#include "PhysicsTestKit.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/physics/WheelJoint2D.h"

using namespace dw;
using ptest::PhysicsTest;

namespace {

class PhysicsContent : public PhysicsTest {
protected:
    void SetUp() override {
        // The content path is shared by the whole program, so it is set before the base set-up
        // runs and cleared again in TearDown, or later tests would read from this folder.
        Paths::SetContentPath(DIGWORKS_TEST_DATA);
        PhysicsTest::SetUp();
    }
    void TearDown() override { Paths::SetContentPath(""); }
};

TEST_F(PhysicsContent, EveryPhysicsComponentIsRegisteredWithItsFields) {
    const std::pair<const char*, std::vector<const char*>> kinds[] = {
        {"Rigidbody2D", {"bodyType", "gravityScale", "mass", "drag", "angularDrag", "constraints", "simulated",
                         "centerOfMass", "velocity", "angularVelocity", "useAutoMass"}},
        {"BoxCollider2D", {"size", "offset", "isTrigger", "density", "friction", "bounciness"}},
        {"CircleCollider2D", {"radius", "offset", "isTrigger"}},
        {"PolygonCollider2D", {"points", "offset"}},
        {"EdgeCollider2D", {"points", "offset"}},
        {"WheelJoint2D", {"connectedBody", "anchor", "connectedAnchor", "suspension", "motor", "useMotor"}},
        {"HingeJoint2D", {"connectedBody", "anchor", "motor", "useMotor", "limits", "useLimits"}},
        {"SpringJoint2D", {"connectedBody", "distance", "dampingRatio", "frequency", "autoConfigureDistance"}},
    };
    for (const auto& [kind, fields] : kinds) {
        const ComponentSchema* s = ComponentRegistry::Find(kind);
        // Stops the test at a missing kind, because the field loop below dereferences the schema.
        ASSERT_NE(s, nullptr) << kind;
        for (const char* f : fields) EXPECT_NE(s->FindField(f), nullptr) << kind << "." << f;
    }
}

TEST_F(PhysicsContent, SceneFileSetsBodiesShapesAndJointsByName) {
    ASSERT_TRUE(h.LoadScene("garage"));
    GameObject* truck = GameObject::Find("Truck");
    ASSERT_NE(truck, nullptr);
    Rigidbody2D* rb = Rb(truck);
    EXPECT_FLOAT_EQ(rb->mass(), 2);
    EXPECT_FLOAT_EQ(rb->angularDrag(), 0.5f);
    EXPECT_NEAR(rb->centerOfMass().y, -0.2f, 1e-6);
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints2D::FreezeRotation);
    EXPECT_EQ(rb->collisionDetectionMode(), CollisionDetectionMode2D::Continuous);

    const auto joints = truck->GetComponents<WheelJoint2D>();
    ASSERT_EQ(joints.size(), 2u);
    EXPECT_EQ(joints[0]->connectedBody().get(), Rb(GameObject::Find("Truck/wheel_L")));
    EXPECT_EQ(joints[1]->connectedBody().get(), Rb(GameObject::Find("Truck/wheel_R")));
    EXPECT_FLOAT_EQ(joints[0]->suspension().frequency, 3);
    EXPECT_FLOAT_EQ(joints[0]->suspension().dampingRatio, 0.5f);
    EXPECT_FLOAT_EQ(joints[0]->motor().maxMotorTorque, 20);
    // The second joint's suspension is not an object in the scene, so it is logged and the
    // frequency stays at 2, while its connected body is still set.
    EXPECT_FLOAT_EQ(joints[1]->suspension().frequency, 2) << "the bad value left the default";
    EXPECT_TRUE(h.LogContains("WheelJoint2D.suspension: expected an object"));
    EXPECT_TRUE(h.LogContains("gate: BoxCollider2D: density must be 0 or more"));

    GameObject* lift = GameObject::Find("lift");
    EXPECT_EQ(Rb(lift)->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(GameObject::Find("gate")->GetComponent<BoxCollider2D>()->isTrigger(), true);

    h.StepSeconds(1);
    EXPECT_TRUE(joints[0]->isConnected());
    EXPECT_TRUE(joints[1]->isConnected());
    EXPECT_NEAR(Rb(lift)->position().y, 4, 0.05f) << "kinematic at 1 m/s for a second";
    EXPECT_NEAR(rb->position().x, 0, 0.05f) << "the truck stands on its wheels on the ground";
    EXPECT_GT(rb->position().y, 0.5f);
    // The comparison is exact because FreezeRotation leaves no turning at all, not merely a small
    // amount.
    EXPECT_EQ(rb->rotation(), 0);
}

TEST_F(PhysicsContent, InstantiatedCopyGetsItsOwnBodyAndKeepsAnAutomaticCentreOfMass) {
    GameObject* original = Crate("crate", {0, 0});
    Rigidbody2D* rb = Rb(original);
    rb->setGravityScale(0);
    rb->setMass(4);
    original->GetComponent<BoxCollider2D>()->setOffset({1, 0});
    // The centre was never set by hand, so it follows the only collider, whose offset is 1 m to
    // the right.
    EXPECT_NEAR(rb->centerOfMass().x, 1, 1e-5);
    GameObject* copy = Instantiate(original, Vector3(10, 0, 0), Quaternion::Identity());
    ASSERT_NE(copy, nullptr);
    Rigidbody2D* crb = Rb(copy);
    ASSERT_NE(crb->body(), nullptr);
    EXPECT_NE(crb->body(), rb->body());
    EXPECT_FLOAT_EQ(crb->mass(), 4);
    EXPECT_FLOAT_EQ(crb->gravityScale(), 0);
    // If the copy had taken over the original's centre as a fixed value, it would stay at 1.
    // Moving its collider to -1 must move its own centre and leave the original's alone.
    copy->GetComponent<BoxCollider2D>()->setOffset({-1, 0});
    EXPECT_NEAR(crb->centerOfMass().x, -1, 1e-5) << "the copy's centre still follows its colliders";
    EXPECT_NEAR(rb->centerOfMass().x, 1, 1e-5);
    Steps(2);
    EXPECT_NEAR(crb->position().x, 10, 1e-5);
}

}  // namespace
