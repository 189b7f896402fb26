#pragma once
// Immediate-mode drawing for components' OnGUI: textures, buttons, labels and
// scroll views, in GUI pixels with the origin at the top-left of the screen.
// Calls are valid inside OnGUI only (elsewhere they are ignored with one
// warning). They are drawn in call order over everything else: the world, then
// the UI toolkit's overlays, then these. On headless frames that take no
// screenshot nothing is drawn, but layout, heights and clicks still work.
//
//     void MyDebug::OnGUI() {
//         if (GUI::Button({W - 140, H - 70, 50, 50}, "Clear", 20)) Clear();
//         scroll = GUI::BeginScrollView({25, 10, 0.8f * W, 0.5f * H}, scroll, {0, 0, 0.8f * W, 75300});
//         GUI::BeginVertical({0, 50, W, 0});
//         for (const auto& e : entries) { GUI::Space(10); GUI::LayoutLabel(e, 10, Color::Black(), true); GUI::Space(10); }
//         GUI::EndVertical();
//         GUI::EndScrollView();
//     }
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Font.h"

namespace dw {

class DrawContext;
class Texture;

class GUI {
public:
    // The texture stretched over `position`, tinted by `color` (a full-screen white texture makes a fade).
    static void DrawTexture(Rect position, const std::shared_ptr<Texture>& texture, Color color = Color::White());
    // A button with a centred caption; true in the pass after a press and a release both inside it
    // (not when the press dragged a scroll view). fontSize in pixels; 0: the default size.
    static bool Button(Rect position, const std::string& caption, int fontSize = 0);
    // Text from the top-left of `position`; wordWrap wraps at its width. Rich-text colour tags apply.
    static void Label(Rect position, const std::string& text, int fontSize = 0, Color color = kTextColor, bool wordWrap = false,
                      TextAlign align = TextAlign::Left);
    // Height in pixels that Label needs for `text` wrapped at `width` pixels.
    static float CalcHeight(const std::string& text, int fontSize, float width);

    // A clipped view of a larger content rectangle, scrolled by `scroll` (pixels). Dragging inside it
    // scrolls; returns the new scroll, clamped to the content. Until EndScrollView, positions are in the
    // content's coordinates.
    static Vector2 BeginScrollView(Rect view, Vector2 scroll, Rect content);
    static void EndScrollView();

    // A vertical layout: elements stack down from area's top-left, area.width wide. Each pass starts with
    // one over the whole screen, and each scroll view with one over its content.
    static void BeginVertical(Rect area);
    static void EndVertical();
    static void Space(float pixels);
    // The next `height` pixels of the current layout.
    static Rect LayoutRect(float height);
    // A label as wide as the layout and as tall as its text needs; returns where it went.
    static Rect LayoutLabel(const std::string& text, int fontSize = 0, Color color = kTextColor, bool wordWrap = true);
    static bool LayoutButton(const std::string& caption, float height, int fontSize = 0);

    static bool inPass();
    static constexpr Color kTextColor{0.92f, 0.92f, 0.92f, 1};

    // Engine: start a pass for a screen of width x height pixels, end it, draw what it recorded.
    static void BeginPass(int width, int height);
    static void EndPass();
    static void Replay(DrawContext& ctx);
    static void Reset();
};

}  // namespace dw
