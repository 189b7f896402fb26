// Box, circle and polygon overlap queries on real Box2D: the shapes decide,
// not their bounding boxes; masks, triggers and z order as for point queries.
#include <algorithm>
#include <cmath>

#include "PhysicsTestKit.h"

using namespace dw;
using ptest::PhysicsTest;
using Triggers = Physics2D::QueryTriggers;

namespace {

// A small yard, everything fixed in place:
//   crate  1 × 1 box at (0, 0)             ball   circle r 0.5 at (3, 0)
//   cup    a U (concave) at (8, 0)         ground an edge along y = -2
//   zone   2 × 2 trigger at (0, 4)         rock   1 × 1 box on layer 8 at (-3, 0)
//   shy    1 × 1 box on layer 2 ("Ignore Raycast") at (-6, 0)
class AreaQueries : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Physics2D::setGravity({0, 0});
        Place("crate", {0, 0})->AddComponent<BoxCollider2D>()->setSize({1, 1});
        Place("ball", {3, 0})->AddComponent<CircleCollider2D>()->setRadius(0.5f);
        // Points are relative to the object at x = 8, so in the world the cup spans x 5 to 11 and
        // y 0 to 3, with its notch between x 7 and 9 above y = 1.
        Place("cup", {8, 0})->AddComponent<PolygonCollider2D>()->setPoints(
            {{-3, 0}, {3, 0}, {3, 3}, {1, 3}, {1, 1}, {-1, 1}, {-1, 3}, {-3, 3}});
        Place("ground", {0, 0})->AddComponent<EdgeCollider2D>()->setPoints({{-20, -2}, {20, -2}});
        AddBox(Place("zone", {0, 4}), {2, 2})->setIsTrigger(true);
        AddBox(Place("rock", {-3, 0}), {1, 1});
        // Set after the collider was added, so queries must go by the layer the object has when
        // they run.
        GameObject::Find("rock")->layer = 8;
        AddBox(Place("shy", {-6, 0}), {1, 1});
        GameObject::Find("shy")->layer = 2;
    }
    // Adds no Rigidbody, which is why the yard's colliders stay where they are put.
    static GameObject* Place(const char* name, Vector2 at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->setPosition(at);
        return go;
    }
    // The names found, in the order given.
    static std::vector<std::string> Names(const std::vector<Collider2D*>& found) {
        std::vector<std::string> out;
        for (const Collider2D* c : found) out.push_back(c->gameObject()->name);
        return out;
    }
    // For checks where the order of the results isn't the point. It takes a copy, so the caller's
    // list keeps its order.
    static std::vector<std::string> Sorted(std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
};

using Names_ = std::vector<std::string>;

