/*
 * Checks how colliders become Box2D shapes, from the geometry up to bodies in motion. The first
 * tests call the polygon splitter directly and measure its pieces with Area and IsConvexCcw. The
 * Colliders tests then build game objects and look at the resulting fixtures, bounds, contacts and
 * query hits, stepping the world only where motion or a delayed rebuild matters. Input that can't
 * be used must leave a collider without fixtures and log a warning, and several tests go on to
 * repair it and expect the shape back.
 */
#include <box2d/box2d.h>

#include <cmath>

#include "PhysicsTestKit.h"
#include "engine/physics/detail/PolygonSplitter.h"

using namespace dw;
using ptest::ContactLog;
using ptest::PhysicsTest;

namespace {

class Colliders : public PhysicsTest {};

// Signed area by the shoelace formula: it adds the cross product of each corner with the next and
// halves the sum. The result is positive for counter-clockwise outlines and negative for clockwise
// ones; the unit square taken counter-clockwise gives 1. The sum is kept in double so that
// rounding stays below the tolerance of the check.
double Area(const std::vector<Vector2>& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2 u = p[i], v = p[(i + 1) % p.size()];
        a += double(u.x) * v.y - double(v.x) * u.y;
    }
    return a / 2;
}

// Takes the cross product of the two edges that meet at each corner, which is negative for a right
// turn. A clockwise or dented piece therefore fails, while corners on a straight line pass; the
// small tolerance absorbs float rounding.
bool IsConvexCcw(const std::vector<Vector2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) < -1e-6f) return false;
    }
    return true;
}

// A U: a 6 × 3 block with a 2 wide, 2 deep notch in the top middle.
const std::vector<Vector2> kU = {{-3, 0}, {3, 0}, {3, 3}, {1, 3}, {1, 1}, {-1, 1}, {-1, 3}, {-3, 3}};

// Three concave outlines go through the splitter: the U, a comb with 24 + 3 = 27 corners and a
// five-pointed star. Each result must be made of pieces that Box2D can take and that add up to the
// original.
TEST(PolygonSplitter, ConcaveOutlinesBecomeConvexPiecesOfAtMostEightCornersCoveringTheSameArea) {
    std::vector<Vector2> comb;  // 12 teeth: far more corners than one Box2D polygon holds
    for (int i = 0; i < 12; ++i) {
        comb.push_back({float(i), 0});
        comb.push_back({i + 0.5f, 2});
    }
    comb.push_back({12, 0});
    comb.push_back({12, -1});
    comb.push_back({0, -1});
    std::reverse(comb.begin(), comb.end());  // clockwise: the splitter takes either winding
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
        // Alternates between radius 3 and 1 every 36 degrees, so every second corner is a dent.
        const float r = i % 2 ? 1.0f : 3.0f, a = float(i) * kPi / 5;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    // The list needs one pointer type: kU is const and the other two aren't, hence the casts.
    for (const std::vector<Vector2>* outline : {&kU, static_cast<const std::vector<Vector2>*>(&comb), static_cast<const std::vector<Vector2>*>(&star)}) {
        std::vector<std::vector<Vector2>> pieces;
        std::string why;
        ASSERT_TRUE(detail::SplitIntoConvexPieces(*outline, pieces, why)) << why;
        // A single convex piece can't cover an outline with dents, so fewer than two would be
        // wrong.
        EXPECT_GE(pieces.size(), 2u);
        double total = 0;
        for (const auto& piece : pieces) {
            EXPECT_LE(piece.size(), 8u);
            EXPECT_TRUE(IsConvexCcw(piece));
            total += Area(piece);
        }
        // A piece that was lost or covered twice would change the sum. For the U it must be 6 × 3
        // - 2 × 2 = 14. Area is signed, so the outline's value is compared by size.
        EXPECT_NEAR(total, std::fabs(Area(*outline)), 1e-4);
    }
}

