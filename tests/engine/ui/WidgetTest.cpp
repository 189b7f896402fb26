/*
 * Exercises labels, widgets and content loading inside a running harness. The label test reads
 * sizes straight after setting text. The widget tests fade a child through its parent and tear
 * components out of a live scroll view during a press. The last test builds a UI tree from JSON,
 * compares fields with the text, then taps the button to follow a click from the pointer to a
 * tween bound in the file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "UITestSupport.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Scene.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIDragObject.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITexture.h"

using namespace dw;

namespace {

// One long caption goes through three overflow modes: the first label keeps its width and grows in
// height, the second grows in width on one line, the third keeps both. No frame is stepped, so
// setting the text or reading a size has to bring the layout up to date.
TEST(Labels, OverflowDecidesWhichSideFollowsTheText) {
    Harness h;
    UIRoot* root = uitest::MakeRoot();
    auto* wrap = uitest::MakeChild("wrap", root->gameObject())->AddComponent<UILabel>();
    wrap->width = 120;
    wrap->fontSize = 20;
    wrap->setText("one");
    // The yardstick for the checks below: the wrapped caption needs at least three of these, the
    // free one exactly one. The free label sets no font size, so its default has to give the same
    // line height as 20 does here.
    const int oneLine = wrap->height;
    EXPECT_GE(oneLine, 20);
    wrap->setText("a caption that is far too long for one line of 120 pixels");
    EXPECT_EQ(wrap->width, 120) << "ResizeHeight keeps the width";
    EXPECT_GE(wrap->height, 3 * oneLine) << "and wraps into more lines";

    auto* free = uitest::MakeChild("free", root->gameObject())->AddComponent<UILabel>();
    free->overflow = UILabelOverflow::ResizeFreely;
    free->setText("a caption that is far too long for one line of 120 pixels");
    EXPECT_GT(free->width, 300);
    EXPECT_EQ(free->height, oneLine);

    auto* clamp = uitest::MakeChild("clamp", root->gameObject())->AddComponent<UILabel>();
    // The box stays 120 x 30 whatever the text; printedSize reports the extent of the text itself,
    // which is how the overflow can be seen.
    clamp->overflow = UILabelOverflow::ClampContent;
    clamp->width = 120;
    clamp->height = 30;
    clamp->setText("a caption that is far too long for one line of 120 pixels");
    EXPECT_EQ(clamp->width, 120);
    EXPECT_EQ(clamp->height, 30);
    EXPECT_GT(clamp->printedSize().y, 30) << "the text is taller; drawing cuts it";
}

// The tween sits on holder, which has neither a widget nor a panel, so it has to look further down
// and drive the texture of the child.
TEST(Widgets, TweenAlphaReachesAWidgetBelowAnObjectWithoutOne) {
    Harness h;
    UIRoot* root = uitest::MakeRoot();
    GameObject* holder = uitest::MakeChild("holder", root->gameObject());
    auto* pic = uitest::MakeChild("pic", holder)->AddComponent<UITexture>();
    TweenAlpha::Begin(holder, 0.1f, 0.3f);
    h.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(pic->alpha(), 0.3f);
}

// Scene switches destroy every UI sprite, texture and listener at once, wherever they are;
// the rest of the UI must carry on, drawing included.
TEST(Widgets, DestroyingEverySpriteTextureAndListenerByKindLeavesAWorkingUI) {
    const std::string file = std::string(DIGWORKS_BINARY_DIR) + "/ui_after_release.png";
    // Removes the picture of an earlier run; otherwise the exists check at the end could pass
    // without anything being drawn.
    std::filesystem::remove(file);
    EngineOptions o;
    // Due 0.3 s in. The closing step of 0.4 s alone runs past that mark, so the picture has been
    // asked for before the file is looked for.
    o.screenshots = {{0.3f, file}};
    Harness h(o);
    UIRoot* root = uitest::MakeRoot();
    GameObject* view = uitest::MakeChild("view", root->gameObject());
    view->AddComponent<UIPanel>()->clipping = UIClipping::SoftClip;
    auto* scroll = view->AddComponent<UIScrollView>();
    for (int i = 0; i < 4; ++i) {
        // Centres at x -100, -20, 60 and 140. Each item gets a listener, a texture and a running
        // tween on top of its sprite, collider and event log, so destroying by kind leaves objects
        // with only some of their components.
        GameObject* item = uitest::MakeButton("item" + std::to_string(i), view, {-100.0f + 80 * i, 0, 0});
        UIEventListener::Get(item)->onClick.Connect(item, [](GameObject*) {});
        item->AddComponent<UITexture>();
        TweenScale::Begin(item, 1, {2, 2, 2});
    }
    auto* caption = uitest::MakeChild("caption", root->gameObject(), {0, 200, 0})->AddComponent<UILabel>();
    caption->setText("still here");
    // Lets the panel draw the widgets and the tweens start, so that there is something in use to
    // take away.
    h.Step(3);
    // Screen x 540 is UI x -100, the centre of item0. The finger stays down while the sprite and
    // listener of the pressed item are destroyed.
    uitest::Down(h, 0, {640 - 100, 360});

    // Only these three kinds go. The items themselves stay, as does the label, which is checked at
    // the end.
    for (UISprite* s : GameObject::FindObjectsOfType<UISprite>()) DestroyImmediate(s);
    for (UITexture* t : GameObject::FindObjectsOfType<UITexture>()) DestroyImmediate(t);
    for (UIEventListener* l : GameObject::FindObjectsOfType<UIEventListener>()) DestroyImmediate(l);
    EXPECT_TRUE(GameObject::FindObjectsOfType<UISprite>().empty());

    // The move and the release reach the UI after the pressed item has lost its components, so the
    // press has to end without them.
    uitest::Move(h, 0, {640 - 60, 360});
    uitest::Up(h, 0);
    // With the sprites and textures gone the view has no item widgets left to measure, so this
    // covers a reset over empty content.
    scroll->ResetPosition();
    h.StepSeconds(0.4f);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(caption->text(), "still here");
    EXPECT_NE(GameObject::Find("UI Root/view/item0"), nullptr);
}

// Every UI kind placed from a scene file with its fields, and a click bound in the file.
TEST(Content, SceneFilesPlaceEveryUIKindAndBindClicks) {
    Harness h;
    // The item refers to the view by id, its own parent, while the button's click names the logo,
    // which stands later in the text. References therefore cannot all be resolved in reading
    // order. The logo's tweens are disabled, so it stays put until something plays one.
    const nlohmann::json objects = nlohmann::json::parse(R"([
      { "name": "UI Root", "components": [ { "type": "UIRoot", "virtualWidth": 1280, "virtualHeight": 720, "scaleStyle": "FixedHeight" } ],
        "children": [
          { "id": "view", "name": "view",
            "components": [
              { "type": "UIPanel", "depth": 2, "alpha": 0.9, "clipping": "SoftClip", "baseClipRegion": [0, 0, 400, 200],
                "clipOffset": [0, 0], "clipSoftness": [2, 2] },
              { "type": "UIScrollView", "movement": "Vertical", "dragEffect": "Momentum", "restrictWithinPanel": true,
                "momentumAmount": 0.5, "dampenStrength": 5, "springStrength": 10 } ],
            "children": [
              { "name": "item", "components": [
                  { "type": "UITexture", "width": 100, "height": 80, "uvRect": [0, 0, 0.5, 1], "pivot": "TopLeft" },
                  { "type": "BoxCollider2D", "size": [100, 80] },
                  { "type": "UIDragScrollView", "scrollView": { "ref": "view", "component": "UIScrollView" } } ] } ] },
          { "name": "button", "transform": { "position": [0, -200, 0] },
            "components": [
              { "type": "UISprite", "atlas": "Atlases/common", "spriteName": "button_play", "width": 120, "height": 120,
                "depth": 4, "color": "#FFC928" },
              { "type": "BoxCollider2D", "size": [120, 120] },
              { "type": "UIEventListener", "onClick": [ { "target": "#logo", "component": "TweenPosition", "method": "PlayForward" } ] },
              { "type": "UIAnchor", "side": "Bottom", "pixelOffset": [0, 100], "relativeOffset": [0, 0], "runOnlyOnce": true },
              { "type": "UIDragObject", "dragMovement": [0, 1, 0], "dragEffect": "Momentum", "restrictWithinPanel": false } ] },
          { "id": "logo", "name": "logo",
            "components": [
              { "type": "UILabel", "text": "digworks", "fontSize": 30, "alignment": "Center", "overflow": "ResizeFreely", "richText": false },
              { "type": "TweenPosition", "enabled": false, "from": [0, 0, 0], "to": [0, 100, 0], "duration": 0.2,
                "method": "EaseInOut", "worldSpace": false, "ignoreTimeScale": false },
              { "type": "TweenScale", "enabled": false, "to": [2, 2, 2], "style": "PingPong", "delay": 0.1 },
              { "type": "TweenRotation", "enabled": false, "to": [0, 0, 90], "method": "Easing", "ease": "EaseOutBack" },
              { "type": "TweenAlpha", "enabled": false, "from": 1, "to": 0,
                "animationCurve": { "interpolation": "Linear", "keys": [[0, 0], [1, 1]] } } ] } ] } ])");
    LoadContext ctx;
    ctx.file = "inline scene";
    ContentLoader::Materialize(ContentLoader::BuildObjects(objects, ctx), SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(ctx.errors, 0);
    // The text searched for is ctx.file, so a log line that names this source fails the test even
    // if it was not counted as an error.
    EXPECT_FALSE(h.LogContains("inline scene")) << "no field was refused";

    GameObject* view = GameObject::Find("UI Root/view");
    GameObject* button = GameObject::Find("UI Root/button");
    GameObject* logo = GameObject::Find("UI Root/logo");
    // Stops here if an object was not placed, since the lines below use the pointers directly.
    ASSERT_TRUE(view && button && logo);
    EXPECT_EQ(view->GetComponent<UIPanel>()->baseClipRegion, (Rect{0, 0, 400, 200}));
    EXPECT_EQ(view->GetComponent<UIScrollView>()->movement, UIScrollView::Movement::Vertical);
    auto* item = view->transform()->Find("item")->gameObject();
    // Compares pointers: the reference must lead to the very component on the view, not merely to
    // one of the same type.
    EXPECT_EQ(item->GetComponent<UIDragScrollView>()->scrollView.get(), view->GetComponent<UIScrollView>());
    EXPECT_EQ(item->GetComponent<UITexture>()->pivot, UIPivot::TopLeft);
    EXPECT_FLOAT_EQ(item->GetComponent<UITexture>()->uvRect.width, 0.5f);
    auto* sprite = button->GetComponent<UISprite>();
    EXPECT_EQ(sprite->spriteName, "button_play");
    // A name alone would pass the line above; this shows that the atlas was loaded and holds a
    // picture under that name.
    ASSERT_NE(sprite->sprite(), nullptr);
    // The middle pair of #FFC928: C9 is 201, so green is 201 / 255, about 0.79.
    EXPECT_FLOAT_EQ(sprite->color.g, 0xC9 / 255.0f);
    EXPECT_EQ(button->GetComponent<UIDragObject>()->dragEffect, UIDragObject::DragEffect::Momentum);
    EXPECT_EQ(logo->GetComponent<UILabel>()->text(), "digworks");
    EXPECT_EQ(logo->GetComponent<TweenScale>()->style, UITweener::Style::PingPong);
    EXPECT_EQ(logo->GetComponent<TweenRotation>()->ease, Ease::EaseOutBack);
    EXPECT_EQ(logo->GetComponent<TweenAlpha>()->animationCurve.keys.size(), 2u);

    // Gives the anchor a frame to run. The file puts the button at y -200 and the bottom edge is
    // at -720 / 2 = -360, so -260 can only come from the anchor.
    h.Step();
    // The anchor put the button 100 px above the bottom edge.
    EXPECT_FLOAT_EQ(button->transform()->localPosition().y, -360 + 100);
    // Taps the anchored centre, y 100 on the screen. The listener plays the logo's TweenPosition,
    // which takes 0.2 s, so 0.3 s is enough to reach 100.
    uitest::Tap(h, 0, uitest::ScreenOfUI({0, -260}));
    h.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(logo->transform()->localPosition().y, 100) << "the click played the bound tween";
}

}  // namespace
