#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"

using namespace dw;
using uitest::Count;
using uitest::Events;
using uitest::ScreenOfUI;

namespace {

// A 400 x 200 window at the centre over a row of six 100 px items, 120 px apart:
// the content spans x -200..500, so it may scroll left by up to 300 px.
class Scrolling : public ::testing::Test {
protected:
    void SetUp() override {
        Events().clear();
        UIRoot* root = uitest::MakeRoot();
        view = uitest::MakeChild("view", root->gameObject());
        panel = view->AddComponent<UIPanel>();
        panel->clipping = UIClipping::SoftClip;
        panel->baseClipRegion = {0, 0, 400, 200};
        scroll = view->AddComponent<UIScrollView>();
        for (int i = 0; i < 6; ++i) {
            GameObject* item = uitest::MakeButton("item" + std::to_string(i), view, {-150.0f + 120 * i, 0, 0});
            item->AddComponent<UIDragScrollView>();
        }
    }
    // Where the content is: how far it has moved from its start (virtual px).
    float Scrolled() const { return view->transform()->localPosition().x; }
    // Drags finger 0 from the centre by `steps` moves of `dx` each, one per frame.
    void DragBy(int steps, float dx, bool release = true) {
        uitest::Down(h, 0, {640, 360});
        for (int i = 1; i <= steps; ++i) uitest::Move(h, 0, {640 + dx * i, 360});
        if (release) uitest::Up(h, 0);
    }

    Harness h;
    GameObject* view = nullptr;
    UIPanel* panel = nullptr;
    UIScrollView* scroll = nullptr;
};

TEST_F(Scrolling, DraggingAnItemSlidesTheContentWhileTheWindowStays) {
    DragBy(10, -20, false);
    EXPECT_FLOAT_EQ(Scrolled(), -200);
    EXPECT_FLOAT_EQ(panel->clipOffset.x, 200) << "the clip window moves back by as much";
    EXPECT_FLOAT_EQ(panel->finalClipRegion().x + view->transform()->localPosition().x, 0);
    h.Step(20);  // hold still, so there is no speed left at release
    uitest::Up(h, 0);
    h.StepSeconds(1);
    EXPECT_FLOAT_EQ(Scrolled(), -200);
    EXPECT_EQ(Count("item2:click"), 0) << "a drag is not a click";
    EXPECT_FLOAT_EQ(view->transform()->localPosition().y, 0) << "a horizontal view does not move up or down";
}

TEST_F(Scrolling, ATapOnAnItemStillClicksIt) {
    uitest::Tap(h, 0, ScreenOfUI({90, 0}));
    EXPECT_EQ(Count("item2:click"), 1);
    EXPECT_FLOAT_EQ(Scrolled(), 0);
}

TEST_F(Scrolling, DraggedPastTheEndItFollowsAtHalfSpeedAndSpringsBackExactly) {
    DragBy(10, 20, false);
    // The first 20 px go in full (it was in bounds), the other nine moves at half speed.
    EXPECT_FLOAT_EQ(Scrolled(), 20 + 9 * 10);
    h.Step(20);
    uitest::Up(h, 0);
    float last = Scrolled();
    for (int i = 0; i < 30; ++i) {
        h.Step();
        EXPECT_LE(Scrolled(), last + 1e-4f) << "springs back without bouncing past";
        last = Scrolled();
    }
    h.StepSeconds(1);
    EXPECT_NEAR(Scrolled(), 0, 1e-3) << "on the bound, to a thousandth of a pixel";
    EXPECT_NEAR(panel->clipOffset.x, 0, 1e-3);
    EXPECT_FALSE(scroll->isMoving());
}

TEST_F(Scrolling, AFlickCoastsAndSlowsDownAndAHardOneStopsAtTheFarEnd) {
    DragBy(4, -15);
    const float released = Scrolled();
    EXPECT_LT(released, -60) << "already coasting in the frame of the release";
    h.Step();
    const float first = released - Scrolled();
    h.Step();
    const float second = released - Scrolled() - first;
    EXPECT_GT(first, 1) << "it keeps going after the finger has left";
    EXPECT_LT(second, first) << "and slows down";
    h.StepSeconds(2);
    EXPECT_FALSE(scroll->isMoving());
    EXPECT_LT(Scrolled(), -80);
    EXPECT_GT(Scrolled(), -300);

    scroll->ResetPosition();
    EXPECT_NEAR(Scrolled(), 0, 1e-3);
    DragBy(5, -60);
    h.StepSeconds(3);
    EXPECT_NEAR(Scrolled(), -300, 1e-3) << "the content's right edge rests on the window's right edge";
}

TEST_F(Scrolling, NoMomentumWithoutTheEffect) {
    scroll->dragEffect = UIScrollView::DragEffect::None;
    DragBy(4, -15);
    h.StepSeconds(1);
    EXPECT_FLOAT_EQ(Scrolled(), -60);
}

TEST_F(Scrolling, DragAmountScrollsToAShareOfTheRange) {
    scroll->SetDragAmount(1, 0);
    EXPECT_FLOAT_EQ(Scrolled(), -300);
    scroll->SetDragAmount(0.5f, 0);
    EXPECT_FLOAT_EQ(Scrolled(), -150);
    EXPECT_EQ(scroll->CalculateConstrainOffset(), Vector2{});
    scroll->ResetPosition();
    EXPECT_FLOAT_EQ(Scrolled(), 0);
}

TEST_F(Scrolling, AVerticalViewWithShortContentKeepsItAtTheTop) {
    scroll->movement = UIScrollView::Movement::Vertical;
    for (int i = 1; i < 6; ++i) DestroyImmediate(view->transform()->Find("item" + std::to_string(i))->gameObject());
    // One 100 px item in a 200 px high window: its top belongs at the window's top.
    scroll->ResetPosition();
    EXPECT_FLOAT_EQ(view->transform()->localPosition().y, 50);
    uitest::Down(h, 0, ScreenOfUI({-150, 50}));
    for (int i = 1; i <= 5; ++i) uitest::Move(h, 0, ScreenOfUI({-150 + 10.0f * i, 50 - 20.0f * i}));
    EXPECT_LT(view->transform()->localPosition().y, 50);
    EXPECT_FLOAT_EQ(view->transform()->localPosition().x, 0);
    uitest::Up(h, 0);
    h.StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(view->transform()->localPosition().y, 50);
}

TEST_F(Scrolling, ItemsOutsideTheWindowAreNotPressable) {
    // item5 sits at x 450, outside the 400 px window; scrolled into view it is.
    uitest::Tap(h, 0, ScreenOfUI({450, 0}));
    EXPECT_EQ(Count("item5:click"), 0);
    scroll->SetDragAmount(1, 0);
    uitest::Tap(h, 0, ScreenOfUI({150, 0}));
    EXPECT_EQ(Count("item5:click"), 1);
}

}  // namespace