// Every refusal gives a reason and leaves the list of pieces empty. The line has four points but
// fails as "fewer than three", because points without a bend don't count as corners. The sliver
// does have three corners, but its area is only about 0.0000005. The bow tie's first and third
// edges cross at (0.75, 0.75).
TEST(PolygonSplitter, RefusesOutlinesThatCannotBeAShape) {
    struct Case {
        const char* name;
        std::vector<Vector2> points;
        const char* why;
    } cases[] = {
        {"two points", {{0, 0}, {1, 0}}, "fewer than three"},
        {"a line", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, "fewer than three"},
        {"repeated point", {{0, 0}, {0, 0}, {0, 0}}, "fewer than three"},
        {"bow tie", {{0, 0}, {3, 3}, {3, 0}, {0, 1}}, "crosses itself"},
        {"sliver", {{0, 0}, {1, 0}, {0.5f, 0.000001f}}, "no area"},
        {"not a number", {{0, 0}, {1, 0}, {NAN, 1}}, "finite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<Vector2>> pieces;
        std::string why;
        EXPECT_FALSE(detail::SplitIntoConvexPieces(c.points, pieces, why));
        // Only a fragment is compared, so the full wording may change around it.
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_TRUE(pieces.empty());
    }
}

// Follows the U through the whole chain: splitting, fixtures, point queries and a falling crate.
// Filling in the notch would pass a bounding box test but fail here.
TEST_F(Colliders, ConcavePolygonCollidesWithItsRealOutline) {
    GameObject* cup = GameObject::Create("cup");
    auto* poly = cup->AddComponent<PolygonCollider2D>();
    poly->setPoints(kU);
    EXPECT_GE(poly->pieceCount(), 2);
    for (b2Fixture* f : poly->fixtures()) {
        ASSERT_EQ(f->GetType(), b2Shape::e_polygon);
        EXPECT_LE(static_cast<b2PolygonShape*>(f->GetShape())->m_count, 8);
    }
    EXPECT_EQ(Physics2D::OverlapPoint({0, 2}), nullptr) << "the notch is empty";
    EXPECT_EQ(Physics2D::OverlapPoint({2, 2}), poly);
    // Several fixtures may share this area, yet the result must list their collider once.
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0.5f}).size(), 1u) << "one collider however many pieces";

    GameObject* crate = Crate("crate", {0, 6}, {0.9f, 0.9f});
    h.StepSeconds(2);
    // The notch floor is at y = 1 and half the crate is 0.45, which gives 1.45; on the rim at y =
    // 3 it would rest at 3.45.
    EXPECT_NEAR(Rb(crate)->position().y, 1.45f, 0.03f) << "rests on the notch floor, not on the rim";
    EXPECT_NEAR(Rb(crate)->position().x, 0, 0.1f);
}

// The warning belongs to the problem and not to each rebuild, so changing the offset of a shape
// that is still flat must stay quiet. A valid outline later brings the shape back.
TEST_F(Colliders, DegeneratePolygonIsRefusedWithOneWarningAndNoShape) {
    GameObject* go = GameObject::Create("flat");
    auto* poly = go->AddComponent<PolygonCollider2D>();
    poly->setPoints({{0, 0}, {1, 0}, {2, 0}});
    poly->setOffset({1, 0});  // rebuilt, still flat: no second warning
    EXPECT_EQ(poly->pieceCount(), 0);
    EXPECT_EQ(h.CountLog("flat: PolygonCollider2D: the polygon can't be used"), 1);
    poly->setPoints({{0, 0}, {1, 0}, {1, 1}});
    EXPECT_EQ(poly->pieceCount(), 1);
    Steps(3);
}

