/*
 * Collects SDL's events and injected ones in a single queue, then turns them into finger and key
 * events once a frame. HandleSdlEvent and the Inject methods only append a Pending; ProcessFrame
 * hands each one to Process, which updates the tracked fingers and held keys and reports changes
 * through Emit. PollSdlEvents has to run before ProcessFrame for the device's newest events to
 * count in the same frame. All of it shares one static State, and the query methods read what the
 * last ProcessFrame left there. Positions are converted to bottom-left pixels when an SDL event is
 * queued, and back to top-left for the GUI and the trace.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/Window.h"
#include "engine/render/detail/GUIInput.h"

namespace dw {

const char* ToString(InputEvent::Kind kind) {
    switch (kind) {
        case InputEvent::Kind::FingerDown: return "down";
        case InputEvent::Kind::FingerMove: return "move";
        case InputEvent::Kind::FingerUp: return "up";
        case InputEvent::Kind::KeyDown: return "key";
    }
    return "?";
}

namespace {

// Which physical pointer a device event belongs to: a touch (device, finger) or the mouse.
struct DeviceKey {
    int64_t touch = 0;
    int64_t finger = 0;
    bool operator==(const DeviceKey&) const = default;
};
constexpr DeviceKey kMouseKey{INT64_MIN, 0};

// One queued request. Injected entries name their finger by index, device entries by DeviceKey,
// and Process looks the finger up accordingly.
struct Pending {
    enum class Type { Down, Move, Up, Key, KeyUp, ReleaseDevice };
    Type type = Type::Down;
    bool injected = false;
    DeviceKey device;
    int finger = -1;  // injected events name the index
    Vector2 position;
    // False for an injected up, which then lifts the finger where it last was.
    bool hasPosition = false;
    SDL_Keycode key = SDLK_UNKNOWN;
    bool back = false;
};

struct Tracked {
    Finger finger;
    bool injected = false;
    DeviceKey device;
};

struct State {
    std::vector<Pending> queue;
    std::vector<Tracked> tracked;  // sorted by index
    std::vector<Finger> fingers;   // the public view of `tracked`
    std::vector<InputEvent> frameEvents;
    // keysDown lasts one frame, keysHeld until the key's release, and injectedHeld lists the keys
    // the next ProcessFrame has to release itself, since no key-up is queued for them.
    std::vector<SDL_Keycode> keysDown, keysHeld, injectedHeld;
    bool backDown = false;
    // Kept after finger 0 lifts, so the GUI still gets a position in frames without a pointer.
    Vector2 lastPointerTopLeft;
};
State& S() {
    static State s;
    return s;
}

// The window's share of SDL's events (resizes, focus, close, keys such as F11).
void ForwardToWindow(const SDL_Event& event) { Window::HandleEvent(event); }

// The immediate-mode GUI's pointer: finger 0, in top-left pixels.
void FeedGuiPointer(bool down, Vector2 topLeft) { GUIInput::SetPointer(down, topLeft); }

// The screen in pixels, and pixels per window point: mouse events come in
// points, and a high-density display draws more pixels than that.
struct ScreenMetrics {
    float width, height;
    float pixelsPerPointX = 1, pixelsPerPointY = 1;
};
ScreenMetrics Metrics() {
    const WindowSize size = Window::Size();
    ScreenMetrics m{float(size.width), float(size.height)};
    if (SDL_Window* w = Window::Handle()) {
        int pw = 0, ph = 0;
        SDL_GetWindowSize(w, &pw, &ph);
        // Without a window, or with a size of zero, the scale stays 1 and nothing is divided by
        // zero.
        if (pw > 0 && ph > 0) {
            // A window 800 points wide that draws 1600 pixels gives 2 pixels per point.
            m.pixelsPerPointX = m.width / float(pw);
            m.pixelsPerPointY = m.height / float(ph);
        }
    }
    return m;
}

Vector2 MousePixels(int x, int y) {
    const ScreenMetrics m = Metrics();
    // Scaled first, then flipped, because the height is already in pixels: with a height of 1200
    // and a scale of 2, y 100 becomes 1200 - 200 = 1000.
    return {float(x) * m.pixelsPerPointX, m.height - float(y) * m.pixelsPerPointY};
}

// Desktop players reach for either Escape or BackSpace to go back.
bool IsBackKey(SDL_Keycode key, SDL_Scancode scancode) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK || scancode == SDL_SCANCODE_AC_BACK;
}

void Queue(Pending p) {
    auto& q = S().queue;
    // A fast mouse reports many motions a frame; only the newest position of a pointer matters.
    if (p.type == Pending::Type::Move && !p.injected && !q.empty()) {
        // Merges only with the newest entry. A press, a release or another pointer's move in
        // between keeps both moves, so the order of events is preserved. Injected moves are never
        // merged, so a script gets each of its steps.
        Pending& last = q.back();
        if (last.type == Pending::Type::Move && !last.injected && last.device == p.device) {
            last.position = p.position;
            return;
        }
    }
    q.push_back(p);
}

Tracked* FindByIndex(int index) {
    for (auto& t : S().tracked)
        if (t.finger.index == index) return &t;
    return nullptr;
}

// Injected fingers are skipped because they all carry the default key, which says nothing about a
// device.
Tracked* FindByDevice(const DeviceKey& key) {
    for (auto& t : S().tracked)
        if (!t.injected && t.device == key) return &t;
    return nullptr;
}

// With fingers 0 and 2 down this returns 1. It returns -1 when all kMaxFingers indices are taken,
// and Process then drops the press; that pointer's later moves and release find no finger and are
// dropped as well.
int LowestFreeIndex() {
    for (int i = 0; i < Input::kMaxFingers; ++i)
        if (!FindByIndex(i)) return i;
    return -1;
}

// Stamps the event with the current frame and unscaled time, then stores it, traces it and
// notifies listeners, in that order. A listener therefore already finds the event in
// frameEvents(). Callers update the tracked state first.
void Emit(InputEvent e, bool injected) {
    e.frame = Time::frameCount();
    e.time = Time::unscaledTime();
    e.injected = injected;
    S().frameEvents.push_back(e);
    if (Trace::IsOpen()) {
        nlohmann::json f = {{"kind", ToString(e.kind)}};
        if (e.kind == InputEvent::Kind::KeyDown) {
            f["key"] = e.back ? std::string("back") : std::string(SDL_GetKeyName(e.key));
        } else {
            // Traces read like scripts: pixels from the top-left corner.
            const Vector2 topLeft = Input::BottomLeftToTopLeft(e.position);
            f["finger"] = e.finger;
            f["x"] = topLeft.x;
            f["y"] = topLeft.y;
        }
        Trace::Write("input", f);
    }
    Input::OnEvent.Emit(e);
}

// Inserts at the place that keeps `tracked` sorted by index, which fingers() relies on for its
// order. The caller must have checked that the index is free, as no duplicate test is made here.
void AddTracked(int index, Vector2 pos, bool injected, DeviceKey device) {
    Tracked t;
    t.finger.index = index;
    t.finger.position = pos;
    t.finger.startPosition = pos;
    t.finger.startTime = Time::unscaledTime();
    t.finger.startFrame = Time::frameCount();
    t.injected = injected;
    t.device = device;
    auto& v = S().tracked;
    v.insert(std::upper_bound(v.begin(), v.end(), index, [](int i, const Tracked& x) { return i < x.finger.index; }), t);
    InputEvent e;
    e.kind = InputEvent::Kind::FingerDown;
    e.finger = index;
    e.position = pos;
    Emit(e, injected);
}

void MoveTracked(Tracked& t, Vector2 pos, bool injected) {
    // An unchanged position makes no event, so a release at the finger's last position sends only
    // the up.
    if (t.finger.position == pos) return;
    t.finger.position = pos;
    InputEvent e;
    e.kind = InputEvent::Kind::FingerMove;
    e.finger = t.finger.index;
    e.position = pos;
    Emit(e, injected);
}

void RemoveTracked(int index, bool injected) {
    auto& v = S().tracked;
    auto it = std::find_if(v.begin(), v.end(), [&](const Tracked& t) { return t.finger.index == index; });
    if (it == v.end()) return;
    InputEvent e;
    e.kind = InputEvent::Kind::FingerUp;
    e.finger = index;
    // Read before the erase, which invalidates the iterator. The finger is already gone from
    // `tracked` when listeners hear of the up.
    e.position = it->finger.position;
    v.erase(it);
    Emit(e, injected);
}

// Applies one queued entry to the state. Entries that do not fit, such as a move of a finger that
// is not down, are dropped: with a warning if injected, silently if they come from a device, where
// a move can follow a press that was never tracked.
void Process(const Pending& p) {
    auto& s = S();
    switch (p.type) {
        case Pending::Type::Down: {
            if (p.injected) {
                if (p.finger < 0 || p.finger >= Input::kMaxFingers) {
                    Log::Warning("Input: injected finger " + std::to_string(p.finger) + " is out of range 0.." +
                                 std::to_string(Input::kMaxFingers - 1) + "; ignored");
                    return;
                }
                if (FindByIndex(p.finger)) {
                    Log::Warning("Input: injected finger " + std::to_string(p.finger) + " is already down; ignored");
                    return;
                }
                AddTracked(p.finger, p.position, true, {});
                return;
            }
            if (Tracked* t = FindByDevice(p.device)) {  // a down we already saw: treat as a move
                MoveTracked(*t, p.position, false);
                return;
            }
            // Device fingers take the lowest index not in use, and injected fingers occupy indices
            // too: with an injected finger 0 down, a mouse press becomes finger 1.
            const int index = LowestFreeIndex();
            if (index >= 0) AddTracked(index, p.position, false, p.device);
            return;
        }
        case Pending::Type::Move:
        case Pending::Type::Up: {
            Tracked* t = p.injected ? FindByIndex(p.finger) : FindByDevice(p.device);
            if (!t) {
                if (p.injected)
                    Log::Warning("Input: injected finger " + std::to_string(p.finger) + " is not down; its " +
                                 (p.type == Pending::Type::Move ? "move" : "up") + " is ignored");
                return;
            }
            // The move goes first, so listeners see the finger reach its final position before it
            // lifts, and the up reports that position.
            if (p.hasPosition) MoveTracked(*t, p.position, p.injected);
            if (p.type == Pending::Type::Up) RemoveTracked(t->finger.index, p.injected);
            return;
        }
        case Pending::Type::Key: {
            // Both lists hold a key once, even if it is pressed twice before the same frame, while
            // an event is still emitted for each press.
            if (std::find(s.keysDown.begin(), s.keysDown.end(), p.key) == s.keysDown.end()) s.keysDown.push_back(p.key);
            if (std::find(s.keysHeld.begin(), s.keysHeld.end(), p.key) == s.keysHeld.end()) s.keysHeld.push_back(p.key);
            if (p.injected) s.injectedHeld.push_back(p.key);
            if (p.back) s.backDown = true;
            InputEvent e;
            e.kind = InputEvent::Kind::KeyDown;
            e.key = p.key;
            e.back = p.back;
            Emit(e, p.injected);
            return;
        }
        // Releases change only the held state; no InputEvent is made for them.
        case Pending::Type::KeyUp:
            std::erase(s.keysHeld, p.key);
            return;
        case Pending::Type::ReleaseDevice: {
            // The indices are gathered first because RemoveTracked erases from the vector being
            // walked. Injected fingers stay down, since losing focus does not affect a script.
            std::vector<int> deviceFingers;
            for (const auto& t : s.tracked)
                if (!t.injected) deviceFingers.push_back(t.finger.index);
            for (int index : deviceFingers) RemoveTracked(index, false);
            return;
        }
    }
}

}  // namespace

const std::vector<Finger>& Input::fingers() { return S().fingers; }

// Searches the public list, which is rebuilt at the end of ProcessFrame; an OnEvent listener still
// sees the previous frame's fingers here.
const Finger* Input::GetFinger(int index) {
    for (const auto& f : S().fingers)
        if (f.index == index) return &f;
    return nullptr;
}

bool Input::GetBackKeyDown() { return S().backDown; }

bool Input::GetKeyDown(SDL_Keycode key) {
    const auto& k = S().keysDown;
    return std::find(k.begin(), k.end(), key) != k.end();
}

bool Input::GetKey(SDL_Keycode key) {
    const auto& k = S().keysHeld;
    return std::find(k.begin(), k.end(), key) != k.end();
}

const std::vector<InputEvent>& Input::frameEvents() { return S().frameEvents; }

// Only queues the press. The index is checked when the entry is processed, because earlier entries
// in the queue may still take or free it.
void Input::InjectFingerDown(int finger, Vector2 pos) {
    Pending p;
    p.type = Pending::Type::Down;
    p.injected = true;
    p.finger = finger;
    p.position = pos;
    p.hasPosition = true;
    Queue(p);
}

void Input::InjectFingerMove(int finger, Vector2 pos) {
    Pending p;
    p.type = Pending::Type::Move;
    p.injected = true;
    p.finger = finger;
    p.position = pos;
    p.hasPosition = true;
    Queue(p);
}

void Input::InjectFingerUp(int finger) {
    Pending p;
    p.type = Pending::Type::Up;
    p.injected = true;
    p.finger = finger;
    Queue(p);
}

void Input::InjectKeyDown(SDL_Keycode key) {
    Pending p;
    p.type = Pending::Type::Key;
    p.injected = true;
    p.key = key;
    // No scancode is known here, so the keycode alone decides whether this is the back key.
    p.back = IsBackKey(key, SDL_SCANCODE_UNKNOWN);
    Queue(p);
}

bool Input::InjectKeyDown(const std::string& keyName) {
    SDL_Keycode key = SDLK_UNKNOWN;
    if (keyName == "back") {
        // Any key accepted by IsBackKey would do; the resulting event is marked as back and also
        // reports Escape as its key.
        key = SDLK_ESCAPE;
    } else {
        // SDL's own lookup needs its keyboard started for named keys; scancodes do not.
        key = SDL_GetKeyFromName(keyName.c_str());
        if (key == SDLK_UNKNOWN) {
            const SDL_Scancode sc = SDL_GetScancodeFromName(keyName.c_str());
            // These keys have keycodes based on their characters, which SDL_SCANCODE_TO_KEYCODE
            // would not produce, so they are mapped by hand. The macro serves the remaining keys,
            // such as the arrows.
            if (sc == SDL_SCANCODE_SPACE) key = SDLK_SPACE;
            else if (sc == SDL_SCANCODE_RETURN) key = SDLK_RETURN;
            else if (sc == SDL_SCANCODE_ESCAPE) key = SDLK_ESCAPE;
            else if (sc == SDL_SCANCODE_TAB) key = SDLK_TAB;
            else if (sc == SDL_SCANCODE_BACKSPACE) key = SDLK_BACKSPACE;
            else if (sc != SDL_SCANCODE_UNKNOWN) key = SDL_SCANCODE_TO_KEYCODE(sc);
        }
    }
    if (key == SDLK_UNKNOWN) {
        Log::Warning("Input: unknown key name '" + keyName + "'");
        return false;
    }
    InjectKeyDown(key);
    return true;
}


float Input::screenHeight() { return Metrics().height; }

// The flip is its own inverse, so both directions use the same formula: at a height of 720, y 100
// becomes 620, and 620 becomes 100 again.
Vector2 Input::TopLeftToBottomLeft(Vector2 p) { return {p.x, screenHeight() - p.y}; }
Vector2 Input::BottomLeftToTopLeft(Vector2 p) { return {p.x, screenHeight() - p.y}; }

// Returns true also for input that is deliberately ignored, such as the right mouse button, so
// true means the event was recognized as input and not that something was queued.
bool Input::HandleSdlEvent(const SDL_Event& ev) {
    Pending p;
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events SDL makes from touches: the touch itself is already counted.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return true;
            p.type = ev.type == SDL_MOUSEBUTTONDOWN ? Pending::Type::Down : Pending::Type::Up;
            p.device = kMouseKey;
            p.position = MousePixels(ev.button.x, ev.button.y);
            p.hasPosition = true;
            Queue(p);
            return true;
        case SDL_MOUSEMOTION:
            // Motion counts only while the left button is held; a hovering mouse is not a finger.
            if (ev.motion.which == SDL_TOUCH_MOUSEID || !(ev.motion.state & SDL_BUTTON_LMASK)) return true;
            p.type = Pending::Type::Move;
            p.device = kMouseKey;
            p.position = MousePixels(ev.motion.x, ev.motion.y);
            p.hasPosition = true;
            Queue(p);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touches SDL makes from the mouse: the mouse is already a finger.
            if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            const ScreenMetrics m = Metrics();
            p.type = ev.type == SDL_FINGERDOWN ? Pending::Type::Down
                     : ev.type == SDL_FINGERUP ? Pending::Type::Up
                                               : Pending::Type::Move;
            p.device = {int64_t(ev.tfinger.touchId), int64_t(ev.tfinger.fingerId)};
            // SDL reports touches as fractions of the window from the top-left. On a 1280 by 720
            // screen, (0.25, 0.25) becomes (320, 720 - 180) = (320, 540).
            p.position = {ev.tfinger.x * m.width, m.height - ev.tfinger.y * m.height};
            p.hasPosition = true;
            Queue(p);
            return true;
        }
        case SDL_KEYDOWN:
            // Auto-repeats are dropped, so GetKeyDown is true only for the actual press and not
            // again while the key is held.
            if (ev.key.repeat) return true;
            p.type = Pending::Type::Key;
            p.key = ev.key.keysym.sym;
            p.back = IsBackKey(ev.key.keysym.sym, ev.key.keysym.scancode);
            Queue(p);
            return true;
        case SDL_KEYUP:
            p.type = Pending::Type::KeyUp;
            p.key = ev.key.keysym.sym;
            Queue(p);
            return true;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // A button or finger held while focus goes never reports its release.
                p.type = Pending::Type::ReleaseDevice;
                Queue(p);
            }
            // False even after queuing the release, so the window is told about the focus change
            // too.
            return false;
        default:
            return false;
    }
}

void Input::PollSdlEvents() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        const bool input = HandleSdlEvent(ev);
        // Key events are input and still go to the window, which has keys of its own.
        if (!input || ev.type == SDL_KEYDOWN || ev.type == SDL_KEYUP) ForwardToWindow(ev);
        if (ev.type == SDL_QUIT) Platform::Quit();
    }
}

// The order matters: last frame's results are cleared, the queue is processed, the public finger
// list is rebuilt, and the GUI is fed last, from the finished events and fingers.
void Input::ProcessFrame() {
    auto& s = S();
    s.frameEvents.clear();
    s.keysDown.clear();
    s.backDown = false;
    // An injected key is held for exactly the frame that processed it. Releasing it before the
    // queue runs lets a key injected again for this frame count as held once more.
    for (SDL_Keycode k : s.injectedHeld) std::erase(s.keysHeld, k);
    s.injectedHeld.clear();

    // Events injected by listeners while we process wait for the next frame.
    std::vector<Pending> queue;
    queue.swap(s.queue);
    for (const Pending& p : queue) Process(p);

    s.fingers.clear();
    for (const auto& t : s.tracked) s.fingers.push_back(t.finger);

    // Every press and release of finger 0 in order, so a tap within one frame still reaches the GUI.
    for (const InputEvent& e : s.frameEvents) {
        if (e.finger != 0) continue;
        // Moves update the position as well, but only presses and releases are passed on one by
        // one.
        s.lastPointerTopLeft = BottomLeftToTopLeft(e.position);
        if (e.kind == InputEvent::Kind::FingerDown || e.kind == InputEvent::Kind::FingerUp)
            FeedGuiPointer(e.kind == InputEvent::Kind::FingerDown, s.lastPointerTopLeft);
    }
    // Sent every frame, so the GUI also learns of moves and ends on the true state: after a press
    // and release within one frame it has seen down, up, and then up again.
    FeedGuiPointer(GetFinger(0) != nullptr, s.lastPointerTopLeft);
}

void Input::Reset() {
    // Drops queued entries, fingers and held keys without emitting any up events.
    S() = State{};
    OnEvent.Clear();
}

}  // namespace dw
