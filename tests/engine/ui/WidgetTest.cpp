#include <gtest/gtest.h>

#include <filesystem>

#include "UITestSupport.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITexture.h"

using namespace dw;

namespace {

TEST(Labels, OverflowDecidesWhichSideFollowsTheText) {
    Harness h;
    UIRoot* root = uitest::MakeRoot();
    auto* wrap = uitest::MakeChild("wrap", root->gameObject())->AddComponent<UILabel>();
    wrap->width = 120;
    wrap->fontSize = 20;
    wrap->setText("one");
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
    clamp->overflow = UILabelOverflow::ClampContent;
    clamp->width = 120;
    clamp->height = 30;
    clamp->setText("a caption that is far too long for one line of 120 pixels");
    EXPECT_EQ(clamp->width, 120);
    EXPECT_EQ(clamp->height, 30);
    EXPECT_GT(clamp->printedSize().y, 30) << "the text is taller; drawing cuts it";
}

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
    std::filesystem::remove(file);
    EngineOptions o;
    o.screenshots = {{0.3f, file}};
    Harness h(o);
    UIRoot* root = uitest::MakeRoot();
    GameObject* view = uitest::MakeChild("view", root->gameObject());
    view->AddComponent<UIPanel>()->clipping = UIClipping::SoftClip;
    auto* scroll = view->AddComponent<UIScrollView>();
    for (int i = 0; i < 4; ++i) {
        GameObject* item = uitest::MakeButton("item" + std::to_string(i), view, {-100.0f + 80 * i, 0, 0});
        UIEventListener::Get(item)->onClick = [](GameObject*) {};
        item->AddComponent<UITexture>();
        TweenScale::Begin(item, 1, {2, 2, 2});
    }
    auto* caption = uitest::MakeChild("caption", root->gameObject(), {0, 200, 0})->AddComponent<UILabel>();
    caption->setText("still here");
    h.Step(3);
    uitest::Down(h, 0, {640 - 100, 360});

    for (UISprite* s : GameObject::FindObjectsOfType<UISprite>()) DestroyImmediate(s);
    for (UITexture* t : GameObject::FindObjectsOfType<UITexture>()) DestroyImmediate(t);
    for (UIEventListener* l : GameObject::FindObjectsOfType<UIEventListener>()) DestroyImmediate(l);
    EXPECT_TRUE(GameObject::FindObjectsOfType<UISprite>().empty());

    uitest::Move(h, 0, {640 - 60, 360});
    uitest::Up(h, 0);
    scroll->ResetPosition();
    h.StepSeconds(0.4f);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(caption->text(), "still here");
    EXPECT_NE(GameObject::Find("UI Root/view/item0"), nullptr);
}

}  // namespace
