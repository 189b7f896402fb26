/*
 * Records immediate-mode GUI calls as a flat list of drawing commands, while answering clicks and
 * scrolling at once from the pointer state in GUIInput. BeginPass sets up a scope and a layout
 * covering the screen, calls then add commands already converted to screen coordinates, and
 * EndPass turns them into the finished list that Replay draws. Scroll views push scopes and
 * vertical groups push layouts, and each has to be closed in reverse order. The finished list and
 * a drag in progress carry over between passes.
 */
#include "engine/render/GUI.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/GUIInput.h"

namespace dw {
namespace {

// A press that moves the pointer this far inside a scroll view drags it instead of clicking.
constexpr float kDragThreshold = 6;

// Owns all it needs for a later replay: the text is copied and the texture is kept alive by its
// shared_ptr.
struct Command {
    enum Kind { Fill, Picture, Text, PushClip, PopClip } kind = Fill;
    Rect rect;
    Color color;
    std::shared_ptr<Texture> texture;
    std::string text;
    int fontSize = 0;
    TextAlign align = TextAlign::Left;
    bool wrap = false, middle = false;
};

// The origin is in the coordinates of the enclosing scroll view's content, not the screen. The
// cursor is the height used so far below it.
struct Layout {
    Vector2 origin;
    float width = 0;
    float cursor = 0;
};

struct Scope {
    Vector2 offset;  // content coordinates to screen
    Rect clip;       // screen
    Rect view;       // screen rectangle of the scroll view (the whole screen for the root)
    Vector2 scroll, maxScroll;
    // Size of the layout stack before this scope added its own layout; EndScrollView cuts the
    // stack back to it.
    size_t layoutDepth = 0;
};

struct Drag {
    // Number of the scroll view within the pass, counted in call order, or -1 for none. A drag
    // follows its view across passes only while the views are begun in the same order.
    int view = -1;
    Vector2 startPointer, startScroll;
    bool moved = false;
};

struct State {
    bool inPass = false;
    bool warned = false;
    int width = 0, height = 0;
    // Calls fill the first during a pass; Replay reads the second, the last finished one.
    std::vector<Command> recording, recorded;
    std::vector<Scope> scopes;
    std::vector<Layout> layouts;
    int scrollViews = 0;
    Drag drag;
    bool gestureDragged = false;  // the current press scrolled a view: no clicks on its release
};
State& S() {
    static State s;
    return s;
}

// Rectangles that do not meet give size 0, not a negative one: spans 0 to 10 and 20 to 30 give x0
// = 20, x1 = 10 and width 0.
Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The warning is logged once until Reset, so a misplaced call made on each frame does not flood
// the log.
bool Usable() {
    State& s = S();
    if (s.inPass) return true;
    if (!s.warned) {
        s.warned = true;
        Log::Warning("GUI: drawing and buttons work inside OnGUI only; calls from elsewhere are ignored");
    }
    return false;
}

Rect ToScreen(Rect r) {
    const Vector2 o = S().scopes.back().offset;
    return {r.x + o.x, r.y + o.y, r.width, r.height};
}

// Recorded only when something of it can show.
bool InClip(Rect screen) {
    // Comparisons are strict, so a rectangle that merely touches the clip's edge is left out, as
    // is everything under an empty clip.
    const Rect c = S().scopes.back().clip;
    return c.width > 0 && c.height > 0 && screen.x < c.x + c.width && screen.x + screen.width > c.x &&
           screen.y < c.y + c.height && screen.y + screen.height > c.y;
}

void Record(Command c) { S().recording.push_back(std::move(c)); }

Command Make(Command::Kind kind, Rect rect, Color color = {}) {
    Command c;
    c.kind = kind;
    c.rect = rect;
    c.color = color;
    return c;
}

int Size(int fontSize) { return fontSize > 0 ? fontSize : Font::kDefaultSize; }

}  // namespace

bool GUI::inPass() { return S().inPass; }

void GUI::BeginPass(int width, int height) {
    State& s = S();
    s.inPass = true;
    s.width = width;
    s.height = height;
    s.recording.clear();
    s.scopes.clear();
    s.layouts.clear();
    s.scrollViews = 0;
    const Rect screen{0, 0, float(width), float(height)};
    // This root scope and the layout below stay in place for the whole pass, so scopes.back() and
    // layouts.back() are valid wherever Usable has returned true.
    s.scopes.push_back({{0, 0}, screen, screen, {0, 0}, {0, 0}, 0});
    s.layouts.push_back({{0, 0}, float(width), 0});
    // Cleared by a new press, not by the release, because Button must still see it in the pass
    // where the release arrives.
    if (GUIInput::pressedThisFrame()) s.gestureDragged = false;
}

void GUI::EndPass() {
    State& s = S();
    if (!s.inPass) return;
    // Views left open by a component still pop their clips, so the next drawing is not clipped.
    while (s.scopes.size() > 1) EndScrollView();
    s.inPass = false;
    s.recorded = std::move(s.recording);
    s.recording.clear();
    // With the pointer up the drag is over; gestureDragged stays set until the next press.
    if (!GUIInput::down()) s.drag = Drag{};
    // Comes last, after the pass and the drag check have read the pointer state.
    GUIInput::EndFrame();
}

// Leaves the list as it is, so the same pass can be drawn again, for instance into another
// surface.
void GUI::Replay(DrawContext& ctx) {
    for (const Command& c : S().recorded) {
        switch (c.kind) {
            case Command::Fill: ctx.FillRect(c.rect, c.color); break;
            case Command::Picture:
                if (c.texture) ctx.DrawTexture(*c.texture, {}, c.rect, c.color);
                break;
            case Command::Text: ctx.DrawText(c.text, c.rect, c.fontSize, c.color, c.align, c.wrap, true, c.middle); break;
            case Command::PushClip: ctx.PushClip(c.rect); break;
            case Command::PopClip: ctx.PopClip(); break;
        }
    }
}

void GUI::Reset() {
    State& s = S();
    s = State{};
}

void GUI::DrawTexture(Rect position, const std::shared_ptr<Texture>& texture, Color color) {
    if (!Usable() || !texture) return;
    const Rect r = ToScreen(position);
    if (!InClip(r)) return;
    Command c = Make(Command::Picture, r, color);
    c.texture = texture;
    Record(std::move(c));
}

bool GUI::Button(Rect position, const std::string& caption, int fontSize) {
    if (!Usable()) return false;
    const Rect r = ToScreen(position);
    // Only the visible part reacts: of a button spanning y 90 to 110 in a view clipped at 100,
    // just the upper 10 pixels can be clicked.
    const Rect hit = Intersect(r, S().scopes.back().clip);
    const bool pressedIn = GUIInput::down() && hit.Contains(GUIInput::pressPosition());
    const bool over = hit.Contains(GUIInput::position());
    // Tests where the press and the release happened, not where the pointer is now. It does not
    // depend on drawing, so headless passes report clicks too.
    const bool clicked = GUIInput::releasedThisFrame() && !S().gestureDragged && hit.Contains(GUIInput::pressPosition()) &&
                         hit.Contains(GUIInput::releasePosition());
    if (InClip(r)) {
        // The pressed shade needs the pointer to be still over the button, so sliding off shows
        // that letting go will not click.
        const Color face = pressedIn && over ? Color{0.45f, 0.45f, 0.45f, 0.95f}
                           : over            ? Color{0.33f, 0.33f, 0.33f, 0.9f}
                                             : Color{0.22f, 0.22f, 0.22f, 0.85f};
        const Color edge{0.6f, 0.6f, 0.6f, 0.9f};
        Record(Make(Command::Fill, r, face));
        Record(Make(Command::Fill, {r.x, r.y, r.width, 1}, edge));
        Record(Make(Command::Fill, {r.x, r.y + r.height - 1, r.width, 1}, edge));
        Record(Make(Command::Fill, {r.x, r.y, 1, r.height}, edge));
        Record(Make(Command::Fill, {r.x + r.width - 1, r.y, 1, r.height}, edge));
        if (!caption.empty()) {
            Command t = Make(Command::Text, r, Color::White());
            t.text = caption;
            t.fontSize = Size(fontSize);
            t.align = TextAlign::Center;
            t.middle = true;
            Record(std::move(t));
        }
    }
    return clicked;
}

void GUI::Label(Rect position, const std::string& text, int fontSize, Color color, bool wordWrap, TextAlign align) {
    if (!Usable() || text.empty()) return;
    const Rect r = ToScreen(position);
    // Unwrapped text may run past its rectangle; judge by what it really covers.
    Rect covers = r;
    if (!wordWrap) {
        const Vector2 m = Font::Measure(text, Size(fontSize), 0, true);
        covers.width = std::max(r.width, m.x);
        covers.height = std::max(r.height, m.y);
        // Unwrapped text grows away from its aligned side. For a rectangle 100 wide at x = 50 and
        // text 160 wide, right alignment covers from -10 and centring from 20.
        if (align == TextAlign::Right) covers.x = r.x + r.width - covers.width;
        if (align == TextAlign::Center) covers.x = r.x + (r.width - covers.width) * 0.5f;
    }
    if (!InClip(covers)) return;
    Command c = Make(Command::Text, r, color);
    c.text = text;
    c.fontSize = Size(fontSize);
    c.align = align;
    c.wrap = wordWrap;
    Record(std::move(c));
}

// Measures as rich text with the same size rule as Label, so both agree. It needs no open pass.
float GUI::CalcHeight(const std::string& text, int fontSize, float width) {
    return Font::Measure(text, Size(fontSize), width, true).y;
}

// The caller keeps the scroll value and passes it back in on the next pass. Outside a pass it is
// returned unchanged.
Vector2 GUI::BeginScrollView(Rect view, Vector2 scroll, Rect content) {
    if (!Usable()) return scroll;
    State& s = S();
    const int index = s.scrollViews++;
    const Rect screenView = ToScreen(view);
    const Rect clip = Intersect(screenView, s.scopes.back().clip);
    const Vector2 maxScroll{std::max(0.0f, content.width - view.width), std::max(0.0f, content.height - view.height)};

    // The innermost view under a new press takes the drag: inner views are begun after their parents.
    if (GUIInput::pressedThisFrame() && clip.Contains(GUIInput::pressPosition()))
        s.drag = {index, GUIInput::pressPosition(), scroll, false};
    if (s.drag.view == index && GUIInput::down()) {
        const Vector2 delta = GUIInput::position() - s.drag.startPointer;
        // Until the pointer has moved more than 6 pixels the press may still be a click. Once
        // passed, moving back does not undo it, and the release clicks no button.
        if (!s.drag.moved && delta.Magnitude() > kDragThreshold) {
            s.drag.moved = true;
            s.gestureDragged = true;
        }
        // Worked out from the start of the drag, so no error builds up. With a start scroll of 100
        // and the pointer going from 300 to 280, delta is -20 and the scroll becomes 120.
        if (s.drag.moved) scroll = s.drag.startScroll - delta;
    }
    // Applies without a drag as well, so a scroll left too large by shrunken content is pulled
    // back.
    scroll = {std::clamp(scroll.x, 0.0f, maxScroll.x), std::clamp(scroll.y, 0.0f, maxScroll.y)};

    Record(Make(Command::PushClip, clip, {}));
    // The offset moves content against the scroll: with the view at screen y 50 and a scroll of
    // 30, content y 40 lands at 60. The clip is already cut to the parent's, so nested views
    // cannot draw outside it.
    s.scopes.push_back({{screenView.x - scroll.x, screenView.y - scroll.y}, clip, screenView, scroll, maxScroll, s.layouts.size()});
    s.layouts.push_back({{0, 0}, content.width, 0});
    return scroll;
}

void GUI::EndScrollView() {
    if (!Usable()) return;
    State& s = S();
    if (s.scopes.size() <= 1) {
        Log::Warning("GUI: EndScrollView without BeginScrollView; ignored");
        return;
    }
    const Scope scope = s.scopes.back();
    s.scopes.pop_back();
    // Also drops vertical groups opened inside the view and never closed. The outer layout's
    // cursor does not move, since the view was placed by an explicit rectangle.
    s.layouts.resize(scope.layoutDepth);
    // A thin bar on the right shows where the view is in a taller content.
    if (scope.maxScroll.y > 0 && scope.view.height > 0) {
        const float total = scope.view.height + scope.maxScroll.y;
        // A view 200 high over content 800 high gets a bar of 200 * 200 / 800 = 50. Scrolled to
        // 300 of 600, it sits 75 below the view's top. The minimum of 8 keeps it visible for very
        // long content.
        const float h = std::max(8.0f, scope.view.height * scope.view.height / total);
        const float y = scope.view.y + (scope.view.height - h) * (scope.scroll.y / scope.maxScroll.y);
        Record(Make(Command::Fill, {scope.view.x + scope.view.width - 4, y, 3, h}, {1, 1, 1, 0.35f}));
    }
    // Recorded after the bar, so the bar is clipped to the view as well.
    Record(Make(Command::PopClip, {}, {}));
}

void GUI::BeginVertical(Rect area) {
    if (!Usable()) return;
    const Layout& parent = S().layouts.back();
    // Starts below what the parent has already stacked, and area.y adds a gap on top of that.
    const Vector2 origin = parent.origin + Vector2{area.x, area.y + parent.cursor};
    // A width of 0 or less takes what remains of the parent's width to the right of area.x.
    S().layouts.push_back({origin, area.width > 0 ? area.width : parent.width - area.x, 0});
}

void GUI::EndVertical() {
    if (!Usable()) return;
    State& s = S();
    // The scope's own layout cannot be closed from here, so an extra EndVertical does not reach
    // into the layouts outside the scroll view.
    const size_t floor = s.scopes.back().layoutDepth + 1;
    if (s.layouts.size() <= floor) {
        Log::Warning("GUI: EndVertical without BeginVertical; ignored");
        return;
    }
    const Layout done = s.layouts.back();
    s.layouts.pop_back();
    // Moves the parent's cursor to the child's bottom, gap included. With the parent at origin 0
    // and cursor 20 and an area.y of 5, the child starts at 25; after 60 pixels of content the
    // parent continues at 85.
    s.layouts.back().cursor = (done.origin.y + done.cursor) - s.layouts.back().origin.y;
}

void GUI::Space(float pixels) {
    if (!Usable()) return;
    S().layouts.back().cursor += pixels;
}

Rect GUI::LayoutRect(float height) {
    if (!Usable()) return {};
    Layout& l = S().layouts.back();
    // A negative height counts as 0, so the cursor does not move back over earlier elements.
    const Rect r{l.origin.x, l.origin.y + l.cursor, l.width, std::max(0.0f, height)};
    l.cursor += r.height;
    return r;
}

Rect GUI::LayoutLabel(const std::string& text, int fontSize, Color color, bool wordWrap) {
    if (!Usable()) return {};
    const float width = S().layouts.back().width;
    // Measured with the width and size that Label will use, so the reserved rectangle matches the
    // drawn text and the next element starts below it.
    const float h = wordWrap ? CalcHeight(text, fontSize, width) : Font::Measure(text, Size(fontSize), 0, true).y;
    const Rect r = LayoutRect(h);
    Label(r, text, fontSize, color, wordWrap);
    return r;
}

bool GUI::LayoutButton(const std::string& caption, float height, int fontSize) {
    if (!Usable()) return false;
    // The space is taken even if the button is scrolled out of sight, so elements below it keep
    // their places.
    return Button(LayoutRect(height), caption, fontSize);
}

}  // namespace dw
