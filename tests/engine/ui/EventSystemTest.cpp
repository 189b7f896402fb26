/*
 * Checks which object lies under a pointer and which events it hears. Injected fingers drive the
 * event system frame by frame, and uitest::EventLog components write what they hear into one
 * shared list that the tests compare in order; the tests on hits alone ask Raycast, RaycastAll or
 * NameAt directly. The fixture supplies a 1280 x 720 harness and a UI root. World objects are hit
 * through a camera, so tests that need them make one first, and at 720 px high one world unit is
 * 72 px.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIPanel.h"

using namespace dw;
using uitest::Count;
using uitest::Events;
using uitest::ScreenOfUI;

namespace {

class Pointer : public ::testing::Test {
protected:
    void SetUp() override {
        Events().clear();
        root = uitest::MakeRoot();
    }
    // A mask of -1 has every bit set, so the camera sees all layers unless a test narrows it. It
    // stands at z -10, in front of the things placed at z 0.
    Camera* MakeCamera(const std::string& name, float depth = 0, int mask = -1) {
        GameObject* go = GameObject::Create(name);
        go->tag = "MainCamera";
        go->transform()->setPosition({0, 0, -10});
        auto* cam = go->AddComponent<Camera>();
        cam->depth = depth;
        cam->cullingMask = mask;
        return cam;
    }
    // A world object with a 2 x 2 box at `pos` and a sprite renderer for its sorting.
    GameObject* MakeWorldThing(const std::string& name, Vector3 pos, const std::string& layer = "Default", int order = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform()->setPosition(pos);
        go->AddComponent<BoxCollider2D>()->setSize({2, 2});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sortingLayerName = layer;
        sr->sortingOrder = order;
        go->AddComponent<uitest::EventLog>();
        return go;
    }
    Harness h;
    UIRoot* root = nullptr;
};

TEST_F(Pointer, APressAndReleaseInPlaceIsAClick) {
    uitest::MakeButton("ok", root->gameObject(), {0, 0, 0});
    uitest::Down(h, 0, ScreenOfUI({10, -10}));
    EXPECT_EQ(Events(), (std::vector<std::string>{"ok:press"}));
    // The finger travels 6 px from the press. The click comes last, after the release.
    uitest::Move(h, 0, ScreenOfUI({16, -10}));  // within the 10 px threshold
    uitest::Up(h, 0);
    EXPECT_EQ(Events(), (std::vector<std::string>{"ok:press", "ok:release", "ok:click"}));
}

TEST_F(Pointer, ADragBeyondTheThresholdStartsADragWithDeltasAndGivesNoClick) {
    GameObject* b = uitest::MakeButton("part", root->gameObject(), {0, 0, 0});
    uitest::Down(h, 0, {640, 360});
    uitest::Move(h, 0, {645, 362});
    EXPECT_EQ(Count("part:dragstart"), 0) << "5 px is still a tap";
    // Now 20 px from the press, so dragstart and the first drag arrive in the same frame. That
    // drag has to carry {20, 0} from the press, not only {15, -2} from the last move; with {30,
    // -10} from the next move the total is {50, -10}.
    uitest::Move(h, 0, {660, 360});
    uitest::Move(h, 0, {690, 350});
    uitest::Up(h, 0);
    EXPECT_EQ(Events(), (std::vector<std::string>{"part:press", "part:dragstart", "part:drag", "part:drag", "part:dragend",
                                                  "part:release"}));
    const Vector2 total = b->GetComponent<uitest::EventLog>()->dragged;
    EXPECT_FLOAT_EQ(total.x, 50) << "the drags add up to the whole way from the press";
    EXPECT_FLOAT_EQ(total.y, -10);
}

TEST_F(Pointer, ReleaseGoesToThePressedObjectEvenAwayFromIt) {
    uitest::MakeButton("a", root->gameObject(), {0, 0, 0});
    uitest::MakeButton("b", root->gameObject(), {300, 0, 0});
    uitest::Down(h, 0, ScreenOfUI({0, 0}));
    uitest::Move(h, 0, ScreenOfUI({300, 0}));
    ASSERT_NE(UIEventSystem::hoveredObject(), nullptr);
    ASSERT_NE(UIEventSystem::currentTouchObject(), nullptr);
    // While a finger is down the two answers differ: hoveredObject is what lies under it now,
    // currentTouchObject is what it pressed.
    EXPECT_EQ(UIEventSystem::hoveredObject()->name, "b");
    EXPECT_EQ(UIEventSystem::currentTouchObject()->name, "a");
    uitest::Up(h, 0);
    EXPECT_EQ(Count("a:release"), 1);
    EXPECT_EQ(Count("b:press") + Count("b:release") + Count("b:click"), 0);
}

TEST_F(Pointer, UIComesBeforeTheWorldAndDepthsDecideAmongUI) {
    MakeCamera("cam");
    MakeWorldThing("rock", {0, 0, 0});
    GameObject* low = uitest::MakeButton("low", root->gameObject(), {0, 0, 0}, {100, 100}, 1);
    GameObject* high = uitest::MakeButton("high", root->gameObject(), {20, 0, 0}, {100, 100}, 5);
    // A panel's depth outranks any widget depth below a lower panel.
    GameObject* front = uitest::MakeChild("front", root->gameObject());
    front->AddComponent<UIPanel>()->depth = 2;
    GameObject* inFront = uitest::MakeButton("inFront", front, {-20, 0, 0}, {100, 100}, 0);
    GameObject* back = uitest::MakeChild("back", root->gameObject());
    back->AddComponent<UIPanel>()->depth = 1;
    // Widget depth 50 still loses to inFront with depth 0, because panel depths 2 and 1 are
    // compared first. Both also come before high and low, which have no such panel above them.
    uitest::MakeButton("behind", back, {0, 0, 0}, {100, 100}, 50);

    std::vector<std::string> names;
    for (GameObject* go : UIEventSystem::RaycastAll({640, 360})) names.push_back(go->name);
    EXPECT_EQ(names, (std::vector<std::string>{"inFront", "behind", "high", "low", "rock"}));

    // Destroyed at once, with no step in between, so the next raycasts already see only the root's
    // own buttons and the world.
    DestroyImmediate(front);
    DestroyImmediate(back);
    EXPECT_EQ(UIEventSystem::Raycast({640, 360}), high);
    // "high" is centred at 20 and 100 wide, so it starts at -30, while "low" reaches to -50. At
    // -60 both are missed, but the rock's box of 2 units reaches 72 px from the centre.
    EXPECT_EQ(UIEventSystem::Raycast(ScreenOfUI({-40, 0})), low) << "outside the higher button";
    EXPECT_EQ(uitest::NameAt(ScreenOfUI({-60, 0})), "rock") << "no UI there: the world";
    EXPECT_EQ(UIEventSystem::Raycast(ScreenOfUI({-500, 0})), nullptr);
    (void)inFront;
}

TEST_F(Pointer, WorldHitsGoByCameraDepthThenSortingLayerThenOrder) {
    const int kFrontLayer = 8;
    // The masks split the layers so that only the front camera sees layer 8. Its depth of 1 puts
    // the sign first, whatever the sorting layers say.
    MakeCamera("back camera", 0, ~(1 << kFrontLayer));
    MakeCamera("front camera", 1, 1 << kFrontLayer);
    MakeWorldThing("ground", {0, 0, 0}, "Ground", 50);
    MakeWorldThing("car", {0.5f, 0, 0}, "Car", 0);
    MakeWorldThing("car2", {-0.5f, 0, 0}, "Car", 3);
    GameObject* sign = MakeWorldThing("sign", {0, 0.5f, 0}, "Background", 0);
    sign->layer = kFrontLayer;
    GameObject* noRenderer = GameObject::Create("trigger zone");
    // The zone covers the point but has no renderer to sort by, so it comes after everything that
    // has one.
    auto* zone = noRenderer->AddComponent<BoxCollider2D>();
    zone->setSize({10, 10});
    zone->setIsTrigger(true);

    std::vector<std::string> names;
    for (GameObject* go : UIEventSystem::RaycastAll({640, 360})) names.push_back(go->name);
    // "ground" has order 50 and still comes after both cars: the sorting layer is compared before
    // the order, and the order only decides between car2 with 3 and car with 0.
    EXPECT_EQ(names, (std::vector<std::string>{"sign", "car2", "car", "ground", "trigger zone"}));
}

TEST_F(Pointer, TiesGoToWhatIsDrawnLast) {
    MakeCamera("cam");
    GameObject* first = uitest::MakeButton("first", root->gameObject(), {0, 0, 0});
    GameObject* second = uitest::MakeButton("second", root->gameObject(), {10, 0, 0});
    EXPECT_EQ(UIEventSystem::Raycast({640, 360}), second);
    // Both buttons have the same depth, so sibling order decides; moving one to the front of the
    // list means it is drawn first and loses.
    second->transform()->SetAsFirstSibling();
    EXPECT_EQ(UIEventSystem::Raycast({640, 360}), first);
    MakeWorldThing("under", {0, 3, 0});
    GameObject* over = MakeWorldThing("over", {0.5f, 3, 0});
    // 216 px above the centre is y = 3 units. Both boxes contain that point with equal layer and
    // order, and the one made later wins.
    EXPECT_EQ(UIEventSystem::Raycast({640, 360 + 3 * 72}), over);
}

TEST_F(Pointer, ShapesAreHitWhereTheyAreNowAndOnlyWhenEnabled) {
    MakeCamera("cam");
    GameObject* wheel = GameObject::Create("wheel");
    wheel->AddComponent<CircleCollider2D>()->setRadius(0.5f);
    wheel->transform()->setLocalScale({2, 1, 1});  // radius grows with the larger axis: 1 unit
    GameObject* roof = GameObject::Create("roof");
    roof->transform()->setPosition({3, 0, 0});
    // A triangle 2 units wide and 1 high. Halfway up it is 1 unit wide, so it spans x 2.5 to 3.5
    // there; 3.8 is within its bounds but outside its shape. Its narrowest width is 72 px, enough
    // that it gets no extra reach as thin targets do.
    roof->AddComponent<PolygonCollider2D>()->setPoints({{-1, 0}, {1, 0}, {0, 1}});
    GameObject* plain = GameObject::Create("no collider");
    plain->AddComponent<SpriteRenderer>();

    // 72 px per unit at 720 px and orthographic size 5.
    EXPECT_EQ(UIEventSystem::Raycast({640 + 0.9f * 72, 360}), wheel);
    EXPECT_EQ(UIEventSystem::Raycast({640 + 1.1f * 72, 360}), nullptr);
    EXPECT_EQ(UIEventSystem::Raycast({640 + 3 * 72, 360 + 0.5f * 72}), roof);
    EXPECT_EQ(UIEventSystem::Raycast({640 + 3.8f * 72, 360 + 0.5f * 72}), nullptr) << "outside the sloped edge";

    // Moved this frame, before any physics step: hit where it is now.
    wheel->transform()->setPosition({-4, 0, 0});
    EXPECT_EQ(UIEventSystem::Raycast({640 - 4 * 72, 360}), wheel);
    // Switching off the collider and, below, the whole object both count at once; this test never
    // steps the harness.
    wheel->GetComponent<CircleCollider2D>()->setEnabled(false);
    EXPECT_EQ(UIEventSystem::Raycast({640 - 4 * 72, 360}), nullptr);
    roof->SetActive(false);
    EXPECT_EQ(UIEventSystem::Raycast({640 + 3 * 72, 360 + 0.5f * 72}), nullptr);
}

// Small fingers: a part 14 px thick must still be easy to take. At 720 px high a
// world unit is 72 px, so an arm 0.2 units thick is 14.4 px on screen.
TEST_F(Pointer, ThinTargetsAnswerTouchesWithinHalfAFingerOfTheirShape) {
    MakeCamera("cam");
    // The tray covers every point tested here and sorts behind the arms. The arm therefore has to
    // win by being near, even against a direct hit on what lies behind it.
    MakeWorldThing("tray", {0, 0, 0}, "Props", 0)->GetComponent<BoxCollider2D>()->setSize({14, 4});
    auto thinArm = [&](const std::string& name, Vector3 pos, float angle = 0) {
        GameObject* go = MakeWorldThing(name, pos, "Car", 0);
        go->GetComponent<BoxCollider2D>()->setSize({2, 0.2f});
        go->transform()->setEulerAngles({0, 0, angle});
        return go;
    };
    GameObject* arm = thinArm("arm", {-3, 0, 0});
    // The middle of the arm's upper edge, at {424, 367.2}. The offsets below are measured from
    // here, so they are distances from the shape and not from its centre.
    const Vector2 armTop{640 - 3 * 72, 360 + 0.1f * 72};
    EXPECT_EQ(uitest::NameAt({armTop.x, armTop.y + 30}), "arm") << "30 px beside the picture";
    EXPECT_EQ(uitest::NameAt({armTop.x + 72 + 20, armTop.y}), "arm") << "20 px past its end";
    EXPECT_EQ(uitest::NameAt({armTop.x, armTop.y + 34}), "tray") << "beyond half of 64 px the tray behind is hit";

    // Leaning arms are thin too: the narrowest width counts, not the bounds.
    thinArm("leaning", {3, 0, 0}, 45);
    // The point lies 28 px from the arm's centre line at a right angle, so 28 - 7.2 = 20.8 px from
    // its edge. The arm's bounds are about 112 px each way; judged by those it would count as big
    // and get no reach.
    EXPECT_EQ(uitest::NameAt({640 + 3 * 72 + 28 * 0.7071f, 360 - 28 * 0.7071f}), "leaning");

    // Two thin neighbours: a real hit beats a near one, and else the nearer wins.
    thinArm("below", {-3, -0.7f, 0});  // 50 px under "arm", gap 36 px
    EXPECT_EQ(uitest::NameAt({armTop.x, 360 - 0.7f * 72 + 0.1f * 72 + 12}), "below") << "12 px above 'below', 24 px under 'arm'";
    EXPECT_EQ(uitest::NameAt({armTop.x, 360 - 0.1f * 72 - 12}), "arm") << "12 px under 'arm'";
    EXPECT_EQ(uitest::NameAt({armTop.x, 360}), "arm") << "on it";

    // A press there reaches the arm's handlers like a press on it.
    uitest::Tap(h, 0, {armTop.x, armTop.y + 30});
    EXPECT_EQ(Count("arm:press"), 1);
    EXPECT_EQ(Count("arm:click"), 1);
    arm->GetComponent<BoxCollider2D>()->setEnabled(false);
    EXPECT_EQ(uitest::NameAt({armTop.x, armTop.y + 30}), "tray") << "a disabled collider reaches nothing";
}

TEST_F(Pointer, ButtonsBelow64PixelsGrowAndBiggerOnesKeepTheirShape) {
    MakeCamera("cam");
    uitest::MakeButton("small", root->gameObject(), {-300, 0, 0}, {24, 24});
    uitest::MakeButton("big", root->gameObject(), {300, 0, 0}, {100, 100});
    // The button's edge is 12 px from its centre and the reach goes 32 px beyond that edge, so 30
    // px out is a hit and 34 is not. The button is not merely widened to 64 px in total, which
    // would end 20 px out.
    EXPECT_EQ(uitest::NameAt(ScreenOfUI({-300 + 12 + 30, 0})), "small");
    EXPECT_EQ(uitest::NameAt(ScreenOfUI({-300 + 12 + 34, 0})), "");
    EXPECT_EQ(uitest::NameAt(ScreenOfUI({300 + 50 - 2, 0})), "big");
    // NameAt gives an empty string when nothing is hit. The button is 100 px wide, so even 2 px
    // past its edge is a miss.
    EXPECT_EQ(uitest::NameAt(ScreenOfUI({300 + 50 + 2, 0})), "") << "64 px and more: only its shape";
}

// The minimum is 64 px of a 720 px high screen; on a taller screen it grows with it.
TEST(PointerScreens, TheMinimumTouchSizeScalesWithTheScreen) {
    EngineOptions o;
    o.width = 2560;
    o.height = 1440;  // 144 px a unit, a minimum of 128 px
    Harness h(o);
    GameObject* cam = GameObject::Create("cam");
    cam->tag = "MainCamera";
    cam->transform()->setPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    GameObject* arm = GameObject::Create("arm");
    arm->AddComponent<BoxCollider2D>()->setSize({2, 0.2f});  // 28.8 px thick
    // Half of 128 px is 64, so 60 px above the arm's edge is a hit and 68 is a miss. With the 32
    // px reach of a 720 px screen both would miss. No UIRoot is made here, so the scaling does not
    // depend on one.
    EXPECT_EQ(UIEventSystem::Raycast({1280, 720 + 14.4f + 60}), arm);
    EXPECT_EQ(UIEventSystem::Raycast({1280, 720 + 14.4f + 68}), nullptr);
}

TEST_F(Pointer, EachFingerPressesAndReleasesItsOwnObject) {
    GameObject* a = uitest::MakeButton("a", root->gameObject(), {-200, 0, 0});
    GameObject* b = uitest::MakeButton("b", root->gameObject(), {200, 0, 0});
    // Both fingers go down before a single step, so the two presses fall into the same frame and
    // each must still find its own object.
    Input::InjectFingerDown(0, ScreenOfUI({-200, 0}));
    Input::InjectFingerDown(1, ScreenOfUI({200, 0}));
    h.Step();
    EXPECT_EQ(UIEventSystem::pressedObject(0), a);
    EXPECT_EQ(UIEventSystem::pressedObject(1), b);
    EXPECT_EQ(Events(), (std::vector<std::string>{"a:press", "b:press"}));
    uitest::Up(h, 1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"a:press", "b:press", "b:release", "b:click"}));
    EXPECT_EQ(UIEventSystem::pressedObject(1), nullptr);
    EXPECT_EQ(UIEventSystem::pressedObject(0), a);
    // Finger 1 comes back on `a` while finger 0 still holds it: both presses reach it.
    uitest::Down(h, 1, ScreenOfUI({-190, 0}));
    // 50 px from its press, so finger 0 drags and its release gives no click. Finger 1 has not
    // moved since it came down on `a`, and its release gives the one click.
    uitest::Move(h, 0, ScreenOfUI({-150, 0}));
    uitest::Up(h, 0);
    uitest::Up(h, 1);
    EXPECT_EQ(Count("a:press"), 2);
    EXPECT_EQ(Count("a:dragstart"), 1) << "only finger 0 dragged";
    EXPECT_EQ(Count("a:click"), 1) << "finger 1 tapped";
    EXPECT_EQ(Count("a:release"), 2);
}

TEST_F(Pointer, ItemsClippedAwayByTheirPanelAreNotHit) {
    MakeCamera("cam");
    MakeWorldThing("rock", {300.0f / 72, 0, 0});
    GameObject* view = uitest::MakeChild("view", root->gameObject());
    auto* panel = view->AddComponent<UIPanel>();
    panel->clipping = UIClipping::SoftClip;
    // The window spans x -200 to 200. "visible" at 100 is inside; "clipped" covers 250 to 350 and
    // is wholly outside, with the rock placed behind it at 300 px.
    panel->baseClipRegion = {0, 0, 400, 200};
    uitest::MakeButton("visible", view, {100, 0, 0});
    uitest::MakeButton("clipped", view, {300, 0, 0});
    EXPECT_EQ(uitest::NameAt(ScreenOfUI({100, 0})), "visible");
    EXPECT_EQ(uitest::NameAt(ScreenOfUI({300, 0})), "rock") << "the item outside the window lets the world through";
    // The window now spans 0 to 400. The button has not moved, yet it can be hit again and comes
    // before the rock.
    panel->clipOffset = {200, 0};  // the window slides right over the item
    EXPECT_EQ(uitest::NameAt(ScreenOfUI({300, 0})), "clipped");
}

TEST_F(Pointer, ListenersHearTheObjectAndMayDestroyItOnPress) {
    GameObject* b = uitest::MakeButton("close", root->gameObject(), {0, 0, 0});
    UIEventListener* l = UIEventListener::Get(b);
    EXPECT_EQ(UIEventListener::Get(b), l) << "Get adds only once";
    EXPECT_EQ(UIEventListener::Get(nullptr), nullptr);
    GameObject* pressedWith = nullptr;
    GameObject* current = nullptr;
    int finger = -1;
    int clicks = 0;
    // The static touch values are copied inside the handler because they describe the delivery
    // under way; after the tap the finger is -1 again.
    l->onClick.Connect(l, [&](GameObject* go) {
        ++clicks;
        pressedWith = go;
        current = UIEventSystem::currentTouchObject();
        finger = UIEventSystem::currentTouchID();
    });
    uitest::Tap(h, 2, {640, 360});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pressedWith, b);
    EXPECT_EQ(current, b);
    EXPECT_EQ(finger, 2);
    EXPECT_EQ(UIEventSystem::currentTouchID(), -1) << "only during a delivery";

    // The handler destroys the object that owns the listener while the event is still being
    // delivered. The move and release that follow must cope with a pressed object that is gone,
    // and no second click may come.
    l->onPress.Connect(l, [](GameObject* go, bool pressed) {
        if (pressed) DestroyImmediate(go);
    });
    // A Ref turns false once its object is destroyed. The plain pointer `b` cannot tell and must
    // not be used after the press.
    const Ref<GameObject> held(b);
    uitest::Down(h, 0, {640, 360});
    EXPECT_FALSE(held) << "destroyed by its own press";
    uitest::Move(h, 0, {700, 360});
    uitest::Up(h, 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(UIEventSystem::Raycast({640, 360}), nullptr);
}

TEST_F(Pointer, DisabledHandlersAndRootsHearNothing) {
    GameObject* b = uitest::MakeButton("b", root->gameObject(), {0, 0, 0});
    b->GetComponent<uitest::EventLog>()->setEnabled(false);
    uitest::Tap(h, 0, {640, 360});
    EXPECT_TRUE(Events().empty());
    // Switched on again so that the root is the only thing disabled in the last check.
    b->GetComponent<uitest::EventLog>()->setEnabled(true);
    root->setEnabled(false);
    EXPECT_EQ(UIEventSystem::Raycast({640, 360}), nullptr) << "a switched-off root is not hit";
}

TEST_F(Pointer, ClickThresholdCanBeChanged) {
    uitest::MakeButton("b", root->gameObject(), {0, 0, 0});
    UIEventSystem::setDragThreshold(30);
    uitest::Down(h, 0, {640, 360});
    // 20 px would be a drag at the usual threshold of 10 but is still a tap at 30.
    uitest::Move(h, 0, {660, 360});
    uitest::Up(h, 0);
    EXPECT_EQ(Count("b:click"), 1);
    // The threshold is set by a static call and not through the harness, so the test puts the
    // usual value back for those that follow. A failed EXPECT does not leave the test, so this
    // line is still reached; an ASSERT above it could skip it.
    UIEventSystem::setDragThreshold(10);
}

TEST(PointerScreens, WideScreensKeepTheVirtualHeightAndCentre) {
    EngineOptions o;
    o.width = 2560;
    o.height = 1080;
    Harness h(o);
    UIRoot* root = uitest::MakeRoot();
    EXPECT_FLOAT_EQ(root->pixelScale(), 1.5f);
    EXPECT_FLOAT_EQ(root->activeSize().y, 720);
    EXPECT_NEAR(root->activeSize().x, 2560 / 1.5f, 1e-3);
    // Screen {0, 0} is the bottom left corner and the root's origin is the centre of the screen,
    // so the corner lies half the virtual size away: 1706.7 / 2 = 853.3 to the left and 360 down.
    const Vector2 corner = root->ScreenToLocal({0, 0});
    EXPECT_NEAR(corner.x, -2560 / 3.0f, 1e-3);
    EXPECT_FLOAT_EQ(corner.y, -360);
    EXPECT_EQ(root->transform()->position(), UIRoot::kWorldOrigin);
    Events().clear();
    uitest::MakeButton("b", root->gameObject(), {400, 100, 0});
    // The way back: {400, 100} becomes {1280 + 600, 540 + 150} = {1880, 690} on screen, and the
    // tap there has to find the button.
    uitest::Tap(h, 0, root->LocalToScreen({400, 100}));
    EXPECT_EQ(Count("b:click"), 1);
}

}  // namespace
