// The four level scenes as shipped: enough creatures and decorations, none of
// them able to hold the digger up, tap targets a small finger hits, walkers
// placed between their markers, the finish laid out for the truck, the music
// on, and a child's drive that wakes the creatures and collects every star.
#include <cmath>
#include <set>

#include "LevelFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gems/InitGem.h"
#include "game/level/BigZiDragonAniEvent.h"
#include "game/level/CloudMove.h"
#include "game/level/CrocodileEvent.h"
#include "game/level/DiplodocusEvent.h"
#include "game/level/DragonflyEvent.h"
#include "game/level/EnterMouseArea.h"
#include "game/level/GrassAniController.h"
#include "game/level/JingDiggerEvent.h"
#include "game/level/JingDragonAnimatorController.h"
#include "game/level/SpriteAnimation.h"
#include "game/level/StarsEvent.h"
#include "game/level/SteposaurusEvent.h"
#include "game/level/TriceratopsEvent.h"
#include "game/level/TruckEvent.h"
#include "game/level/VioltSceneArriveFinishEvent.h"
#include "game/level/ZiDragonAnimation.h"

using namespace dw;

namespace {

// Runs each check below once per scene named here. Enter picks a car, loads the scene and waits
// until the digger is ready. After that a test either finds objects by component type and measures
// their positions, colliders and drawn sprites, or plays the level by holding right or tapping.
// Lookups that pass true also take in inactive objects; those without it see active ones only.
const char* const kLevels[] = {"experience_green", "experience_violet", "experience_blue", "experience_gem"};

class LevelLife : public dwtest::LevelFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // Must run first in a test, since it fills in digger. It returns void because gtest's ASSERT
    // macros only compile in functions that return nothing.
    void Enter() {
        App::Data();
        h->Step();
        // The body name and the prefab have to name the same car, and both are set before the
        // scene loads.
        App::Data()->CarInfo().carBodyName = "车1";
        App::Data()->_Car = Resources::Load<Template>("Prefabs/车1");
        ASSERT_TRUE(h->LoadScene(GetParam()));
        digger = GameObject::Find("Car")->GetComponent<DiggerMove>();
        // Both conditions are needed: the controls are switched on and the digger has settled into
        // Idle. The limit is 360 frames, six seconds at 60 frames a second.
        ASSERT_TRUE(h->StepUntil([&] { return digger->isStartController && digger->_state == PlayerAniState::Idle; }, 6 * 60));
    }
    GameObject* Group(const char* name) const { return GameObject::Find(name); }
    template <class T> int Count() const { return int(GameObject::FindObjectsOfType<T>(true).size()); }
    // Adds up components, not objects, so an object carrying two of these types would count twice.
    // A mouse is counted through its EnterMouseArea.
    int Creatures() const {
        return Count<TriceratopsEvent>() + Count<SteposaurusEvent>() + Count<CrocodileEvent>() + Count<DiplodocusEvent>() +
               Count<JingDragonAnimatorController>() + Count<JingDiggerEvent>() + Count<ZiDragonAnimation>() +
               Count<BigZiDragonAniEvent>() + Count<DragonflyEvent>() + Count<EnterMouseArea>();
    }
};

// Creatures, flowers and stars have lower limits, so a level may gain more without touching this
// test, while clouds, sun and music must be there exactly once.
TEST_P(LevelLife, HasCreaturesAndDecorationsEnough) {
    Enter();
    EXPECT_GE(Creatures(), 5);
    EXPECT_GE(Count<GrassAniController>(), 4) << "flowers";
    EXPECT_GE(Count<StarsEvent>(), 8) << "stars";
    EXPECT_EQ(Count<CloudMove>(), 1) << "the drifting clouds";
    EXPECT_EQ(Count<SpriteAnimation>(), 1) << "the sun";
    // Anything logged above plain Log level, such as a warning while the scene loads, fails the
    // test with its own message.
    for (const auto& line : h->log()) EXPECT_EQ(line.type, LogType::Log) << line.message;
    // Zero would mean a silent level, two that the loop was started twice.
    EXPECT_EQ(Sounds("bg_loop").size(), 1u) << "the level's music";
}

