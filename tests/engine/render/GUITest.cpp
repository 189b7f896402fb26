// The immediate-mode GUI: button clicks from pointer presses and releases,
// scroll views that drag and clamp, layout heights, the full-screen fade, and
// calls made outside OnGUI.
#include <gtest/gtest.h>

#include <functional>

#include "RenderTestSupport.h"
#include "engine/app/Harness.h"
#include "engine/input/Input.h"
#include "engine/render/GUI.h"
#include "engine/render/detail/GUIInput.h"

using namespace dw;
using namespace dwtest;

namespace {

// Runs whatever the test puts in `gui` in its OnGUI.
class GuiProbe : public Component {
public:
    // Tests replace this between steps to change what is drawn. It may be empty, and calling an
    // empty std::function throws, hence the check in OnGUI.
    std::function<void()> gui;
    void OnGUI() override {
        if (gui) gui();
    }
};

class Gui : public ::testing::Test {
protected:
    // The harness is a member, so it is already built when SetUp creates the probe object.
    void SetUp() override { probe = GameObject::Create("probe")->AddComponent<GuiProbe>(); }
    // Finger 0 through the input module, which feeds the GUI; positions in GUI pixels (top-left).
    void Pointer(bool down, Vector2 at) {
        // Input positions count from the bottom-left, so the GUI position is flipped first. Only
        // the change from up to down injects a press; a further call with down set is a move,
        // which is how the tests drag.
        const Vector2 p = Input::TopLeftToBottomLeft(at);
        if (down && !isDown_) Input::InjectFingerDown(0, p);
        else Input::InjectFingerMove(0, p);
        // The move above comes before this, so the finger lifts at the given position and not
        // where it was last seen.
        if (!down) Input::InjectFingerUp(0);
        isDown_ = down;
        h.Step();
    }
    // Press and release are both queued before the single step, so the GUI gets them within one
    // frame. The finger is up again at the end, so isDown_ needs no change.
    void Tap(Vector2 at) {
        Input::InjectFingerDown(0, Input::TopLeftToBottomLeft(at));
        Input::InjectFingerUp(0);
        h.Step();
    }
    Harness h;
    bool isDown_ = false;
    GuiProbe* probe = nullptr;
};

struct ClickCase {
    const char* name;
    Vector2 pressAt, releaseAt;
    int clicks;
};

class ButtonClicks : public Gui, public ::testing::WithParamInterface<ClickCase> {};

// Goes from the press to the release through the point halfway, one frame each. For Inside that is
// (110, 110), (140, 120), (170, 130).
TEST_P(ButtonClicks, ClickNeedsPressAndReleaseInside) {
    int clicks = 0;
    probe->gui = [&] {
        if (GUI::Button({100, 100, 80, 40}, "Clear", 20)) ++clicks;
    };
    h.Step();
    Pointer(true, GetParam().pressAt);
    Pointer(true, (GetParam().pressAt + GetParam().releaseAt) / 2);
    EXPECT_EQ(clicks, 0) << "nothing until the release";
    Pointer(false, GetParam().releaseAt);
    // Extra frames after the release would reveal a click that is reported more than once.
    h.Step(3);
    EXPECT_EQ(clicks, GetParam().clicks);
}

// The button covers x 100 up to but not including 180, so a press at 180 is already outside, and
// releasing inside at 150 cannot make up for it.
INSTANTIATE_TEST_SUITE_P(Render, ButtonClicks,
                         ::testing::Values(ClickCase{"Inside", {110, 110}, {170, 130}, 1},
                                           ClickCase{"ReleasedOutside", {110, 110}, {300, 110}, 0},
                                           ClickCase{"PressedOutside", {50, 50}, {110, 110}, 0},
                                           ClickCase{"JustPastTheEdge", {180, 110}, {150, 110}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Gui, PointerFedDirectlyClicksToo) {
    // What the input module does each frame: every press and release, then the state.
    int clicks = 0;
    probe->gui = [&] {
        if (GUI::Button({0, 0, 50, 50}, "Show")) ++clicks;
    };
    // All three calls arrive before the one step, so the press must be remembered although the
    // pointer is up again when the GUI runs. The repeated up state must not count as a second
    // release.
    GUIInput::SetPointer(true, {10, 10});
    GUIInput::SetPointer(false, {12, 10});
    GUIInput::SetPointer(false, {12, 10});
    h.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Gui, ATapWithinOneFrameStillClicks) {
    int clicks = 0;
    probe->gui = [&] {
        if (GUI::Button({0, 0, 50, 50}, "Show")) ++clicks;
    };
    Tap({10, 10});
    EXPECT_EQ(clicks, 1);
    h.Step();
    EXPECT_EQ(clicks, 1) << "one click per release";
}

TEST_F(Gui, ZeroSizedButtonsNeverClick) {
    int clicks = 0;
    probe->gui = [&] {
        // The tap hits the button's own corner, yet with no width or height there is no point
        // inside it.
        if (GUI::Button({10, 10, 0, 0}, "Clear")) ++clicks;
    };
    Tap({10, 10});
    EXPECT_EQ(clicks, 0);
}

TEST_F(Gui, ScrollViewDragsClampsAndShiftsItsContent) {
    Vector2 scroll{0, 0};
    int clicks = 0;
    Rect inner;
    probe->gui = [&] {
        // The scroll position lives in the test's variable: each pass hands in the last value and
        // stores the one returned. Without that assignment a drag would be lost. Content of 1000
        // in a view of 100 leaves a range of 0 to 900.
        scroll = GUI::BeginScrollView({20, 20, 200, 100}, scroll, {0, 0, 200, 1000});
        if (GUI::Button({0, 40, 200, 30}, "entry")) ++clicks;
        GUI::BeginVertical({0, 50, 200, 0});
        GUI::Space(10);
        // The group starts at y 50 and the space adds 10, so this is 60; the view's own offset of
        // 20 is not added.
        inner = GUI::LayoutRect(20);
        GUI::EndVertical();
        GUI::EndScrollView();
    };
    h.Step();
    EXPECT_EQ(inner.y, 60) << "layout inside a scroll view is in content coordinates";

    // Drag up by 50 pixels: the content scrolls down by 50; releasing on the button is not a click.
    Pointer(true, {100, 70});
    Pointer(true, {100, 40});
    Pointer(true, {100, 20});
    EXPECT_FLOAT_EQ(scroll.y, 50);
    // The drag was 70 - 20 = 50 pixels. Here screen y 20 is content y 20 - 20 + 50 = 50, within
    // the button's 40 to 70, and the press was over the button as well. Only the movement in
    // between rules out a click.
    Pointer(false, {100, 20});
    EXPECT_EQ(clicks, 0) << "a drag is not a click";

    // The button now sits at screen y 20 + 40 - 50 = 10 .. 40, clipped to the view from y 20.
    Pointer(true, {100, 30});
    // Screen y 30 is content y 30 - 20 + 50 = 60, on the button, and without movement it clicks.
    Pointer(false, {100, 30});
    EXPECT_EQ(clicks, 1);
    Pointer(true, {100, 15});
    Pointer(false, {100, 15});
    EXPECT_EQ(clicks, 1) << "the part scrolled out of the view is clipped";

    // Far past the end clamps to content height - view height.
    Pointer(true, {100, 110});
    Pointer(true, {100, -2000});
    EXPECT_FLOAT_EQ(scroll.y, 900);
    Pointer(false, {100, -2000});
    Pointer(true, {100, 30});
    // From 900, dragging down by 2970 pixels would give a negative scroll, so it stops at 0.
    Pointer(true, {100, 3000});
    EXPECT_FLOAT_EQ(scroll.y, 0);
    Pointer(false, {100, 3000});
}

TEST_F(Gui, LabelsHeightsAndLayoutStack) {
    std::vector<Rect> placed;
    const std::string longText(300, 'x');
    probe->gui = [&] {
        // Emptied at the start of each pass, so the list holds the three rectangles of the last
        // pass however many have run.
        placed.clear();
        GUI::BeginVertical({0, 50, 300, 0});
        for (int i = 0; i < 3; ++i) {
            GUI::Space(10);
            placed.push_back(GUI::LayoutLabel(i == 1 ? longText : "short", 10, Color::Black(), true));
            GUI::Space(10);
        }
        GUI::EndVertical();
    };
    h.Step();
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_FLOAT_EQ(placed[0].y, 60);
    // The gap of 20 is the space after the first label plus the space before the second, 10 each.
    EXPECT_FLOAT_EQ(placed[1].y, placed[0].y + placed[0].height + 20);
    EXPECT_GT(placed[1].height, 2 * placed[0].height) << "the long text wraps onto several lines";
    // The height must agree with CalcHeight at the group's width of 300. A narrower width means
    // more lines and so a larger height.
    EXPECT_FLOAT_EQ(placed[1].height, GUI::CalcHeight(longText, 10, 300));
    EXPECT_GT(GUI::CalcHeight(longText, 10, 100), GUI::CalcHeight(longText, 10, 300));
}

TEST_F(Gui, FullScreenFadeCoversEverything) {
    MainCamera();
    SpriteObject("s", SolidSprite(kRed), {0, 0});
    // The callback reads this by reference, so changing it between steps changes the next frame
    // without a new callback.
    float alpha = 1;
    probe->gui = [&] {
        GUI::DrawTexture({0, 0, float(Screen::width()), float(Screen::height())}, Texture::White(), {1, 1, 1, alpha});
    };
    h.Step();
    auto shot = RenderScreen();
    EXPECT_PRED2(Near, PixelAt(shot.get(), Screen::width() / 2, Screen::height() / 2), (Color32{255, 255, 255, 255}));
    alpha = 0.5f;
    h.Step();
    shot = RenderScreen();
    // Half white over red keeps red at 255 and lifts green and blue to 127.5, rounded to 128.
    EXPECT_PRED2(Near, PixelAt(shot.get(), Screen::width() / 2, Screen::height() / 2), (Color32{255, 128, 128, 255}));
    EXPECT_PRED2(Near, PixelAt(shot.get(), 3, 3), (Color32{128, 128, 128, 255})) << "half white over the black background";
}

TEST_F(Gui, CallsOutsideOnGUIAreIgnoredWithOneWarning) {
    EXPECT_FALSE(GUI::inPass());
    EXPECT_FALSE(GUI::Button({0, 0, 100, 100}, "x"));
    GUI::Label({0, 0, 100, 20}, "x");
    // Both the button and the label were called outside a pass, yet the message is logged once.
    EXPECT_EQ(h.CountLog("inside OnGUI only"), 1);
    bool inside = false;
    probe->gui = [&] { inside = GUI::inPass(); };
    h.Step();
    EXPECT_TRUE(inside);
}

// Two frames open a 10 x 10 view and do not close it. If its clip survived, the later full-screen
// texture would not reach (500, 500). The stray EndScrollView must only log and leave the drawing
// after it working.
TEST_F(Gui, UnbalancedScrollViewsDoNotLeakIntoTheNextPass) {
    probe->gui = [&] { GUI::BeginScrollView({0, 0, 10, 10}, {0, 0}, {0, 0, 10, 10}); };
    h.Step(2);
    probe->gui = [&] {
        GUI::EndScrollView();
        GUI::DrawTexture({0, 0, float(Screen::width()), float(Screen::height())}, Texture::White(), Color::White());
    };
    h.Step();
    EXPECT_TRUE(h.LogContains("EndScrollView without BeginScrollView"));
    auto shot = RenderScreen();
    EXPECT_PRED2(Near, PixelAt(shot.get(), 500, 500), (Color32{255, 255, 255, 255})) << "not clipped by last pass's view";
}

}  // namespace