// Each query is paired with a near miss or a turned twin, so a test of bounding boxes alone would
// fail. The flat box spans x -0.1 to 3.1 and meets both crate (up to 0.5) and ball (from 2.5);
// stood upright it spans only 1.45 to 1.55, between the two.
TEST_F(AreaQueries, EachShapeFindsWhatItReallyOverlaps) {
    struct Case {
        const char* name;
        // Filled while the table is built, so all queries have run before the first check; the
        // name tells which one a failure belongs to.
        std::vector<Collider2D*> found;
        std::vector<std::string> expected;
    };
    // The turned box is centred 1.70 m from the origin and reaches 1 m back along the diagonal, to
    // 0.70, just past the crate's corner at 0.71. In the cup's notch the circle spans x 7.1 to 8.9
    // and goes down to y = 1.1, so it clears walls and floor by 0.1 m. The C leaves 0.2 m round
    // the crate; moved 0.4 m to the right, its back lies over the crate's left side.
    const Case cases[] = {
        {"small box inside the crate", Physics2D::OverlapBoxAll({0, 0}, {0.2f, 0.2f}), {"crate"}},
        {"long flat box over crate and ball", Physics2D::OverlapBoxAll({1.5f, 0}, {3.2f, 0.1f}), {"ball", "crate"}},
        {"the same box stood upright finds nothing", Physics2D::OverlapBoxAll({1.5f, 0}, {3.2f, 0.1f}, 90), {}},
        {"a box turned 45 degrees reaches the crate's corner only when turned",
         Physics2D::OverlapBoxAll({1.2f, 1.2f}, {2.0f, 0.2f}, 45), {"crate"}},
        {"the unturned box beside the corner", Physics2D::OverlapBoxAll({1.2f, 1.2f}, {2.0f, 0.2f}, 0), {}},
        {"box down across the ground edge", Physics2D::OverlapBoxAll({5, -2}, {1, 1}), {"ground"}},
        {"circle reaching the ball", Physics2D::OverlapCircleAll({1.75f, 0}, 1.0f), {"ball"}},
        // Its bounding box overlaps the crate's, its shape stays 0.1 m clear of the corner.
        {"circle beside the crate's corner", Physics2D::OverlapCircleAll({1, 1}, 0.6f), {}},
        {"circle in the cup's notch", Physics2D::OverlapCircleAll({8, 2}, 0.9f), {}},
        {"circle on the cup's rim", Physics2D::OverlapCircleAll({9.5f, 2}, 0.9f), {"cup"}},
        {"triangle over crate and ball", Physics2D::OverlapPolygonAll({{-1, -1}, {4, -1}, {1.5f, 1.5f}}), {"ball", "crate"}},
        // A concave outline wrapped round the crate without touching it.
        {"C round the crate", Physics2D::OverlapPolygonAll({{-1, -1}, {2.2f, -1}, {2.2f, -0.7f}, {-0.7f, -0.7f},
                                                            {-0.7f, 0.7f}, {2.2f, 0.7f}, {2.2f, 1}, {-1, 1}}),
         {}},
        {"the same C, clockwise, shifted onto the crate",
         Physics2D::OverlapPolygonAll({{-0.6f, 1}, {2.6f, 1}, {2.6f, 0.7f}, {-0.3f, 0.7f}, {-0.3f, -0.7f}, {2.6f, -0.7f},
                                       {2.6f, -1}, {-0.6f, -1}}),
         {"crate"}},
        {"open ground", Physics2D::OverlapBoxAll({0, 10}, {3, 3}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Sorted(Names(c.found)), Sorted(c.expected));
    }
}

TEST_F(AreaQueries, TriggersAreFoundAsAskedOrAsTheSettingSays) {
    // The box spans y 0 to 4, so it covers the crate's upper half and the zone's lower half, whose
    // bottom is at y = 3.
    const auto zoneAnd = [](Triggers t) { return Names(Physics2D::OverlapBoxAll({0, 2}, {1, 4}, 0, Physics2D::kDefaultRaycastLayers, t)); };
    EXPECT_EQ(Sorted(zoneAnd(Triggers::UseSetting)), Sorted(Names_{"crate", "zone"})) << "triggers count by default";
    EXPECT_EQ(zoneAnd(Triggers::Ignore), Names_{"crate"});
    // From here the setting says no, so UseSetting gives what Ignore gave, while Include still
    // overrides it.
    Physics2D::setQueriesHitTriggers(false);
    EXPECT_EQ(zoneAnd(Triggers::UseSetting), Names_{"crate"});
    EXPECT_EQ(Sorted(zoneAnd(Triggers::Include)), Sorted(Names_{"crate", "zone"})) << "asked for, whatever the setting";
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 4}, 0.5f, Physics2D::kAllLayers, Triggers::Include)), Names_{"zone"});
}

// Bit n of the mask stands for layer n. The box spans x -6.5 to 0.5 and covers shy, rock and crate
// but stops short of the ball at 2.5, so the mask alone decides what is found.
TEST_F(AreaQueries, LayerMaskTestsTheCollidersObjectLayer) {
    const auto row = [](int mask) { return Sorted(Names(Physics2D::OverlapBoxAll({-3, 0}, {7, 1}, 0, mask))); };
    EXPECT_EQ(Physics2D::OverlapBoxAll({-3, 0}, {7, 1}).size(), 2u) << "crate and rock; \"Ignore Raycast\" is left out";
    EXPECT_EQ(row(Physics2D::kDefaultRaycastLayers), Sorted(Names_{"crate", "rock"}));
    EXPECT_EQ(row(Physics2D::kAllLayers), Sorted(Names_{"crate", "rock", "shy"}));
    EXPECT_EQ(row(1 << 8), Names_{"rock"});
    // Clearing bit 8 in the default mask leaves shy out as well; the inverted bit alone would let
    // it in.
    EXPECT_EQ(row(~(1 << 8) & Physics2D::kDefaultRaycastLayers), Names_{"crate"});
    EXPECT_EQ(row(0), Names_{});
}