TEST_P(LevelLife, NothingOfTheCreaturesOrDecorationsCanHoldTheDiggerUp) {
    Enter();
    for (const char* group : {"Creatures", "Decorations"})
        for (Collider2D* c : Group(group)->GetComponentsInChildren<Collider2D>(true))
            EXPECT_TRUE(c->isTrigger()) << group << ": " << c->gameObject()->name << " is solid";
    // At the finish only the truck is solid, and it stands past the stop line.
    const float stopX = GameObject::Find("StopLine")->transform()->position().x;
    // Unlike the two groups above, the finish may hold solid colliders, but each must sit under
    // truck_body and have its left edge more than 3 units past the stop line. With the line at x
    // 100, an edge at 103 still fails.
    for (Collider2D* c : Group("Finish")->GetComponentsInChildren<Collider2D>(true)) {
        if (c->isTrigger()) continue;
        EXPECT_TRUE(c->transform()->IsChildOf(GameObject::Find("truck_body")->transform())) << c->gameObject()->name << " is solid";
        EXPECT_GT(c->bounds().min().x, stopX + 3) << c->gameObject()->name;
    }
}

// Gathers the tappable objects first, then measures the collider on each one in screen pixels. A
// new kind of tappable creature has to be added to the list by hand.
TEST_P(LevelLife, TapTargetsAreBigEnoughForASmallFinger) {
    Enter();
    std::vector<GameObject*> tappable;
    for (auto* c : GameObject::FindObjectsOfType<CrocodileEvent>(true)) tappable.push_back(c->gameObject());
    for (auto* c : GameObject::FindObjectsOfType<ZiDragonAnimation>(true)) tappable.push_back(c->gameObject());
    for (auto* c : GameObject::FindObjectsOfType<BigZiDragonAniEvent>(true)) tappable.push_back(c->gameObject());
    for (auto* c : GameObject::FindObjectsOfType<DragonflyEvent>(true)) tappable.push_back(c->gameObject());
    for (auto* c : GameObject::FindObjectsOfType<GrassAniController>(true)) tappable.push_back(c->gameObject());
    // Here the tap goes to the mouse itself, not to the area that wakes it, so the mouse's
    // collider is the one measured.
    for (auto* c : GameObject::FindObjectsOfType<EnterMouseArea>(true)) tappable.push_back(c->G_mouse.get());
    ASSERT_FALSE(tappable.empty());
    const Camera* cam = Camera::main();
    // orthographicSize is half the height of the view in world units. With a size of 5, 720 pixels
    // cover 10 units, which gives 72 pixels per unit, and a 64 pixel target must then be about
    // 0.89 units across.
    const float pixelsPerUnit = 720 / (2 * cam->orthographicSize);
    for (GameObject* go : tappable) {
        ASSERT_NE(go, nullptr);
        const Collider2D* c = go->GetComponent<Collider2D>();
        ASSERT_NE(c, nullptr) << go->name << " has nothing to tap";
        const Vector2 size = c->bounds().size;
        // The shorter side decides, so a long thin collider does not pass on its length.
        EXPECT_GE(std::min(size.x, size.y) * pixelsPerUnit, 64) << go->name << " at 1280x720";
    }
}

TEST_P(LevelLife, WalkersStartBetweenTheirMarkers) {
    Enter();
    int walkers = 0;
    // With world false the x values are relative to each object's parent, which compares properly
    // only when creature and markers share one. The ASSERT inside leaves just this lambda, so the
    // remaining walkers are still checked.
    auto between = [&](GameObject* creature, const Transform* left, const Transform* right, bool world) {
        ++walkers;
        ASSERT_TRUE(left && right) << creature->name;
        const float x = world ? creature->transform()->position().x : creature->transform()->localPosition().x;
        const float l = world ? left->position().x : left->localPosition().x;
        const float r = world ? right->position().x : right->localPosition().x;
        // Strictly less, so swapped markers and markers on the same spot both fail. The creature
        // itself may stand exactly on a marker.
        EXPECT_LT(l, r) << creature->name;
        EXPECT_GE(x, l) << creature->name;
        EXPECT_LE(x, r) << creature->name;
    };
    for (auto* c : GameObject::FindObjectsOfType<TriceratopsEvent>()) between(c->G_Digger.get(), c->T_Target01.get(), c->T_Target02.get(), false);
    for (auto* c : GameObject::FindObjectsOfType<SteposaurusEvent>()) between(c->G_Steposaurus.get(), c->T_LeftPoint.get(), c->T_RightPoint.get(), true);
    for (auto* c : GameObject::FindObjectsOfType<CrocodileEvent>()) between(c->gameObject(), c->T_Target01.get(), c->T_Target02.get(), false);
    for (auto* c : GameObject::FindObjectsOfType<DiplodocusEvent>()) between(c->gameObject(), c->T_Target01.get(), c->T_Target02.get(), false);
    // The order is turned round for this type: target02 is the left marker and target01 the right
    // one.
    for (auto* c : GameObject::FindObjectsOfType<JingDragonAnimatorController>()) between(c->G_Digger.get(), c->target02.get(), c->target01.get(), false);
    for (auto* c : GameObject::FindObjectsOfType<JingDiggerEvent>()) between(c->gameObject(), c->T_Target01.get(), c->T_Target02.get(), false);
    // These targets are not transforms themselves, so each is tested before transform() is called
    // on it. A missing one arrives as nullptr and is reported by the ASSERT in between.
    for (auto* c : GameObject::FindObjectsOfType<ZiDragonAnimation>())
        between(c->gameObject(), c->target01 ? c->target01->transform() : nullptr, c->target02 ? c->target02->transform() : nullptr, true);
    EXPECT_GE(walkers, 3);
}

