// The level's ground, parallax backdrops and the safety net below the track.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/core/GameSettings.h"
#include "engine/app/Harness.h"
#include "game/GameWiring.h"
#include "engine/core/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/driving/DiggerMove.h"
#include "game/level/LevelGround.h"
#include "game/level/ParallaxLayer.h"
#include "game/level/SafetyNet.h"

using namespace dw;

namespace {

// Each test gets its own engine. Settings, content path and search roots are process-wide, so they
// are set before the harness starts and put back when the test ends.
class Level : public ::testing::Test {
protected:
    Level() {
        GameSettings::SetOverrides({{"export-model", "Debug"}});
        Paths::SetContentPath(DIGWORKS_CONTENT_DIR);
        Resources::SetSearchRoots({std::string(DIGWORKS_CONTENT_DIR) + "/Resources", Paths::GeneratedPath() + "/Resources"});
        {
            dw::EngineOptions options;
            options.modules = {&dw::GameWiring()};
            h = std::make_unique<Harness>(options);
        }
    }
    ~Level() override {
        // The engine goes first, while its paths still hold. Left to the member's own destruction
        // it would outlive this body and shut down with the search roots already emptied.
        h.reset();
        Paths::SetContentPath("");
        Resources::SetSearchRoots({});
        GameSettings::SetOverrides({});
    }
    // A ground object whose fields are set before it wakes, as a scene file sets them.
    LevelGround* MakeGround(std::vector<Vector2> points, Vector3 at = {0, 0, 0}) {
        auto* go = GameObject::Create("Ground");
        go->SetActive(false);
        go->transform()->setPosition(at);
        auto* g = go->AddComponent<LevelGround>();
        g->points = std::move(points);
        g->surfaceTexture = Resources::Load<Texture>("Textures/levels/terrain/green_surface");
        go->SetActive(true);
        return g;
    }
    std::unique_ptr<Harness> h;
};

TEST_F(Level, TheGroundIsASmoothCurveThatNeverOvershootsItsPoints) {
    // The points mix flats, climbs and a dip at uneven spacing, so both overshoot at the ends of a
    // flat and corners between slopes would show.
    const std::vector<Vector2> controls = {{-10, 0}, {5, 0}, {10, 3}, {14, 3}, {20, -1}, {30, -1}, {36, 2}};
    const auto c = LevelGround::Smooth(controls, 0.5f);
    // The points span 46 units, which at a step of 0.5 makes about 92 intervals.
    ASSERT_GT(c.size(), 80u);
    EXPECT_EQ(c.front().x, -10);
    EXPECT_FLOAT_EQ(c.back().x, 36);
    for (size_t i = 1; i < c.size(); ++i) {
        // Strictly rising x also keeps the slope divisions further down away from zero.
        ASSERT_GT(c[i].x, c[i - 1].x);
        EXPECT_LE(c[i].x - c[i - 1].x, 0.5f + 1e-4f);
    }
    for (const Vector2 p : c) {
        // Between each pair of points the curve stays within their heights: flats stay flat, no bumps at their ends.
        size_t k = 0;
        while (k + 1 < controls.size() && controls[k + 1].x < p.x) ++k;
        const float lo = std::min(controls[k].y, controls[k + 1].y), hi = std::max(controls[k].y, controls[k + 1].y);
        EXPECT_GE(p.y, lo - 1e-4f) << p.x;
        EXPECT_LE(p.y, hi + 1e-4f) << p.x;
    }
    // And it is smooth: the slope changes less between finer samples. At a corner it would jump by the same amount however fine.
    auto sharpest = [&](float step) {
        const auto s = LevelGround::Smooth(controls, step);
        float worst = 0;
        for (size_t i = 2; i < s.size(); ++i) {
            const float s1 = (s[i - 1].y - s[i - 2].y) / (s[i - 1].x - s[i - 2].x);
            const float s2 = (s[i].y - s[i - 1].y) / (s[i].x - s[i - 1].x);
            worst = std::max(worst, std::fabs(s2 - s1));
        }
        return worst;
    };
    // On a smooth curve, halving the step roughly halves the largest slope change, a ratio near
    // 0.5, while a corner would keep it near 1. The limit of 0.6 leaves some room above the ideal.
    EXPECT_LT(sharpest(0.25f), sharpest(0.5f) * 0.6f);
    EXPECT_LT(sharpest(0.125f), sharpest(0.25f) * 0.6f);
}

TEST_F(Level, TheGroundIsWhatTheWheelsRollOnAndWhatTheCamerasDraw) {
    // The points are local to the object, so with it at (100, -2) the ground runs from x 80 to 140
    // in the world.
    LevelGround* g = MakeGround({{-20, 0}, {10, 0}, {20, 4}, {40, 4}}, {100, -2, 0});
    auto* edge = g->GetComponent<EdgeCollider2D>();
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->points().size(), g->curve().size());
    EXPECT_EQ(edge->friction(), 1);
    float y = 0;
    // HeightAt takes and gives world values: x 130 is local 30, on the flat at 4, and the object's
    // -2 brings that to 2.
    ASSERT_TRUE(g->HeightAt(100 + 30, &y));
    EXPECT_NEAR(y, 2, 1e-4);
    // World x 50 lies left of the first point at 80, so the first point's height carries on: 0 - 2
    // = -2.
    ASSERT_TRUE(g->HeightAt(100 - 50, &y));
    EXPECT_NEAR(y, -2, 1e-4) << "flat beyond the ends";
    // A ball dropped on it comes to rest on the surface.
    auto* ball = GameObject::Create("ball");
    ball->transform()->setPosition({130, 6, 0});
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>()->setRadius(0.5f);
    h->StepSeconds(2);
    // The surface is at 2 and the ball's radius is 0.5, so its centre rests at 2.5.
    EXPECT_NEAR(ball->transform()->position().y, 2.5f, 0.05f);
    // Drawn in pieces of about 12 units: the band with its picture, the fill below it.
    int bands = 0, fills = 0;
    for (Transform* child : g->transform()->children()) {
        auto* r = child->gameObject()->GetComponent<MeshRenderer>();
        auto* f = child->gameObject()->GetComponent<MeshFilter>();
        ASSERT_TRUE(r && f);
        EXPECT_EQ(child->gameObject()->layer, g->gameObject()->layer);
        // rfind with position 0 matches at the start of the name alone, so this is a prefix test.
        // Children without the prefix count as fills and must have no texture.
        const bool band = child->gameObject()->name.rfind("Surface_", 0) == 0;
        (band ? bands : fills)++;
        EXPECT_EQ(r->texture != nullptr, band);
        for (const Vector2 uv : f->mesh().uv) {
            EXPECT_GE(uv.x, -1e-4f);
            EXPECT_LE(uv.x, 1 + 1e-4f) << "the band is cut where its picture repeats";
        }
        EXPECT_LE(f->mesh().localBounds().max.x - f->mesh().localBounds().min.x, 12 + 1);
    }
    // The ground is 60 units long, from -20 to 40, which makes five pieces of 12, each with one
    // band and one fill.
    EXPECT_EQ(bands, 5);
    EXPECT_EQ(fills, 5);
}