// The names are compared unsorted here, because the order is what is being tested. The crate was
// created first, then back, then front, so the expected order by z (-3, 0, 5) can't come from the
// order of creation.
TEST_F(AreaQueries, LowestZComesFirstAndEachColliderOnce) {
    GameObject* back = Place("back", {0, 0});
    back->transform()->setPosition(Vector3(0, 0, 5));
    AddBox(back, {2, 2});
    GameObject* front = Place("front", {0, 0});
    front->transform()->setPosition(Vector3(0, 0, -3));
    AddBox(front, {2, 2});
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.3f)), (Names_{"front", "crate", "back"}));
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.3f)->gameObject()->name, "front");
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {0.1f, 0.1f})->gameObject()->name, "front");
    EXPECT_EQ(Physics2D::OverlapPolygon({{-0.1f, -0.1f}, {0.1f, -0.1f}, {0, 0.1f}})->gameObject()->name, "front");
    // The single-result form gives a null pointer when nothing overlaps, so callers must check
    // before they use it.
    EXPECT_EQ(Physics2D::OverlapBox({0, 20}, {1, 1}), nullptr);
    // The cup is several Box2D pieces; a box over all of it still names it once.
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({8, 1.5f}, {7, 3.2f})), Names_{"cup"});
}

TEST_F(AreaQueries, MovingBodiesAreFoundWhereTheyAreNow) {
    // SetUp turned gravity off for the yard; this test needs a body that falls.
    Physics2D::setGravity({0, -9.81f});
    GameObject* falling = Crate("falling", {20, 10}, {1, 1});
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({20, 10}, {1, 1})), Names_{"falling"});
    Steps(50);
    const Vector2 now = Rb(falling)->position();
    EXPECT_LT(now.y, 6);
    // The query box reaches down to y = 9.5 and the crate is below 6 by now, so a hit could only
    // come from a stale position.
    EXPECT_TRUE(Physics2D::OverlapBoxAll({20, 10}, {1, 1}).empty()) << "gone from where it started";
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(now, 0.1f)), Names_{"falling"});
    falling->GetComponent<BoxCollider2D>()->setEnabled(false);
    // No step has run since the collider was disabled, so the change must reach queries at once.
    EXPECT_TRUE(Physics2D::OverlapCircleAll(now, 0.1f).empty()) << "a disabled collider is out of the world";
}

// Zero sizes, NaN and infinities must give an empty result rather than reach the geometry code.
// Only a negative box size is accepted, taken by its magnitude: -0.5 acts as 0.5 and finds the
// crate.
TEST_F(AreaQueries, AreasOfNoSizeOrNotNumbersFindNothing) {
    EXPECT_TRUE(Physics2D::OverlapBoxAll({0, 0}, {0, 1}).empty());
    EXPECT_TRUE(Physics2D::OverlapBoxAll({0, 0}, {1, NAN}).empty());
    EXPECT_TRUE(Physics2D::OverlapBoxAll({NAN, 0}, {1, 1}).empty());
    EXPECT_TRUE(Physics2D::OverlapBoxAll({0, 0}, {1, 1}, INFINITY).empty());
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 0}, {-0.5f, -0.5f})), Names_{"crate"}) << "a negative size counts as its size";
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 0).empty());
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, -1).empty());
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, INFINITY}, 1).empty());
    // Clears the log so that the count below covers just the two outlines that follow, and keeps
    // their expected warnings off the console.
    h.ClearLog();
    Log::SetPrintToStderr(false);
    // The first edge runs from (-1, -1) to (1, 1) and the third from (1, -1) to (-1, 1), so they
    // cross at the origin.
    EXPECT_TRUE(Physics2D::OverlapPolygonAll({{-1, -1}, {1, 1}, {1, -1}, {-1, 1}}).empty()) << "a bow tie";
    EXPECT_TRUE(Physics2D::OverlapPolygonAll({{-1, -1}, {1, 1}}).empty());
    Log::SetPrintToStderr(true);
    // One warning for the crossing outline and one for the outline of two points.
    EXPECT_EQ(h.CountLog("Physics2D.OverlapPolygon: the outline can't be used"), 2);
    EXPECT_TRUE(Physics2D::OverlapPolygonAll({{0, 0}, {1, 0}, {NAN, 1}}).empty());
}

}  // namespace