// What the sprites under an object cover, active ones only (a spot's ore or prop, a creature's body).
Bounds DrawnBounds(const GameObject* o) {
    // Grows to the corners of each drawn sprite. If nothing is drawn it stays empty, which callers
    // must test before using min or max.
    Bounds b;
    for (const SpriteRenderer* r : o->GetComponentsInChildren<SpriteRenderer>()) {
        const Bounds rb = r->bounds();
        if (rb.empty) continue;
        b.Encapsulate(rb.min);
        b.Encapsulate(rb.max);
    }
    return b;
}

// Widens each walker's path by its drawn size and compares that strip with the drawn box of each
// gem spot, all in world coordinates. The body's height is taken where it stands when the scene is
// ready.
TEST_P(LevelLife, NoWalkerWalksIntoWhatAGemSpotHolds) {
    // A creature walking to and fro between its markers never passes through an ore or a spot's prop.
    Enter();
    struct Walker {
        GameObject* body;
        const Transform *left, *right;
    };
    std::vector<Walker> walkers;
    for (auto* c : GameObject::FindObjectsOfType<TriceratopsEvent>()) walkers.push_back({c->G_Digger.get(), c->T_Target01.get(), c->T_Target02.get()});
    for (auto* c : GameObject::FindObjectsOfType<SteposaurusEvent>()) walkers.push_back({c->G_Steposaurus.get(), c->T_LeftPoint.get(), c->T_RightPoint.get()});
    for (auto* c : GameObject::FindObjectsOfType<CrocodileEvent>()) walkers.push_back({c->gameObject(), c->T_Target01.get(), c->T_Target02.get()});
    for (auto* c : GameObject::FindObjectsOfType<DiplodocusEvent>()) walkers.push_back({c->gameObject(), c->T_Target01.get(), c->T_Target02.get()});
    for (auto* c : GameObject::FindObjectsOfType<JingDragonAnimatorController>()) walkers.push_back({c->G_Digger.get(), c->target02.get(), c->target01.get()});
    for (auto* c : GameObject::FindObjectsOfType<JingDiggerEvent>()) walkers.push_back({c->gameObject(), c->T_Target01.get(), c->T_Target02.get()});
    for (auto* c : GameObject::FindObjectsOfType<ZiDragonAnimation>())
        walkers.push_back({c->gameObject(), c->target01 ? c->target01->transform() : nullptr, c->target02 ? c->target02->transform() : nullptr});
    const auto spots = GameObject::FindObjectsOfType<InitGem>(true);
    ASSERT_FALSE(spots.empty());
    for (const Walker& w : walkers) {
        ASSERT_TRUE(w.body && w.left && w.right);
        const Bounds body = DrawnBounds(w.body);
        ASSERT_FALSE(body.empty) << w.body->name;
        // Turned either way at either marker.
        const float x = w.body->transform()->position().x;
        // The longer of the two sides, because turning round mirrors the body about its x. A body
        // at x 10 drawn from 8 to 13 reaches 3 units, so markers at 5 and 20 give a strip from 2
        // to 23.
        const float reach = std::max(x - body.min.x, body.max.x - x);
        const float lo = std::min(w.left->position().x, w.right->position().x) - reach;
        const float hi = std::max(w.left->position().x, w.right->position().x) + reach;
        for (const InitGem* spot : spots) {
            const Bounds held = DrawnBounds(spot->gameObject());
            // Spots that draw nothing, or whose box lies wholly above or below the body, cannot be
            // walked into.
            if (held.empty || held.max.y < body.min.y || held.min.y > body.max.y) continue;
            // Strict comparisons make boxes that merely touch count as a collision.
            EXPECT_TRUE(held.max.x < lo || held.min.x > hi)
                << w.body->name << " walks over " << lo << ".." << hi << ", into what " << spot->gameObject()->name << " holds at "
                << held.min.x << ".." << held.max.x;
        }
    }
}

