// How each creature reacts, from its level template: to a wheel of the digger
// rolling into it or to the child's tap. It plays its reaction once, makes its
// sound when it should, stands still while busy, ignores a second wheel or tap
// until it is done, and ignores colliders that are not the digger's wheels.
#include <cmath>
#include <functional>
#include <set>

#include "LevelFixture.h"
#include "engine/ui/UIEventSystem.h"
#include "game/level/BigZiDragonAniEvent.h"
#include "game/level/CrocodileEvent.h"
#include "game/level/DiplodocusEvent.h"
#include "game/level/JingDiggerEvent.h"
#include "game/level/SteposaurusEvent.h"
#include "game/level/TriceratopsEvent.h"
#include "game/level/ZiDragonAnimation.h"

using namespace dw;

namespace {

// Runs one table of creatures through the same tests, each row saying what sets the creature off,
// what it may then show and play, and for how long it is busy. SetUp places the creature between
// two markers with two wheels parked high above, and Provoke then taps it or moves a wheel into
// its trigger. The first wheel stays inside after that, so a test that wants another reaction must
// either use the second wheel or take the first one out. The wheel-driven rows also run in a suite
// of their own, against a collider that is not a wheel.
enum class By { Wheel, Tap };

struct Reaction {
    const char* name;  // template under Prefabs/level/creatures
    By by;
    std::set<std::string> states;  // what it may show
    const char* sound;             // clip it plays with the reaction, "" for none
    const char* soundOp;           // "Play" or "PlaySound"
    float soundAfter;              // seconds after the reaction starts
    // Also sets the pace of the reaction test, which provokes again halfway through this time, or
    // after 1 s where it is 0.
    float busySeconds;             // 0: it has no busy flag
    // Hands the two markers to whichever component the creature has; null for one that takes none.
    void (*aim)(GameObject*, Transform* left, Transform* right);
    // Null where there is no flag to read, and the tests then skip the busy checks.
    bool (*busy)(GameObject*);
};

// GoogleTest finds this by its signature and prints the creature's name in failures instead of the
// raw bytes of the struct.
void PrintTo(const Reaction& r, std::ostream* os) { *os << r.name; }

const Reaction kReactions[] = {
    {"Triceratops", By::Wheel, {"Blue_TriceratopsOpenMouth"}, "therizinosaurus_voice", "Play", 0.2f, 2.1f,
     [](GameObject* c, Transform* l, Transform* r) {
         c->GetComponent<TriceratopsEvent>()->T_Target01 = l;
         c->GetComponent<TriceratopsEvent>()->T_Target02 = r;
     },
     [](GameObject* c) { return c->GetComponent<TriceratopsEvent>()->isBusy; }},
    {"Diplodocus", By::Wheel, {"Violet_DiplodocusOpenMouth"}, "", "", 0, 2.2f,
     [](GameObject* c, Transform* l, Transform* r) {
         c->GetComponent<DiplodocusEvent>()->T_Target01 = l;
         c->GetComponent<DiplodocusEvent>()->T_Target02 = r;
     },
     [](GameObject* c) { return c->GetComponent<DiplodocusEvent>()->isBusy; }},
    {"JingDragon_Gem", By::Wheel, {"JingDragon_OpenMouth", "JingDragon_WagTail"}, "", "", 0, 0,
     [](GameObject* c, Transform* l, Transform* r) {
         c->GetComponent<JingDiggerEvent>()->T_Target01 = l;
         c->GetComponent<JingDiggerEvent>()->T_Target02 = r;
     },
     nullptr},
    {"Crocodile", By::Tap, {"CrocodileAni_Fall"}, "water_1", "Play", 0, 2.8f,
     [](GameObject* c, Transform* l, Transform* r) {
         c->GetComponent<CrocodileEvent>()->T_Target01 = l;
         c->GetComponent<CrocodileEvent>()->T_Target02 = r;
     },
     [](GameObject* c) { return c->GetComponent<CrocodileEvent>()->isBusy; }},
    {"ZiDragon", By::Tap, {"ZiDragon_HCB"}, "touch_littledino", "PlaySound", 0, 2.2f,
     [](GameObject* c, Transform* l, Transform* r) {
         c->GetComponent<ZiDragonAnimation>()->target01 = l->gameObject();
         c->GetComponent<ZiDragonAnimation>()->target02 = r->gameObject();
     },
     [](GameObject* c) { return c->GetComponent<ZiDragonAnimation>()->isBusy; }},
    {"BigZiDragon", By::Tap, {"Green_BigDragonStand"}, "", "", 0, 0, nullptr, nullptr},
};

class CreatureReaction : public dwtest::LevelFixture, public ::testing::WithParamInterface<Reaction> {
protected:
    void SetUp() override {
        BuildScene();
        Transform* holder = Holder("Creature", {30, 0, 0});
        Transform* l = Marker(holder, "Left", -3);
        Transform* r = Marker(holder, "Right", 3);
        creature = Place(std::string("creatures/") + GetParam().name, holder);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // creature without checking it again.
        ASSERT_NE(creature, nullptr);
        if (GetParam().aim) GetParam().aim(creature, l, r);
        LookAt(30, 2);
        wheelR = Wheel("轮_R", {0, 20, 0});
        wheelL = Wheel("轮_L", {4, 20, 0});
        Seconds(0.5f);
    }
    // Where a wheel is inside the creature's trigger.
    Vector3 Inside() const { return TapPoint(creature); }
    // The second provocation needs the other wheel, because the first is still in the trigger and
    // only a collider coming in from outside counts as a new entry. The target point is worked out
    // at each call, since the creature may have walked.
    void Provoke(bool second) {
        if (GetParam().by == By::Tap) {
            Tap(creature);
        } else {
            MoveTo(second ? wheelL : wheelR, Inside());
        }
    }
    // An empty clip name starts with the terminating zero, so a silent creature counts 0 without a
    // search of the log.
    int SoundCount() const { return *GetParam().sound ? int(Sounds(GetParam().sound).size()) : 0; }