TEST_F(Level, GroundWithoutTwoPointsLeftToRightSaysSoAndBuildsNothing) {
    // The first list has too few points; the second turns back from x 5 to x 3.
    for (const std::vector<Vector2>& bad : {std::vector<Vector2>{{0, 0}}, std::vector<Vector2>{{0, 0}, {5, 1}, {3, 2}}}) {
        // Without clearing, the message from the first list would satisfy the check for the
        // second.
        h->ClearLog();
        LevelGround* g = MakeGround(bad);
        EXPECT_TRUE(h->LogContains("LevelGround on \"Ground\"")) << bad.size();
        EXPECT_EQ(g->GetComponent<EdgeCollider2D>(), nullptr);
        EXPECT_EQ(g->transform()->childCount(), 0);
        float y;
        EXPECT_FALSE(g->HeightAt(0, &y));
    }
}

TEST_F(Level, BackdropPiecesAlwaysCoverTheViewAndMoveSlowerThanTheCamera) {
    auto* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->setPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    auto* layerObject = GameObject::Create("Hills");
    // Inactive until its fields are set and its three pieces hang side by side at -24, 0 and 24,
    // so the layer wakes with everything in place.
    layerObject->SetActive(false);
    auto* layer = layerObject->AddComponent<ParallaxLayer>();
    layer->followX = 0.6f;
    layer->followY = 1;
    layer->tileWidth = 24;
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 3; ++i) {
        auto* p = GameObject::Create("Piece" + std::to_string(i));
        p->transform()->SetParent(layerObject->transform(), false);
        p->transform()->setLocalPosition({24.0f * float(i - 1), 0, 0});
        pieces.push_back(p);
    }
    layerObject->SetActive(true);
    h->Step();
    // Also just either side of where the layer's centre piece is centred on the view.
    for (const float x : {0.0f, 30.0f, 95.0f, 400.0f, -250.0f, -0.06f, 0.06f, 59.9f, 60.1f, 29.9f}) {
        cam->transform()->setPosition({x, 3, -10});
        h->Step();
        // With followX 0.6 the layer falls behind the camera by 0.4 of its x. At 400 it stands at
        // 240, which is 160 short and more than six pieces, so the pieces must be moved along to
        // keep covering the view.
        EXPECT_NEAR(layerObject->transform()->position().x, x * 0.6f, 1e-3) << x;
        EXPECT_NEAR(layerObject->transform()->position().y, 3, 1e-3);
        // The three pieces, each 24 wide and centred on its position, cover a wide, short window's view
        // (1280x500: 25.6 units) around the camera, with most of a piece to spare on each side.
        float lo = 1e9f, hi = -1e9f;
        for (GameObject* p : pieces) {
            lo = std::min(lo, p->transform()->position().x - 12);
            hi = std::max(hi, p->transform()->position().x + 12);
        }
        // At x 30 the lag is 12, half a piece, which is the worst case. The three pieces reach 36
        // from their middle, leaving 24 on the short side, just above the 22.8 asked for here.
        EXPECT_LE(lo, x - 12.8f - 10) << x;
        EXPECT_GE(hi, x + 12.8f + 10) << x;
        EXPECT_NEAR(hi - lo, 72, 1e-2) << "side by side, no gaps";
    }
}