// The leg has no Rigidbody of its own, so its box becomes part of the cart's body: it adds mass,
// carries the cart and reports contacts to both objects.
TEST_F(Colliders, ColliderOnAChildBelongsToTheParentsBody) {
    Floor(0);
    GameObject* cart = Crate("cart", {0, 4});
    GameObject* leg = GameObject::Create("leg");
    leg->transform()->SetParent(cart->transform(), false);
    leg->transform()->setLocalPosition(Vector3(0, -1, 0));
    auto* legBox = AddBox(leg, {1, 1});
    auto* cartLog = cart->AddComponent<ContactLog>();
    auto* legLog = leg->AddComponent<ContactLog>();
    EXPECT_EQ(legBox->attachedRigidbody(), Rb(cart));
    EXPECT_EQ(Rb(cart)->attachedColliders().size(), 2u);
    // Two equal boxes at y 0 and -1 balance at -0.5; with the cart's box alone it would be 0.
    EXPECT_NEAR(Rb(cart)->centerOfMass().y, -0.5f, 1e-4) << "both boxes weigh in";
    h.StepSeconds(2);
    // The leg's box is centred 0.5 above the floor and the cart sits 1 higher, at 1.5. Without the
    // child's shape the cart would come to rest at 0.5.
    EXPECT_NEAR(Rb(cart)->position().y, 1.5f, 0.03f) << "it stands on the child's box";
    EXPECT_NEAR(leg->transform()->position().y, 0.5f, 0.03f);
    EXPECT_EQ(legLog->Count("CollisionEnter:floor"), 1);
    EXPECT_EQ(cartLog->Count("CollisionEnter:floor"), 1) << "the body's object hears its child's contacts";
    ASSERT_FALSE(cartLog->collisions.empty());
    // In the cart's report otherCollider is the collider on its own side that was touched, which
    // is the leg's box.
    EXPECT_EQ(cartLog->collisions.front().otherCollider, legBox);

    // Moving the child from code moves the shape on the body.
    leg->transform()->setLocalPosition(Vector3(2, -1, 0));
    Steps(1);
    EXPECT_NEAR(legBox->bounds().center.x, Rb(cart)->position().x + 2, 0.05f);
    // The boxes now sit at x 0 and 2, so the centre of mass moves to 1.
    EXPECT_NEAR(Rb(cart)->centerOfMass().x, 1, 1e-3);
}

// Scale applies to size, offset and outline alike; a negative one mirrors and a zero one leaves no
// shape.
TEST_F(Colliders, TheTransformsScaleShapesTheCollider) {
    GameObject* wide = GameObject::Create("wide");
    wide->transform()->setLocalScale(Vector3(2, 0.5f, 1));
    auto* box = AddBox(wide, {1, 1}, {1, 0});
    EXPECT_NEAR(box->bounds().size.x, 2, 0.03f);
    EXPECT_NEAR(box->bounds().size.y, 0.5f, 0.03f);
    // The offset of 1 times the x scale of 2 puts the centre at 2.
    EXPECT_NEAR(box->bounds().center.x, 2, 1e-4) << "the offset scales too";

    GameObject* ball = GameObject::Create("ball");
    ball->transform()->setPosition(Vector3(10, 0, 0));
    ball->transform()->setLocalScale(Vector3(-3, 1.5f, 1));
    auto* circle = ball->AddComponent<CircleCollider2D>();
    circle->setRadius(0.5f);
    // A circle can't become an ellipse, so the larger factor wins: 0.5 × |-3| = 1.5, a diameter of
    // 3.
    EXPECT_NEAR(circle->bounds().size.x, 3, 1e-4) << "radius × the larger |scale|";

    GameObject* wedge = GameObject::Create("wedge");
    wedge->transform()->setPosition(Vector3(20, 0, 0));
    auto* tri = wedge->AddComponent<PolygonCollider2D>();
    tri->setPoints({{0, 0}, {2, 0}, {0, 1}});
    EXPECT_NE(Physics2D::OverlapPoint({20.2f, 0.2f}), nullptr);
    wedge->transform()->setLocalScale(Vector3(-1, 1, 1));  // mirrored
    // Brings the new scale into the physics world without a step, so that the queries below see
    // it.
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::OverlapPoint({20.2f, 0.2f}), nullptr);
    // Mirrored about x = 20, the point at 20.2 moves to 19.8.
    EXPECT_EQ(Physics2D::OverlapPoint({19.8f, 0.2f}), tri);

    // Scaled to nothing: no shape and one warning, then back.
    wide->transform()->setLocalScale(Vector3(0, 1, 1));
    Steps(2);
    EXPECT_TRUE(box->fixtures().empty());
    // Two steps have run with the box at zero width, yet it has warned only once.
    EXPECT_EQ(h.CountLog("wide: BoxCollider2D: the box is too small"), 1);
    wide->transform()->setLocalScale(Vector3(1, 1, 1));
    Steps(1);
    EXPECT_FALSE(box->fixtures().empty());
}