    GameObject* creature = nullptr;
    GameObject* wheelR = nullptr;
    GameObject* wheelL = nullptr;
};

TEST_P(CreatureReaction, ReactsOnceStandsStillWhileBusyAndThenWalksOn) {
    const Reaction& r = GetParam();
    if (r.by == By::Tap) {
        // Checks the aim first, so that a tap landing on something else is not mistaken for a
        // creature that does not react.
        ASSERT_EQ(UIEventSystem::Raycast(OnScreen(TapPoint(creature))), creature) << "the tap should land on it";
    }
    const float start = Time::time();
    Provoke(false);
    const std::string state = State(creature);
    EXPECT_TRUE(r.states.count(state)) << "showing " << state;
    if (r.busy) {
        EXPECT_TRUE(r.busy(creature));
    }
    const float x = creature->transform()->position().x;
    // A restarted reaction would show the same state name, but its time would have dropped back to
    // about this value; that is why both are compared after the second provocation.
    const float shownFor = AnimatorOf(creature)->GetCurrentAnimatorStateInfo(0).normalizedTime;

    // Halfway through, the other wheel (or another tap) changes nothing.
    Seconds(std::max(r.busySeconds, 2.0f) / 2);
    Provoke(true);
    EXPECT_EQ(State(creature), state) << "a second wheel or tap restarted it";
    EXPECT_GT(AnimatorOf(creature)->GetCurrentAnimatorStateInfo(0).normalizedTime, shownFor) << "a second wheel or tap restarted it";
    EXPECT_EQ(creature->transform()->position().x, x) << "it walked during its reaction";

    if (*r.sound) {
        const auto played = Sounds(r.sound);
        // Looked up only after the second provocation, so exactly one entry also proves that it
        // added no sound.
        ASSERT_EQ(played.size(), 1u) << r.sound;
        EXPECT_EQ(played[0].op, r.soundOp);
        EXPECT_NEAR(played[0].gt - start, r.soundAfter, 0.07f) << "when " << r.sound << " plays";
    }
    if (r.busy) {
        // For 2.1 s busy, the second provocation came at 1.05 s; waiting 2.1 - 1.05 - 0.15 = 0.9 s
        // more gives about 1.95 s, still busy, and the next 0.2 s leads to about 2.15 s, when the
        // flag must be down.
        Seconds(r.busySeconds - std::max(r.busySeconds, 2.0f) / 2 - 0.15f);
        EXPECT_TRUE(r.busy(creature)) << "busy until its reaction is over";
        Seconds(0.2f);
        EXPECT_FALSE(r.busy(creature)) << "still busy after " << r.busySeconds << " s";
    }
}

// Those that listen for wheels.
class WheelReaction : public CreatureReaction {};

TEST_P(WheelReaction, CollidersThatAreNotWheelsDoNothing) {
    // Made by the same helper and parked at the same height as the real wheels; only the name
    // differs.
    GameObject* gem = Wheel("Gem", {0, 20, 0});
    MoveTo(gem, Inside());
    Seconds(0.5f);
    EXPECT_FALSE(GetParam().states.count(State(creature))) << State(creature);
    if (GetParam().busy) {
        EXPECT_FALSE(GetParam().busy(creature));
    }
}

TEST_P(CreatureReaction, AfterItsReactionItReactsAgain) {
    Provoke(false);
    // The wheel has to leave the trigger, or moving it to the creature again would not be a new
    // entry. A tap needs no such reset.
    if (GetParam().by == By::Wheel) MoveTo(wheelR, {0, 20, 0});
    // Longer than the longest busy time in the table, 2.8 s.
    Seconds(4);
    ASSERT_FALSE(GetParam().states.count(State(creature))) << "back to its walk or idle";
    Provoke(false);
    EXPECT_TRUE(GetParam().states.count(State(creature))) << State(creature);
    // Waits out the clip's delay, 0.2 + 0.1 = 0.3 s for the Triceratops, before the two reactions'
    // sounds are counted.
    Seconds(GetParam().soundAfter + 0.1f);
    if (*GetParam().sound) {
        EXPECT_EQ(SoundCount(), 2);
    }
}

std::string ReactionName(const ::testing::TestParamInfo<Reaction>& info) { return info.param.name; }

// ValuesIn copies what it is given, so handing it this temporary list is fine.
std::vector<Reaction> ByWheel() {
    std::vector<Reaction> out;
    for (const Reaction& r : kReactions)
        if (r.by == By::Wheel) out.push_back(r);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Creatures, CreatureReaction, ::testing::ValuesIn(kReactions), ReactionName);
INSTANTIATE_TEST_SUITE_P(Creatures, WheelReaction, ::testing::ValuesIn(ByWheel()), ReactionName);

}  // namespace
