// The workshop while it waits for a child: the body hint's ring and hand and
// the parts on the belt move in loops that stop at once when the child
// touches and start again after a calm moment; the finished digger hops with
// sparkles and is back at rest before it drops.
#include <algorithm>
#include <functional>

#include "WorkshopFixture.h"
#include "engine/core/Random.h"
#include "game/workshop/SparkleBurst.h"
#include "game/workshop/HintLoop.h"
#include "game/workshop/MenusStateController.h"
#include "game/workshop/WaitTimeAni.h"
#include "game/workshop/WorkshopState.h"

using namespace dw;

namespace {

class Idle : public dwtest::WorkshopFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(h->LoadScene("assembly"));
        h->StepSeconds(2.2f);  // the body menu is in place and parts can be taken
        ASSERT_FALSE(Workshop().IsDraging);
        hint = GameObject::Find("BodyHint")->GetComponent<HintLoop>();
        ring = GameObject::Find("BodyHint/Ring")->transform();
        hand = GameObject::Find("BodyHint/Hand")->transform();
        body = GameObject::Find("Conveyor_Entirety/G_CarBody/车3");
        ASSERT_TRUE(hint && ring && hand && body);
        handRest = hand->localPosition();
        ringRest = ring->localScale();
        bodyRest = body->transform()->localScale();
    }
    // How far each moving thing is from how it was drawn.
    float HandOff() const { return Vector3::Distance(hand->localPosition(), handRest); }
    float RingOff() const { return Vector3::Distance(ring->localScale(), ringRest); }
    float BodyOff() const { return Vector3::Distance(body->transform()->localScale(), bodyRest); }
    struct Moved {
        float hand = 0, ring = 0, body = 0;
    };
    // The most each moved over `seconds`, sampled every frame.
    Moved MostOver(float seconds) {
        Moved m;
        const float end = Time::time() + seconds;
        while (Time::time() < end) {
            h->Step();
            m.hand = std::max(m.hand, HandOff());
            m.ring = std::max(m.ring, RingOff());
            m.body = std::max(m.body, BodyOff());
        }
        return m;
    }
    void ExpectAtRest(const char* when) {
        SCOPED_TRACE(when);
        EXPECT_FALSE(hint->looping());
        EXPECT_LT(HandOff(), 1e-5f);
        EXPECT_LT(RingOff(), 1e-5f);
        EXPECT_LT(BodyOff(), 1e-5f);
    }

    HintLoop* hint = nullptr;
    Transform *ring = nullptr, *hand = nullptr;
    GameObject* body = nullptr;
    Vector3 handRest, ringRest, bodyRest;
};

struct TouchCase {
    const char* name;
    std::function<void()> press, release;
};

TEST_F(Idle, TheHintAndThePartsLoopUntilATouchAndAgainAfterACalmMoment) {
    const TouchCase cases[] = {
        // A finger on the wall, away from every part.
        {"a finger down", [] { Input::InjectFingerDown(0, {60, 660}); }, [] { Input::InjectFingerUp(0); }},
        // What a held part, a part flying home or the moving belt hold.
        {"the drag lock", [] { Workshop().IsDraging = true; }, [] { Workshop().IsDraging = false; }},
    };
    const Moved first = MostOver(3.5f);  // the calm before the loop, then more than one hand cycle
    EXPECT_TRUE(hint->looping());
    // The hand travels from the menu to the ring (more than a world unit), the ring breathes, the parts bob.
    EXPECT_GT(first.hand, 1.0f);
    EXPECT_GT(first.ring, 0.1f);
    EXPECT_GT(first.body, 0.02f);
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        MostOver(0.8f);  // somewhere in the middle of a loop
        c.press();
        h->Step();
        ExpectAtRest("the frame of the touch");
        MostOver(2.0f);
        ExpectAtRest("while held");
        c.release();
        const Moved calm = MostOver(1.2f);
        EXPECT_LT(calm.hand + calm.ring + calm.body, 1e-5f) << "still in the calm moment after the touch";
        const Moved again = MostOver(2.5f);
        EXPECT_GT(again.hand, 1.0f);
        EXPECT_GT(again.ring, 0.1f);
        EXPECT_GT(again.body, 0.02f);
    }
}

// A part taken while it bobs keeps growing under the drag from where it was; let go, it ends at its
// own size and the menu takes it back.
TEST_F(Idle, APartTakenInTheMiddleOfABobGoesHomeAtItsOwnSize) {
    MostOver(2.2f);
    ASSERT_GT(BodyOff(), 0.0f) << "bobbing";
    Drag(body, body->transform()->position() + Vector3{0.8f, 0.6f, 0});  // short of the slot
    h->StepSeconds(2.0f);
    EXPECT_EQ(body->GetComponent<MenusStateController>()->toolState, MenuState::NormalState);
    EXPECT_LT(BodyOff(), 0.1f);
}

TEST_F(Idle, TheFinishedDiggerHopsWithSparklesAndIsAtRestBeforeItDrops) {
    auto* demo = GameObject::Create("Demo");
    demo->transform()->setPosition({-1.8f, 3.0f, 0});
    auto* rb = demo->AddComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Kinematic);
    auto* ani = demo->AddComponent<WaitTimeAni>();
    auto* sparkles = GameObject::Create("Sparkles")->AddComponent<SparkleBurst>();
    sparkles->transform()->SetParent(demo->transform());
    sparkles->count = 36;
    sparkles->lifetime = 1.1f;
    ani->_Sparkles = sparkles;
    Random::InitState(4);
    const float drawnWithoutABurst = [] {
        const float v = Random::value();
        Random::InitState(4);
        return v;
    }();
    h->Step();
    Workshop().isStartCoroutine = true;
    h->Step();
    const float t0 = Time::time();
    const Vector2 rest = rb->position();

    struct Span {
        float from, to;     // seconds after the tool is on
        float minTop;       // the least height the digger reaches in the span (0: it stays at rest)
        int sparklesAtEnd;  // live sparkles at the end of the span
    };
    const Span spans[] = {
        {0.0f, 1.95f, 0, 0},  {1.95f, 2.5f, 0.4f, 36},
        {2.5f, 3.45f, 0.25f, 0}, {3.45f, 4.0f, 0.4f, 36},
        {4.0f, 4.75f, 0.15f, 0}, {4.75f, 5.95f, 0, 0},
    };
    for (const Span& s : spans) {
        SCOPED_TRACE(std::to_string(s.from) + " to " + std::to_string(s.to) + " s");
        float top = 0, sideways = 0;
        h->StepUntil([&] {
            top = std::max(top, rb->position().y - rest.y);
            sideways = std::max(sideways, std::abs(rb->position().x - rest.x));
            return Time::time() >= t0 + s.to;
        });
        if (s.minTop > 0) {
            EXPECT_GT(top, s.minTop);
            EXPECT_LT(top, 0.5f);
        } else {
            EXPECT_LT(top, 1e-4f) << "at rest";
        }
        EXPECT_LT(sideways, 1e-4f);
        EXPECT_EQ(sparkles->liveCount(), s.sparklesAtEnd);
    }
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_NEAR(rb->position().y, rest.y, 1e-4f);
    // The bursts leave the game's random numbers as they were: a seeded level draws the same.
    EXPECT_EQ(Random::value(), drawnWithoutABurst);
    h->StepUntil([&] { return Time::time() >= t0 + 6.05f; });
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic) << "the drop keeps its time";
}

}  // namespace