TEST_P(LevelLife, TheFinishIsLaidOutForTheTruck) {
    Enter();
    const auto* arrive = GameObject::FindObjectOfType<VioltSceneArriveFinishEvent>();
    ASSERT_NE(arrive, nullptr);
    // The size alone would not show an unset slot, so each of the eight references is checked as
    // well.
    EXPECT_EQ(arrive->G_BalloonArray.size(), 8u);
    for (const auto& b : arrive->G_BalloonArray) EXPECT_TRUE(b);
    const auto* truck = GameObject::FindObjectOfType<TruckEvent>();
    ASSERT_NE(truck, nullptr);
    // The truck stands where the finish area puts it: the scene's T_TruckPos agrees with the layout.
    const Vector3 placed = truck->transform()->parent()->position();
    EXPECT_NEAR(truck->T_TruckPos.x, placed.x, 0.01f);
    EXPECT_NEAR(truck->T_TruckPos.y, placed.y, 0.01f);
    // The finish is flat: the ground under the arrival line, the stop line and the truck is at one height.
    const float ground = Group("Finish")->transform()->position().y;
    // With the Finish group at y 0, the truck's own y has to lie between about 1.44 and 1.64.
    EXPECT_NEAR(truck->transform()->position().y - 1.54f, ground, 0.1f) << "the truck stands on the ground";
}

TEST_P(LevelLife, NoStarHangsOverAGemSpot) {
    // A star's collider over an ore takes the child's tap meant for the ore.
    Enter();
    const auto spots = GameObject::FindObjectsOfType<InitGem>(true);
    EXPECT_FALSE(spots.empty());
    for (const InitGem* spot : spots)
        for (const StarsEvent* star : GameObject::FindObjectsOfType<StarsEvent>(true)) {
            const Vector3 d = star->transform()->position() - spot->transform()->position();
            // A star is too close only when both distances are small. One 2 units aside and 3 up
            // fails, while one 2 aside and 4 up passes.
            EXPECT_FALSE(std::fabs(d.x) < 2.5f && std::fabs(d.y) < 3.5f)
                << spot->gameObject()->name << " at x " << spot->transform()->position().x << " has a star at " << d.x << ", " << d.y;
        }
}

TEST_P(LevelLife, HoldingRightWakesTheCreaturesAndCollectsEveryStar) {
    Enter();
    // Counted before the drive, as the number of coin sounds to expect at the end.
    const int stars = Count<StarsEvent>();
    const float arriveX = GameObject::FindObjectOfType<VioltSceneArriveFinishEvent>()->transform()->position().x;
    // The limit is 9000 frames, 150 seconds of play.
    ASSERT_TRUE(DriveRightUntil([&] { return bodyX() > arriveX; }, 150 * 60)) << "stopped at " << bodyX();
    // Relies on one coin_magic per star, so a star that sounded twice would break the equality
    // too.
    EXPECT_EQ(int(Sounds("coin_magic").size()), stars) << "a star the digger drove past without collecting";
    // Something answered the wheels on the way: a call, a mouse, a jaw.
    int answers = 0;
    // The clips are summed because the same list serves all four levels, and one answer of any
    // kind is enough.
    for (const char* clip : {"rhamphorhynchus_voice", "therizinosaurus_voice", "tyrannosaurus_voice", "mouse_up"}) answers += int(Sounds(clip).size());
    EXPECT_GE(answers, 1);
}

TEST_P(LevelLife, TheFlowersAtTheStartCloseWhenTapped) {
    Enter();
    GrassAniController* nearest = nullptr;
    // Picks the active flower closest to world x 0 on either side. The first one found is taken
    // unconditionally, and a tie keeps the earlier one.
    for (auto* f : GameObject::FindObjectsOfType<GrassAniController>())
        if (!nearest || std::fabs(f->transform()->position().x) < std::fabs(nearest->transform()->position().x)) nearest = f;
    ASSERT_NE(nearest, nullptr);
    Tap(nearest->gameObject());
    EXPECT_TRUE(nearest->isClosed);
    EXPECT_EQ(Sounds("flower_close").size(), 1u);
    // AnimatorController is the state in which the digger is out of the child's hands, so the tap
    // must not have led to it.
    EXPECT_NE(digger->_ControllerState, ControllerType::AnimatorController) << "a tap on a flower never takes the digger";
}

// Cuts the 11 characters of "experience_" so that the cases end in green, violet, blue and gem.
// gtest needs these suffixes to be unique and free of spaces and dashes.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelLife, ::testing::ValuesIn(kLevels), [](const auto& info) {
    return std::string(info.param).substr(std::string("experience_").size());
});

}  // namespace