class Net : public Level {};

TEST_F(Net, ADiggerThatFallsBelowTheTrackIsPutBackOnIt) {
    auto* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    LevelGround* ground = MakeGround({{-30, 0}, {10, 0}, {20, 3}, {60, 3}});
    auto* netObject = GameObject::Create("SafetyNet");
    // Centred at y -25 and 6 high, the net spans y -28 to -22, well under the lowest ground at 0.
    netObject->transform()->setPosition({0, -25, 0});
    auto* box = netObject->AddComponent<BoxCollider2D>();
    box->setIsTrigger(true);
    box->setSize({400, 6});
    auto* net = netObject->AddComponent<SafetyNet>();
    net->ground = ground;
    auto tmpl = Resources::Load<Template>("Prefabs/车1");
    ASSERT_NE(tmpl, nullptr);
    GameObject* made = Instantiate(tmpl->root(), Vector3{0, 0, 0}, Quaternion::Identity());
    auto* digger = made->transform()->Find("Car")->gameObject()->GetComponent<DiggerMove>();
    h->StepSeconds(0.5f);
    // Off the track at x 30: dropped through the world far below it.
    digger->G_CarBody->transform()->setPosition({30, -18, 0});
    digger->G_CarBody->transform()->setLocalEulerAngles({0, 0, 70});
    // Starting from another state makes the hand-back to InertiaController below visible.
    digger->_ControllerState = ControllerType::AnimatorController;
    h->StepUntil([&] { return net->putBacks() > 0; }, 240);
    ASSERT_EQ(net->putBacks(), 1);
    const Vector3 back = digger->G_CarBody->transform()->position();
    // The digger returns 4 behind its fall, 30 - 4 = 26, and 1 above the ground, which is 3 high
    // there.
    EXPECT_NEAR(back.x, 26, 0.2f) << "a little behind where it fell";
    EXPECT_NEAR(back.y, 4, 0.2f) << "just above the ground there";
    EXPECT_EQ(digger->_ControllerState, ControllerType::InertiaController) << "handed back to the child";
    h->StepSeconds(2);
    // Two more seconds would let a late entry by another part of the digger raise the count.
    EXPECT_EQ(net->putBacks(), 1) << "both wheels and the body fell in: one put-back";
    EXPECT_NEAR(digger->G_CarBody->transform()->position().y, 3, 0.3f) << "standing on the ground";
    EXPECT_TRUE(h->LogContains("SafetyNet: the digger fell below the track"));

    // With respawn points it goes to the last one before the fall.
    auto* spot = GameObject::Create("Respawn");
    spot->transform()->setPosition({12, 4, 0});
    auto* later = GameObject::Create("Later");
    later->transform()->setPosition({45, 4, 0});
    // The spot at 45 is listed first but lies ahead of the fall at 40, so the one at 12 has to be
    // chosen by position.
    net->T_RespawnPoints = {Ref<Transform>(later->transform()), Ref<Transform>(spot->transform())};
    h->StepSeconds(1.2f);
    digger->G_CarBody->transform()->setPosition({40, -20, 0});
    h->StepUntil([&] { return net->putBacks() > 1; }, 240);
    // Landing at 12 also shows that the respawn point takes the place of the step back, which
    // would have given 36.
    EXPECT_NEAR(digger->G_CarBody->transform()->position().x, 12, 0.2f);
}

TEST_F(Net, AnythingElseFallsThrough) {
    // This net stays at the origin, so its trigger spans y -3 to 3, and the crate starting at 5
    // must pass right through it.
    auto* netObject = GameObject::Create("SafetyNet");
    auto* box = netObject->AddComponent<BoxCollider2D>();
    box->setIsTrigger(true);
    box->setSize({100, 6});
    auto* net = netObject->AddComponent<SafetyNet>();
    auto* crate = GameObject::Create("crate");
    crate->transform()->setPosition({0, 5, 0});
    crate->AddComponent<Rigidbody2D>();
    crate->AddComponent<BoxCollider2D>()->setSize({1, 1});
    h->StepSeconds(2);
    EXPECT_EQ(net->putBacks(), 0);
    // Below -5 the 1-unit crate has left the net's lower edge behind, so it was neither put back
    // nor held up.
    EXPECT_LT(crate->transform()->position().y, -5);
}

}  // namespace
