/*
 * Checks the enter, stay and exit calls that colliders send to the components on both objects of a
 * pair. The tests build a small scene, attach ContactLog listeners, advance it in steps and then
 * compare the recorded strings. A log keeps everything since it was attached, so expected counts
 * are totals and not the events of the latest step. A pair should open with one enter and close
 * with one exit, also when an object is disabled, destroyed or turned into a trigger in the
 * middle. Some tests change the scene from inside a callback, while contacts are being reported.
 */
#include <cmath>

#include "PhysicsTestKit.h"

using namespace dw;
using ptest::ContactLog;
using ptest::PhysicsTest;

namespace {

class Contacts : public PhysicsTest {
protected:
    // A resting crate inside a trigger, both listening.
    void CrateInTrigger() {
        // The zone reaches 2 m from its centre, and without gravity the crate stays in the middle
        // of it. Every call overwrites the four pointers, so a test that calls this in a loop must
        // destroy the old objects itself.
        Physics2D::setGravity({0, 0});
        zone = GameObject::Create("zone");
        AddBox(zone, {4, 4})->setIsTrigger(true);
        zoneLog = zone->AddComponent<ContactLog>();
        crate = Crate("crate", {0, 0});
        crateLog = crate->AddComponent<ContactLog>();
    }
    GameObject* zone = nullptr;
    GameObject* crate = nullptr;
    ContactLog* zoneLog = nullptr;
    ContactLog* crateLog = nullptr;
};

TEST_F(Contacts, TriggerEntersThenStaysEveryStepThenExits) {
    CrateInTrigger();
    Steps(10);
    // Ten steps give one enter and nine stays. Comparing the whole list checks the order as well
    // as the counts.
    std::vector<std::string> expected{"TriggerEnter:crate"};
    for (int i = 0; i < 9; ++i) expected.push_back("TriggerStay:crate");
    EXPECT_EQ(zoneLog->events, expected) << "enter on the first step, stay on each one after";
    EXPECT_EQ(crateLog->Count("TriggerEnter:zone"), 1) << "both sides hear it";
    EXPECT_EQ(crateLog->Count("TriggerStay:zone"), 9);
    EXPECT_EQ(crateLog->CountPrefix("Collision"), 0) << "a trigger never collides";

    // The crate is 1 m high, so its centre must rise 2.5 m before it is clear of the zone. The
    // exit must also be the last event, which rules out a stay after it.
    Rb(crate)->setVelocity({0, 20});
    Steps(10);
    EXPECT_EQ(zoneLog->Count("TriggerExit:crate"), 1);
    EXPECT_EQ(crateLog->Count("TriggerExit:zone"), 1);
    EXPECT_EQ(zoneLog->events.back(), "TriggerExit:crate");
    EXPECT_TRUE(Rb(crate)->position().y > 3) << "and it was not held back";
}

TEST_F(Contacts, LeavingTheWorldWhileInsideSendsTheExitAtOnce) {
    enum class Leave { DisableCollider, DisableBody, SimulatedOff, Deactivate, DestroyImmediate, Destroy };
    const std::pair<Leave, const char*> cases[] = {
        {Leave::DisableCollider, "collider disabled"}, {Leave::DisableBody, "body disabled"},
        {Leave::SimulatedOff, "simulated off"},         {Leave::Deactivate, "object deactivated"},
        {Leave::DestroyImmediate, "destroyed at once"}, {Leave::Destroy, "destroyed at the end of the frame"},
    };
    for (const auto& [leave, name] : cases) {
        SCOPED_TRACE(name);
        CrateInTrigger();
        // The raw pointer dangles in the cases that destroy the crate. The Ref tells whether the
        // object is still alive, so the clean-up at the end destroys it only if needed.
        const Ref<GameObject> crateRef(crate);
        Steps(3);
        ASSERT_EQ(zoneLog->Count("TriggerEnter:crate"), 1);
        switch (leave) {
            case Leave::DisableCollider: crate->GetComponent<BoxCollider2D>()->setEnabled(false); break;
            case Leave::DisableBody: Rb(crate)->setEnabled(false); break;
            case Leave::SimulatedOff: Rb(crate)->setSimulated(false); break;
            case Leave::Deactivate: crate->SetActive(false); break;
            case Leave::DestroyImmediate: DestroyImmediate(crate); break;
            case Leave::Destroy:
                // Destroy waits for the end of the frame, so this case alone takes a step before
                // the exit is checked. In the other cases the exit must arrive during the call
                // itself.
                Destroy(crate);
                EXPECT_EQ(zoneLog->Count("TriggerExit:crate"), 0) << "still there until the frame ends";
                h.Step();
                break;
        }
        EXPECT_EQ(zoneLog->Count("TriggerExit:crate"), 1);
        // When the crate has been destroyed its log has gone with it, so crateLog may be read only
        // in the cases that leave the object alive.
        if (leave != Leave::Destroy && leave != Leave::DestroyImmediate) {
            EXPECT_EQ(crateLog->Count("TriggerExit:zone"), 1) << "the leaving side hears it too";
        }
        const size_t before = zoneLog->events.size();
        // (With its body disabled the crate's box stands alone, fixed: fixed shapes never meet.)
        Steps(5);
        EXPECT_EQ(zoneLog->events.size(), before) << "nothing after the exit";
        // Fresh objects for the next case.
        if (crateRef) DestroyImmediate(crateRef.get());
        DestroyImmediate(zone);
    }
}

TEST_F(Contacts, CollisionOfADroppedCrateReportsTheSpeedItLandedWith) {
    Floor(0);
    GameObject* floor = GameObject::Find("floor");
    auto* floorLog = floor->AddComponent<ContactLog>();
    const float h0 = 5;
    GameObject* crate = Crate("crate", {0, h0 + 0.5f});
    auto* log = crate->AddComponent<ContactLog>();
    h.StepSeconds(1.5f);
    ASSERT_EQ(log->Count("CollisionEnter:floor"), 1);
    EXPECT_GT(log->Count("CollisionStay:floor"), 10);
    EXPECT_EQ(floorLog->Count("CollisionEnter:crate"), 1);

    const Collision2D& hit = log->collisions.front();
    // Falling freely through 5 m gives sqrt(2 * 9.81 * 5), about 9.9 m/s. The tolerance is needed
    // because a fall computed in steps does not land at exactly that speed.
    const float expected = std::sqrt(2 * 9.81f * h0);
    EXPECT_NEAR(hit.relativeVelocity.Magnitude(), expected, 0.35f);
    // The velocity is that of the other object relative to the listener: 0 - (-9.9) is about +9.9
    // for the crate, and the floor sees the same value negated.
    EXPECT_GT(hit.relativeVelocity.y, 0) << "the floor comes up at the crate";
    // The plain fields describe the object that was hit, and those starting with "other" describe
    // the listener's own side.
    EXPECT_EQ(hit.collider, floor->GetComponent<BoxCollider2D>());
    EXPECT_EQ(hit.otherCollider, crate->GetComponent<BoxCollider2D>());
    EXPECT_EQ(hit.rigidbody, nullptr) << "the floor has no body";
    EXPECT_EQ(hit.otherRigidbody, Rb(crate));
    EXPECT_EQ(hit.gameObject, floor);
    ASSERT_FALSE(hit.contacts.empty());
    for (const ContactPoint2D& p : hit.contacts) {
        EXPECT_NEAR(p.normal.y, 1, 1e-4) << "from the floor towards the crate";
        EXPECT_NEAR(p.point.y, 0, 0.02f);
        EXPECT_GT(p.normalImpulse, 0);
    }
    const Collision2D& floorSide = floorLog->collisions.front();
    EXPECT_NEAR(floorSide.relativeVelocity.y, -hit.relativeVelocity.y, 1e-4);
    EXPECT_NEAR(floorSide.contacts.front().normal.y, -1, 1e-4);

    // Resting: stay reports no speed to speak of; lifting it off ends the contact.
    EXPECT_LT(log->collisions.back().relativeVelocity.Magnitude(), 0.1f);
    Rb(crate)->setVelocity({0, 8});
    Steps(5);
    EXPECT_EQ(log->Count("CollisionExit:floor"), 1);
    EXPECT_EQ(floorLog->Count("CollisionExit:crate"), 1);
    // The last recorded collision is now the exit, which carries no contact points.
    EXPECT_TRUE(log->collisions.back().contacts.empty());
}

TEST_F(Contacts, CallbackThatDestroysTheOtherObjectIsSafe) {
    for (int immediate = 0; immediate < 2; ++immediate) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        GameObject* floor = Floor(immediate * 50.0f);
        auto* floorLog = floor->AddComponent<ContactLog>();
        GameObject* crate = Crate("crate", {0, immediate * 50.0f + 2});
        // Listeners on the crate: with DestroyImmediate they must not be called once it is gone.
        crate->AddComponent<ContactLog>();
        crate->AddComponent<ContactLog>();
        // The floor is the listener, so c.gameObject is the crate. It is destroyed while its own
        // enter is still being reported, and its two logs may still be waiting for their call.
        floorLog->onCollisionEnter = [immediate](const Collision2D& c) {
            if (immediate) DestroyImmediate(c.gameObject);
            else Destroy(c.gameObject);
        };
        const Ref<GameObject> crateRef(crate);
        h.StepSeconds(1);
        EXPECT_FALSE(crateRef);
        EXPECT_EQ(floorLog->Count("CollisionEnter:crate"), 1);
        EXPECT_EQ(floorLog->Count("CollisionExit:crate"), 1) << "the destroyed crate leaves the floor";
        EXPECT_EQ(floorLog->Count("CollisionStay:crate"), 0);
        Steps(5);
        // Only the enter and the exit are left in the log, even with the delayed Destroy, where
        // the crate outlives the callback.
        EXPECT_EQ(floorLog->events.size(), 2u);
        DestroyImmediate(floor);
    }
}