// No step or sync runs between the setters and the checks. The last point lies inside only if both
// changes took effect: the box then spans x 3 to 7, while at its old size it would end at 5.5.
TEST_F(Colliders, OffsetAndSizeChangesRebuildAtOnce) {
    GameObject* go = GameObject::Create("plate");
    auto* box = AddBox(go, {1, 1});
    box->setOffset({5, 0});
    EXPECT_NEAR(box->bounds().center.x, 5, 1e-4);
    box->setSize({4, 2});
    EXPECT_NEAR(box->bounds().size.x, 4, 0.03f);
    EXPECT_EQ(Physics2D::OverlapPoint({6.5f, 0.5f}), box);
}

// Gravity is off, so the two crates move only by the speed they are given, one from each side onto
// the flat parts. Each stops with its centre half a crate away from the line.
TEST_F(Colliders, EdgeGroundIsSolidFromAboveAndBelow) {
    GameObject* ground = GameObject::Create("ground");
    auto* edge = ground->AddComponent<EdgeCollider2D>();
    edge->setPoints({{-10, 0}, {-2, 0}, {0, 0.5f}, {2, 0}, {10, 0}});
    GameObject* faller = Crate("faller", {-5, 3});
    Physics2D::setGravity({0, 0});
    Rb(faller)->setVelocity({0, -6});
    GameObject* riser = Crate("riser", {5, -3});
    Rb(riser)->setVelocity({0, 6});
    Steps(60);
    EXPECT_NEAR(Rb(faller)->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(Rb(riser)->position().y, -0.5f, 0.05f);
    // The point is under the hump, whose top is at y = 0.5, but a line has no inside to hit.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.2f}), nullptr) << "an edge holds no area";
    const RaycastHit2D down = Physics2D::Raycast({0, 5}, {0, -1});
    EXPECT_EQ(down.collider, edge);
    EXPECT_NEAR(down.point.y, 0.5f, 1e-4);
    const RaycastHit2D up = Physics2D::Raycast({-1, -5}, {0, 1}, 20);
    EXPECT_EQ(up.collider, edge);
    // x = -1 is halfway up the slope from (-2, 0) to (0, 0.5), so the ray meets it at 0.25.
    EXPECT_NEAR(up.point.y, 0.25f, 1e-4);
    EXPECT_LT(up.normal.y, -0.9f) << "seen from below the normal points down";
}

// Along the ray stand the trigger mist from x 0.75, near from 2.5 on layer 8, and far from 5.5.
// Changing the trigger setting and the mask moves the first hit from one to the next.
TEST_F(Colliders, RaycastFindsTheFirstColliderItsMaskAllows) {
    GameObject* near = GameObject::Create("near");
    near->transform()->setPosition(Vector3(3, 0, 0));
    AddBox(near, {1, 1});
    near->layer = 8;
    GameObject* far = GameObject::Create("far");
    far->transform()->setPosition(Vector3(6, 0, 0));
    auto* farBox = AddBox(far, {1, 1});
    GameObject* mist = GameObject::Create("mist");
    mist->transform()->setPosition(Vector3(1, 0, 0));
    auto* mistBox = AddBox(mist, {0.5f, 4});
    mistBox->setIsTrigger(true);

    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 10);
    EXPECT_EQ(hit.collider, mistBox) << "triggers count unless told otherwise";
    // The direction is given with length 2, yet the distance is in world units, so only its
    // heading counts.
    EXPECT_NEAR(hit.distance, 0.75f, 1e-4);
    Physics2D::setQueriesHitTriggers(false);
    hit = Physics2D::Raycast({0, 0}, {2, 0}, 10);
    EXPECT_EQ(hit.collider->gameObject(), near);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-4);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4);
    // Fraction is distance over ray length: 2.5 / 10 = 0.25.
    EXPECT_NEAR(hit.fraction, 0.25f, 1e-4);
    hit = Physics2D::Raycast({0, 0}, {1, 0}, 10, ~(1 << 8));
    EXPECT_EQ(hit.collider, farBox) << "layer 8 masked out";
    // With triggers off, the nearest face is at 2.5, beyond a ray of length 2; a hit without a
    // collider converts to false.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 10)) << "no direction, no ray";
    hit = Physics2D::Raycast({6, 0}, {1, 0}, 10);
    EXPECT_EQ(hit.collider, farBox) << "a ray starting inside hits at once";
    EXPECT_EQ(hit.distance, 0);
    // Inside a shape no surface is crossed, so the normal simply points back against the ray.
    EXPECT_NEAR(hit.normal.x, -1, 1e-6);
}

