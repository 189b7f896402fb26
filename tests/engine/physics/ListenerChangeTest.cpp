// Contacts nobody listens to are passed over after they begin; these cases
// change who listens while pairs touch, and move sleeping bodies, to show
// nothing is missed or sent twice.
#include "PhysicsTestKit.h"

#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/detail/PhysicsWorld.h"

using namespace dw;
using ptest::ContactLog;
using ptest::PhysicsTest;

namespace {

class ListenerChange : public PhysicsTest {};

// Each row brings a crate into contact before a ContactLog exists, then adds the log and expects
// one stay per step without an enter, and exactly one exit once the crate is driven away.
TEST_F(ListenerChange, AListenerAddedWhileTouchingHearsStayThenExit) {
    // OwnObject puts the log on the object carrying the collider; BodyObject puts it on the parent
    // that has the Rigidbody2D, while the collider sits on a child.
    enum class Where { OwnObject, BodyObject };
    enum class Contact { Trigger, RestingAsleep };
    const struct {
        Where where;
        Contact contact;
        const char* name;
    } cases[] = {
        {Where::OwnObject, Contact::Trigger, "trigger, on the collider's object"},
        {Where::BodyObject, Contact::Trigger, "trigger, on the body's object of a child collider"},
        {Where::OwnObject, Contact::RestingAsleep, "crate asleep on the floor, on its object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* other = nullptr;
        GameObject* crate = nullptr;
        GameObject* shape = nullptr;
        if (c.contact == Contact::Trigger) {
            Physics2D::setGravity({0, 0});
            other = GameObject::Create("zone");
            AddBox(other, {4, 4})->setIsTrigger(true);
            crate = Body("crate", {0, 0});
        } else {
            Physics2D::setGravity({0, -10});
            other = Floor();
            crate = Body("crate", {0, 0.5f});
        }
        shape = crate;
        if (c.where == Where::BodyObject) {
            shape = GameObject::Create("crate shape");
            shape->transform()->SetParent(crate->transform(), false);
        }
        AddBox(shape, {1, 1});
        // An overlap needs just a few steps, but the resting crate must lie still long enough to
        // fall asleep; 90 steps are 1.8 s.
        Steps(c.contact == Contact::Trigger ? 5 : 90);
        if (c.contact == Contact::RestingAsleep) {
            ASSERT_TRUE(Rb(crate)->IsSleeping());
        }

        auto* log = (c.where == Where::OwnObject ? shape : crate)->AddComponent<ContactLog>();
        Steps(3);
        const char* stay = c.contact == Contact::Trigger ? "TriggerStay:" : "CollisionStay:";
        const std::string otherName = other->name;
        EXPECT_EQ(log->events, std::vector<std::string>(3, stay + otherName)) << "no enter: they met before it came";

        // At 30 units a second the crate moves 0.6 a step and must cover 2 + 0.5 = 2.5 to leave
        // the zone, which it does in the fifth of the ten steps.
        if (c.contact == Contact::Trigger) Rb(crate)->setVelocity({0, 30});
        else Rb(crate)->setVelocity({0, 20});
        Steps(10);
        EXPECT_EQ(log->CountPrefix(c.contact == Contact::Trigger ? "TriggerExit" : "CollisionExit"), 1);
        // The rows share one world, so both objects go before the next row builds its own.
        DestroyImmediate(other);
        DestroyImmediate(crate);  // and its child
        Steps(1);
    }
}

TEST_F(ListenerChange, AListenerDestroyedWhileTouchingHearsNoMoreAndTheOtherSideStillDoes) {
    Physics2D::setGravity({0, 0});
    GameObject* zone = GameObject::Create("zone");
    AddBox(zone, {4, 4})->setIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* crate = Crate("crate", {0, 0});
    auto* crateLog = crate->AddComponent<ContactLog>();
    Steps(3);
    DestroyImmediate(crateLog);
    Steps(3);
    // Six steps in all: the first sends the enter and the other five a stay each, so 5 means that
    // destroying the crate's log cost the zone nothing.
    EXPECT_EQ(zoneLog->Count("TriggerStay:crate"), 5);
    // And with nobody left listening, nothing is sent and the exit goes nowhere.
    DestroyImmediate(zoneLog);
    Steps(3);
    auto* late = zone->AddComponent<ContactLog>();
    Steps(1);
    EXPECT_EQ(late->events, std::vector<std::string>{"TriggerStay:crate"});
}

// The pairs go out in the order of their colliders' instance ids; a component a
// call adds hears pairs later in that order at once, and pairs of colliders
// already looked at in this dispatch from the next step on.
TEST_F(ListenerChange, AListenerAddedByACallHearsLaterPairsNowAndEarlierOnesNextStep) {
    Physics2D::setGravity({0, 0});
    // Made in this order, so the pairs come as (zone1, early) < (gate, runner) < (zone2, late).
    GameObject* zone1 = GameObject::Create("zone1");
    AddBox(zone1, {2, 2})->setIsTrigger(true);
    zone1->transform()->setPosition(Vector2(-20, 0));
    GameObject* early = Crate("early", {-20, 0});
    GameObject* gate = GameObject::Create("gate");
    AddBox(gate, {2, 2})->setIsTrigger(true);
    auto* gateLog = gate->AddComponent<ContactLog>();
    // The runner starts clear of the gate, so its enter, and with it the callback, comes when the
    // test moves it and not before.
    GameObject* runner = Crate("runner", {0, 10});
    GameObject* zone2 = GameObject::Create("zone2");
    AddBox(zone2, {2, 2})->setIsTrigger(true);
    zone2->transform()->setPosition(Vector2(20, 0));
    GameObject* late = Crate("late", {20, 0});
    // Both stay null until the callback fills them in, by reference, in the middle of a dispatch;
    // the assertion further down guards the reads.
    ContactLog* earlyLog = nullptr;
    ContactLog* lateLog = nullptr;
    gateLog->onTriggerEnter = [&](Collider2D*) {
        earlyLog = early->AddComponent<ContactLog>();
        lateLog = late->AddComponent<ContactLog>();
    };
    // These steps take both outer pairs past their enter while nobody listens to them, so the logs
    // added later can hear just stays.
    Steps(5);
    ASSERT_EQ(gateLog->events.size(), 0u);

    runner->transform()->setPosition(Vector2(0, 0));
    Steps(1);
    ASSERT_EQ(gateLog->events, std::vector<std::string>{"TriggerEnter:runner"});
    ASSERT_TRUE(earlyLog && lateLog);
    EXPECT_EQ(earlyLog->events.size(), 0u) << "early's pair went out before the call";
    EXPECT_EQ(lateLog->events, std::vector<std::string>{"TriggerStay:zone2"}) << "late's pair came after it";
    Steps(1);
    EXPECT_EQ(earlyLog->events, std::vector<std::string>{"TriggerStay:zone1"});
    EXPECT_EQ(lateLog->events, (std::vector<std::string>{"TriggerStay:zone2", "TriggerStay:zone2"}));
}

TEST_F(ListenerChange, TheDispatchPassesOverPairsNobodyHears) {
    Physics2D::setGravity({0, -10});
    Floor();
    // The crates stand in a row, 3 apart and 1 wide, so they touch the floor and not their
    // neighbours: ten pairs, and the heard crate makes the eleventh.
    for (int i = 0; i < 10; ++i) Crate("stacked", {float(i) * 3, 0.5f});
    GameObject* heard = Crate("heard", {-10, 0.5f});
    auto* log = heard->AddComponent<ContactLog>();
    Steps(30);
    auto& contacts = detail::PhysicsWorld::Get().contacts();
    EXPECT_EQ(contacts.pairCount(), 11u);
    EXPECT_EQ(contacts.lastVisited(), 1u) << "only the pair someone listens to";
    EXPECT_EQ(log->Count("CollisionEnter:floor"), 1);
    // Of the 30 steps one goes to the enter, leaving at most 29 stays; 25 allows for a little
    // settling.
    EXPECT_GE(log->Count("CollisionStay:floor"), 25) << "and that one every step";
}

TEST_F(ListenerChange, ABodyWokenThroughAJointFollowsWithItsTransform) {
    Physics2D::setGravity({0, 0});
    GameObject* a = Crate("a", {0, 0});
    GameObject* b = Crate("b", {2, 0});
    a->AddComponent<HingeJoint2D>()->setConnectedBody(Rb(b));
    Steps(60);
    ASSERT_TRUE(Rb(a)->IsSleeping());
    ASSERT_TRUE(Rb(b)->IsSleeping());
    // Only a is pushed. Both weigh the same, so the pair shares the speed and drifts at about
    // -1.5: 0.3 in ten steps, taking b to about 1.7.
    Rb(a)->setVelocity({-3, 0});
    Steps(10);
    EXPECT_FALSE(Rb(b)->IsSleeping());
    EXPECT_LT(Rb(b)->position().x, 1.8f) << "pulled along by the joint";
    // Compared exactly, since a body passed over at write-back would leave its transform at the
    // old x of 2.
    EXPECT_EQ(b->transform()->position().x, Rb(b)->position().x);
    EXPECT_EQ(b->transform()->position().y, Rb(b)->position().y);
}

TEST_F(ListenerChange, ASleepingBodyMovedFromCodeMovesItsBody) {
    Physics2D::setGravity({0, -10});
    Floor();
    GameObject* crate = Crate("crate", {0, 0.5f});
    Steps(90);
    ASSERT_TRUE(Rb(crate)->IsSleeping());
    // The move has to reach a body that is asleep, so the queries below look for its shape at the
    // new place and for nothing at the old one.
    crate->transform()->setPosition(Vector2(5, 0.5f));
    Steps(1);
    EXPECT_NEAR(Rb(crate)->position().x, 5, 1e-5);
    EXPECT_NE(Physics2D::OverlapPoint({5, 0.5f}), nullptr) << "its shape is where the transform put it";
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.5f}), nullptr);
}

}  // namespace