TEST_F(Contacts, CallbackThatDisablesItselfOrMovesTheOtherIsSafe) {
    CrateInTrigger();
    // The callback pulls the pair apart in two ways at once, moving the crate and then switching
    // off its own object. That must still yield a single exit.
    zoneLog->onTriggerEnter = [this](Collider2D* other) {
        other->transform()->setPosition(Vector3(30, 0, 0));
        zone->SetActive(false);
    };
    Steps(3);
    EXPECT_EQ(zoneLog->Count("TriggerEnter:crate"), 1);
    EXPECT_EQ(zoneLog->Count("TriggerExit:crate"), 1) << "deactivating the zone ends the pair";
    EXPECT_NEAR(Rb(crate)->position().x, 30, 1e-4);
    zone->SetActive(true);
    Steps(3);
    EXPECT_EQ(zoneLog->Count("TriggerEnter:crate"), 1) << "the crate is elsewhere now";
}

TEST_F(Contacts, DisabledComponentsHearContactsToo) {
    CrateInTrigger();
    zoneLog->setEnabled(false);
    Steps(2);
    EXPECT_EQ(zoneLog->Count("TriggerEnter:crate"), 1);
}

TEST_F(Contacts, TurningIntoATriggerWhileTouchingSwitchesTheKindOfCalls) {
    Floor(0);
    GameObject* crate = Crate("crate", {0, 0.5f});
    auto* log = crate->AddComponent<ContactLog>();
    Steps(5);
    EXPECT_EQ(log->Count("CollisionEnter:floor"), 1);
    EXPECT_TRUE(crate->GetComponent<BoxCollider2D>()->IsTouching(GameObject::Find("floor")->GetComponent<BoxCollider2D>()));
    // As a trigger the crate is no longer held up by the floor. Without gravity it stays at the
    // surface, so the overlap lasts and the change of kind is the only thing tested.
    Rb(crate)->setGravityScale(0);
    crate->GetComponent<BoxCollider2D>()->setIsTrigger(true);
    Steps(2);
    EXPECT_EQ(log->Count("CollisionExit:floor"), 1);
    EXPECT_EQ(log->Count("TriggerEnter:floor"), 1);
}

}  // namespace