// The order follows z (-1, 0, 5), not creation, and the single query returns the first of that
// list. A trigger takes its place like any other collider until the setting excludes it.
TEST_F(Colliders, OverlapPointAllListsEveryColliderLowestZFirst) {
    GameObject* back = GameObject::Create("back");
    back->transform()->setPosition(Vector3(0, 0, 5));
    auto* backBox = AddBox(back, {2, 2});
    GameObject* front = GameObject::Create("front");
    front->transform()->setPosition(Vector3(0.5f, 0, -1));
    auto* frontBox = AddBox(front, {2, 2});
    frontBox->setIsTrigger(true);
    GameObject* ball = Body("ball", {0, 0}, RigidbodyType2D::Kinematic);
    auto* ballCircle = ball->AddComponent<CircleCollider2D>();
    const auto all = Physics2D::OverlapPointAll({0.2f, 0.1f});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], frontBox);
    EXPECT_EQ(all[1], ballCircle);
    EXPECT_EQ(all[2], backBox);
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.1f}), frontBox);
    Physics2D::setQueriesHitTriggers(false);
    // Only the trigger in front drops out; the ball and the back box remain.
    EXPECT_EQ(Physics2D::OverlapPointAll({0.2f, 0.1f}).size(), 2u);
    EXPECT_TRUE(Physics2D::OverlapPointAll({50, 50}).empty());
}

}  // namespace

namespace {

// These inputs are finite numbers, so a check for NaN and infinity wouldn't stop them. Each must
// end in a logged warning and a collider without fixtures, also after the world has stepped.
TEST_F(Colliders, AbsurdOffsetsScalesAndOutlinesAreRefusedWithAWarning) {
    struct Case {
        const char* name;
        // A std::function rather than a plain function pointer, because the last maker captures
        // manyPoints.
        std::function<Collider2D*(GameObject*)> make;
        Vector3 scale;
        const char* warning;
    };
    std::vector<Vector2> manyPoints;
    for (int i = 0; i < 3000; ++i) {
        const float a = float(i) * 2 * kPi / 3000;
        // Alternating the radius gives every point a real bend, so none can be dropped as lying on
        // a straight line and the outline stays far above the limit of 256.
        manyPoints.push_back({std::cos(a) * (i % 2 ? 1.0f : 0.8f), std::sin(a) * (i % 2 ? 1.0f : 0.8f)});
    }
    const Case cases[] = {
        {"box offset 1e20", [](GameObject* go) { return AddBox(go, {1, 1}, {1e20f, 0}); }, {1, 1, 1}, "too far out"},
        {"circle offset 1e20",
         [](GameObject* go) {
             auto* c = go->AddComponent<CircleCollider2D>();
             c->setOffset({0, 1e20f});
             return c;
         },
         {1, 1, 1}, "beyond"},
        {"polygon scaled by -1e38",
         [](GameObject* go) {
             auto* p = go->AddComponent<PolygonCollider2D>();
             // Times the scale, the corner at x = 2 lands at -2e38, which a float can still hold.
             p->setPoints({{0, 0}, {2, 0}, {0, 1}});
             return p;
         },
         {-1e38f, 1, 1}, "beyond"},
        {"edge offset 1e20",
         [](GameObject* go) {
             auto* e = go->AddComponent<EdgeCollider2D>();
             e->setPoints({{0, 0}, {1, 0}});
             e->setOffset({1e20f, 1e20f});
             return e;
         },
         {1, 1, 1}, "beyond"},
        {"polygon of 3000 points",
         [&](GameObject* go) {
             auto* p = go->AddComponent<PolygonCollider2D>();
             p->setPoints(manyPoints);
             return p;
         },
         {1, 1, 1}, "more than 256"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise a warning from an earlier case with the same text could satisfy the check.
        h.ClearLog();
        GameObject* go = Body(c.name, {0, 0});
        // Scaled before the collider is made, so its very first build already sees the extreme
        // value.
        go->transform()->setLocalScale(c.scale);
        Collider2D* collider = c.make(go);
        Steps(2);
        EXPECT_TRUE(collider->fixtures().empty());
        EXPECT_TRUE(h.LogContains(c.warning));
        // Each case puts its body at the origin, so the old one has to go before the next is made.
        DestroyImmediate(go);
    }
}

}  // namespace
