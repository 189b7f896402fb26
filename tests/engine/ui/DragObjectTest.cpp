/*
 * Drags objects with an injected finger and checks where they land, in the UI and in the world.
 * The fixture's Drag() turns two screen points into a press, a run of moves and, if wanted, a
 * release; the tests then compare positions in local or world units. Its Harness has the default
 * 1280 x 720 screen, so the test for a larger screen stands outside the fixture and builds its
 * own.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIDragObject.h"
#include "engine/ui/UIPanel.h"

using namespace dw;
using uitest::ScreenOfUI;

namespace {

class Dragging : public ::testing::Test {
protected:
    // The event list is shared between tests, so each one starts by emptying it.
    void SetUp() override { uitest::Events().clear(); }
    // Finger 0 goes down at `from` and moves to `to` in `steps` even moves, one per frame.
    void Drag(Vector2 from, Vector2 to, int steps, bool release = true) {
        uitest::Down(h, 0, from);
        // The float cast matters: with whole numbers i / steps is 0 until the last move, and the
        // finger would jump there in one go.
        for (int i = 1; i <= steps; ++i) uitest::Move(h, 0, from + (to - from) * (float(i) / steps));
        if (release) uitest::Up(h, 0);
    }
    Harness h;
};

TEST_F(Dragging, AUIObjectFollowsTheFingerExactly) {
    UIRoot* root = uitest::MakeRoot();
    GameObject* part = uitest::MakeButton("part", root->gameObject(), {-100, 0, 0});
    part->AddComponent<UIDragObject>();
    // The finger stays down so that the position is checked under it first; release and the half
    // second after it must then change nothing.
    Drag(ScreenOfUI({-100, 0}), ScreenOfUI({50, 80}), 6, false);
    EXPECT_NEAR(part->transform()->localPosition().x, 50, 1e-3);
    EXPECT_NEAR(part->transform()->localPosition().y, 80, 1e-3);
    uitest::Up(h, 0);
    h.StepSeconds(0.5f);
    EXPECT_NEAR(part->transform()->localPosition().x, 50, 1e-3) << "no coasting without momentum";
}

TEST_F(Dragging, AWorldObjectFollowsTheFingerAsItsCameraSeesIt) {
    GameObject* camObject = GameObject::Create("cam");
    camObject->tag = "MainCamera";
    camObject->transform()->setPosition({10, 0, -10});
    camObject->AddComponent<Camera>();  // orthographic size 5: 72 px per unit at 720 px
    GameObject* wheel = GameObject::Create("wheel");
    wheel->transform()->setPosition({10, 0, 0});
    wheel->AddComponent<BoxCollider2D>()->setSize({1, 1});
    auto* drag = wheel->AddComponent<UIDragObject>();
    drag->dragMovement = {1, 1, 0};
    // The finger goes 144 px right and 72 px down, which is 2 units and -1 unit at 72 px per unit:
    // from {10, 0} to {12, -1}.
    Drag({640, 360}, {640 + 144, 360 - 72}, 4);
    EXPECT_NEAR(wheel->transform()->position().x, 12, 1e-3);
    EXPECT_NEAR(wheel->transform()->position().y, -1, 1e-3);
    EXPECT_FLOAT_EQ(wheel->transform()->position().z, 0);
}

TEST_F(Dragging, DragMovementLocksAxesAndTheTargetCanBeAnotherObject) {
    UIRoot* root = uitest::MakeRoot();
    GameObject* holder = uitest::MakeChild("holder", root->gameObject());
    GameObject* handle = uitest::MakeButton("handle", holder, {0, 0, 0});
    auto* drag = handle->AddComponent<UIDragObject>();
    drag->target.reset(holder->transform());
    // A 0 locks that axis, so of the 120 by 90 drag only the 120 arrives. The target is the
    // handle's parent, which is why the handle's local position stays 0.
    drag->dragMovement = {1, 0, 0};
    Drag(ScreenOfUI({0, 0}), ScreenOfUI({120, 90}), 3);
    EXPECT_NEAR(holder->transform()->localPosition().x, 120, 1e-3);
    EXPECT_FLOAT_EQ(holder->transform()->localPosition().y, 0);
    EXPECT_FLOAT_EQ(handle->transform()->localPosition().x, 0) << "the handle rode along";
}

TEST_F(Dragging, MomentumCarriesOnAfterReleaseAndDiesAway) {
    UIRoot* root = uitest::MakeRoot();
    GameObject* card = uitest::MakeButton("card", root->gameObject(), {0, 0, 0});
    card->AddComponent<UIDragObject>()->dragEffect = UIDragObject::DragEffect::Momentum;
    Drag(ScreenOfUI({0, 0}), ScreenOfUI({100, 0}), 5);
    const float released = card->transform()->localPosition().x;
    h.StepSeconds(0.1f);
    const float after = card->transform()->localPosition().x;
    EXPECT_GT(after, released + 5);
    h.StepSeconds(2);
    const float rest = card->transform()->localPosition().x;
    // Momentum has to reach exactly zero, not just a small value, or the card would keep creeping
    // and the last check would fail.
    EXPECT_FALSE(card->GetComponent<UIDragObject>()->currentMomentum() != Vector3{});
    h.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(card->transform()->localPosition().x, rest);
}

TEST_F(Dragging, RestrictWithinPanelKeepsItInsideTheWindow) {
    UIRoot* root = uitest::MakeRoot();
    GameObject* window = uitest::MakeChild("window", root->gameObject());
    auto* panel = window->AddComponent<UIPanel>();
    panel->clipping = UIClipping::SoftClip;
    // The region is a centre and a size, so the window spans x -200 to 200 and y -100 to 100. The
    // piece reaches 50 px from its own centre and stops at 200 - 50 = 150 and -100 + 50 = -50,
    // though the finger goes on to {500, -300}.
    panel->baseClipRegion = {0, 0, 400, 200};
    GameObject* piece = uitest::MakeButton("piece", window, {0, 0, 0});
    piece->AddComponent<UIDragObject>()->restrictWithinPanel = true;
    Drag(ScreenOfUI({0, 0}), ScreenOfUI({500, -300}), 5);
    EXPECT_FLOAT_EQ(piece->transform()->localPosition().x, 150) << "its right edge on the window's";
    EXPECT_FLOAT_EQ(piece->transform()->localPosition().y, -50) << "its bottom edge on the window's";
}

TEST(DraggingWide, ScreenPixelsBecomeVirtualPixelsOnABiggerScreen) {
    EngineOptions o;
    o.width = 2560;
    o.height = 1080;
    Harness h(o);
    UIRoot* root = uitest::MakeRoot();
    GameObject* part = uitest::MakeButton("part", root->gameObject(), {0, 0, 0});
    part->AddComponent<UIDragObject>();
    const Vector2 start = root->LocalToScreen({0, 0});
    uitest::Down(h, 0, start);
    // At 1080 / 720 = 1.5 screen pixels per virtual pixel, 150 px of finger travel move the part
    // by 100.
    uitest::Move(h, 0, start + Vector2{150, 0});
    uitest::Up(h, 0);
    EXPECT_NEAR(part->transform()->localPosition().x, 100, 1e-3);
}

}  // namespace
