/*
 * Checks where UI objects end up: anchors pinned to screen or camera edges, children added under
 * the UI root, and the rectangle, alpha and parent panel of widgets. Each test builds a Harness
 * before its objects, since the screen size comes from there, and then reads transforms and
 * widgets directly. The screen table calls Refresh() itself, while the world anchors are run
 * through h.Step(). Without options the screen is 1280 x 720, where one virtual pixel is one
 * screen pixel.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITexture.h"

using namespace dw;

namespace {

// Three parts add up: the side picks a point on the edge, relativeOffset adds a share of the
// virtual screen size, and pixelOffset adds virtual pixels. Top with {0.25, -0.1} on 1280 x 720
// gives x = 0.25 * 1280 = 320 and y = 360 - 0.1 * 720 = 288.
TEST(Anchors, UIObjectsSitOnTheSideOfTheVirtualScreen) {
    struct Case {
        int width, height;
        UIAnchor::Side side;
        Vector2 pixelOffset, relativeOffset;
        Vector2 expected;  // root-local virtual pixels
    };
    // 1080 / 720 = 1.5 screen pixels make one virtual pixel, so the width is about 1706.7 and the
    // right edge lies at about 853.3.
    const float wide = 2560 / 1.5f;  // the virtual width of a 2560 x 1080 screen
    const Case cases[] = {
        {1280, 720, UIAnchor::Side::TopLeft, {57, -57}, {0, 0}, {-640 + 57, 360 - 57}},
        {1280, 720, UIAnchor::Side::BottomRight, {0, 0}, {0, 0}, {640, -360}},
        {1280, 720, UIAnchor::Side::Top, {0, 0}, {0.25f, -0.1f}, {320, 360 - 72}},
        {2560, 1080, UIAnchor::Side::TopRight, {-57, -57}, {0, 0}, {wide / 2 - 57, 360 - 57}},
        {2560, 1080, UIAnchor::Side::Left, {0, 10}, {0, 0}, {-wide / 2, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " side " + std::to_string(int(c.side)));
        EngineOptions o;
        o.width = c.width;
        o.height = c.height;
        Harness h(o);
        UIRoot* root = uitest::MakeRoot();
        // The z of 3 is there to show that the anchor writes x and y only.
        GameObject* corner = uitest::MakeChild("corner", root->gameObject(), {0, 0, 3});
        auto* a = corner->AddComponent<UIAnchor>();
        a->side = c.side;
        a->pixelOffset = c.pixelOffset;
        a->relativeOffset = c.relativeOffset;
        a->Refresh();
        const Vector3 p = corner->transform()->localPosition();
        EXPECT_NEAR(p.x, c.expected.x, 1e-2);
        EXPECT_NEAR(p.y, c.expected.y, 1e-2);
        EXPECT_FLOAT_EQ(p.z, 3) << "z stays";
    }
}

TEST(Anchors, WorldObjectsFollowTheirCameraUnlessRunOnlyOnce) {
    Harness h;
    GameObject* camObject = GameObject::Create("cam");
    camObject->tag = "MainCamera";
    camObject->transform()->setPosition({3, 1, -10});
    camObject->AddComponent<Camera>();
    GameObject* belt = GameObject::Create("belt");
    belt->transform()->setPosition({0, 0, 2});
    auto* a = belt->AddComponent<UIAnchor>();
    a->side = UIAnchor::Side::Right;
    GameObject* sign = GameObject::Create("sign");
    auto* once = sign->AddComponent<UIAnchor>();
    once->side = UIAnchor::Side::Bottom;
    // Must be set before the first Step, because that step does the one pinning. After it the sign
    // keeps x 3 while the camera moves away.
    once->runOnlyOnce = true;
    h.Step();
    // The camera sees 5 units up and down, so half its width is 5 * 1280 / 720 = 8.89. The belt is
    // pinned at 3 + 8.89 = 11.89 and, once the camera is at x -2, at 6.89.
    const float halfWidth = 5 * 1280.0f / 720;
    EXPECT_NEAR(belt->transform()->position().x, 3 + halfWidth, 1e-3);
    EXPECT_NEAR(belt->transform()->position().y, 1, 1e-3);
    EXPECT_FLOAT_EQ(belt->transform()->position().z, 2);
    EXPECT_NEAR(sign->transform()->position().y, 1 - 5, 1e-3);

    camObject->transform()->setPosition({-2, 1, -10});
    h.Step();
    EXPECT_NEAR(belt->transform()->position().x, -2 + halfWidth, 1e-3) << "the camera moved";
    EXPECT_NEAR(sign->transform()->position().x, 3, 1e-3) << "runOnlyOnce stays put";

    // Code may move an anchored object between screen changes; only a change re-pins it.
    belt->transform()->setPosition({0, 0, 2});
    h.Step();
    EXPECT_FLOAT_EQ(belt->transform()->position().x, 0);
    DestroyImmediate(a);
    // A camera move is a change that re-pins a live anchor; with one the belt would go to 5 + 8.89
    // = 13.89.
    camObject->transform()->setPosition({5, 1, -10});
    h.Step();
    EXPECT_FLOAT_EQ(belt->transform()->position().x, 0) << "a removed anchor no longer pins";
}

TEST(Root, AddChildPutsACopyUnderTheParentAtItsOriginWithItsLayer) {
    Harness h;
    UIRoot* root = uitest::MakeRoot();
    root->gameObject()->layer = 5;
    // The source gets an unusual position, scale and rotation so that the checks can tell a reset
    // from a plain copy. Its child has to come along.
    GameObject* view = GameObject::Create("ConfirmView");
    view->SetActive(false);
    view->transform()->setLocalPosition({30, 40, 0});
    view->transform()->setLocalScale({2, 2, 2});
    view->transform()->setLocalEulerAngles({0, 0, 30});
    uitest::MakeChild("button", view, {10, 0, 0});

    GameObject* copy = UIRoot::AddChild(root->gameObject(), view);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), root->transform());
    EXPECT_EQ(copy->transform()->localPosition(), Vector3::Zero());
    EXPECT_EQ(copy->transform()->localScale(), Vector3::One());
    EXPECT_NEAR(copy->transform()->localEulerAngles().z, 0, 1e-4);
    EXPECT_EQ(copy->layer, 5);
    EXPECT_NE(copy->transform()->Find("button"), nullptr);

    // Without a parent the active root takes it; a missing template is an error line.
    GameObject* second = UIRoot::AddChild(nullptr, view);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->transform()->parent(), root->transform());
    // These two calls reach AddChild with a null GameObject and a null shared Template. Both
    // return null, and one log check serves both.
    EXPECT_EQ(UIRoot::AddChild(root->gameObject(), static_cast<GameObject*>(nullptr)), nullptr);
    EXPECT_EQ(UIRoot::AddChild(root->gameObject(), std::shared_ptr<Template>()), nullptr);
    EXPECT_TRUE(h.LogContains("UIRoot.AddChild"));
    EXPECT_EQ(UIRoot::Instance(), root);
}

TEST(Root, TemplatesFromTheResourceStoreGoUnderTheRoot) {
    Harness h;
    UIRoot* root = uitest::MakeRoot();
    auto tmpl = Resources::TemplateFromText(R"({"$type": "template", "object":
        {"name": "Dialog", "transform": {"position": [5, 5, 0]},
         "components": [{"type": "UISprite", "spriteName": "panel", "width": 900, "height": 560, "depth": 3},
                        {"type": "UIPanel", "depth": 10, "alpha": 0.5}],
         "children": [{"name": "Caption", "components": [{"type": "UILabel", "text": "要离开游戏吗？", "fontSize": 32,
                                                           "alignment": "Center", "overflow": "ResizeFreely"}]}]}})",
                                            "dialog.json");
    ASSERT_NE(tmpl, nullptr);
    GameObject* dialog = UIRoot::AddChild(root->gameObject(), tmpl);
    ASSERT_NE(dialog, nullptr);
    auto* sprite = dialog->GetComponent<UISprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->depth, 3);
    EXPECT_EQ(sprite->width, 900);
    EXPECT_FLOAT_EQ(dialog->GetComponent<UIPanel>()->alpha, 0.5f);
    auto* label = dialog->transform()->Find("Caption")->gameObject()->GetComponent<UILabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "要离开游戏吗？");
    // The text gives the label no size, so ResizeFreely has to work it out. Seven characters at 32
    // px come to about 224; asking for more than 160 leaves room for the font's own widths.
    EXPECT_GT(label->width, 32 * 5) << "seven wide characters at 32 px";
    EXPECT_GE(label->height, 32);
    // The panel on the sprite's own object counts too: 1 * 0.5.
    EXPECT_FLOAT_EQ(sprite->finalAlpha(), 0.5f);
}

TEST(Widgets, PivotPlacesTheRectangleAndPanelsMultiplyAlpha) {
    Harness h;
    UIRoot* root = uitest::MakeRoot();
    GameObject* outer = uitest::MakeChild("outer", root->gameObject());
    outer->AddComponent<UIPanel>()->alpha = 0.5f;
    GameObject* inner = uitest::MakeChild("inner", outer, {10, 20, 0});
    inner->AddComponent<UIPanel>()->alpha = 0.5f;
    GameObject* pic = uitest::MakeChild("pic", inner);
    auto* tex = pic->AddComponent<UITexture>();
    tex->width = 200;
    tex->height = 100;
    tex->pivot = UIPivot::TopLeft;
    tex->setAlpha(0.8f);
    // Its own 0.8 times 0.5 from inner and 0.5 from outer.
    EXPECT_FLOAT_EQ(tex->finalAlpha(), 0.2f);
    // With a TopLeft pivot the origin is the top left corner and y points up, so the rectangle
    // spans x 0 to 200 and y -100 to 0. From {10, 20} that puts corner 0, the bottom left, at {10,
    // -80} and corner 2, the top right, at {210, 20}.
    EXPECT_EQ(tex->localRect(), (Rect{0, -100, 200, 100}));
    const auto corners = tex->worldCorners();
    EXPECT_EQ(corners[0], UIRoot::kWorldOrigin + Vector3(10, -80, 0));
    EXPECT_EQ(corners[2], UIRoot::kWorldOrigin + Vector3(210, 20, 0));
    EXPECT_EQ(tex->panel(), inner->GetComponent<UIPanel>());
    EXPECT_EQ(inner->GetComponent<UIPanel>()->parentPanel(), outer->GetComponent<UIPanel>());

    auto* sprite = pic->AddComponent<UISprite>();
    sprite->spriteName = "button_ok";
    // The size comes from the named sprite, so spriteName has to be set first.
    sprite->MakePixelPerfect();
    EXPECT_EQ(sprite->width, 120);
    EXPECT_EQ(sprite->height, 120);
    sprite->spriteName = "no_such_sprite";
    EXPECT_EQ(sprite->sprite(), nullptr);
    EXPECT_TRUE(h.LogContains("no sprite 'no_such_sprite'"));
}

}  // namespace
