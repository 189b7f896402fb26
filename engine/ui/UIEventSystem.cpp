/*
 * Turns a frame's finger input into calls on UIEventHandler components. ProcessFrame places the UI
 * roots, then hands events in order to FingerDown, FingerMove and FingerUp, which keep one Touch
 * per finger. The object hit at the press stays the target until the finger lifts, whatever lies
 * under it later. Send does the delivery and records the object and finger that the current-touch
 * queries report.
 */
#include "engine/ui/UIEventSystem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameSettings.h"
#include "engine/input/Input.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/detail/UIHitTest.h"

namespace dw {

// Pulls the whole toolkit into any program that links this file.

namespace {

constexpr float kDefaultDragThreshold = 10;

// One finger's press. The object is held by Ref since it may be destroyed before the finger lifts.
struct Touch {
    bool down = false;
    bool dragging = false;
    Ref<GameObject> pressed;
    Vector2 pressPosition;
    Vector2 lastPosition;
};

struct State {
    Touch touches[Input::kMaxFingers];
    Ref<GameObject> hovered;
    Ref<GameObject> delivering;
    int deliveringFinger = -1;
    int latestFinger = -1;
    float threshold = -1;  // < 0: not read from the settings yet
};
State& S() {
    static State s;
    return s;
}

// Calls the handlers on one object; an inactive or destroyed object gets nothing.
template <class F> void Send(GameObject* go, int finger, F&& call) {
    if (!go || !go->IsAlive() || !go->activeInHierarchy()) return;
    // The targets are collected first because a handler may add or remove components, which would
    // upset a loop over the live list.
    std::vector<Ref<Component>> targets;
    targets.reserve(go->components().size());
    for (const auto& c : go->components())
        if (dynamic_cast<UIEventHandler*>(c.get())) targets.emplace_back(c.get());
    State& s = S();
    // The previous delivery is put back at the end, so a Send made from inside a handler leaves
    // the outer one's values right.
    const Ref<GameObject> before = s.delivering;
    const int beforeFinger = s.deliveringFinger;
    s.delivering.reset(go);
    s.deliveringFinger = finger;
    for (const Ref<Component>& r : targets) {
        Component* c = r.get();
        // An earlier handler in this loop may have destroyed or disabled this one.
        if (!c || !c->isActiveAndEnabled()) continue;
        call(*dynamic_cast<UIEventHandler*>(c));
    }
    s.delivering = before;
    s.deliveringFinger = beforeFinger;
}

void FingerDown(int finger, Vector2 pos) {
    State& s = S();
    Touch& t = s.touches[finger];
    // A fresh Touch drops whatever an earlier press left, such as a press whose release never
    // came.
    t = Touch{};
    t.down = true;
    t.pressPosition = t.lastPosition = pos;
    GameObject* hit = UIEventSystem::Raycast(pos);
    s.hovered.reset(hit);
    t.pressed.reset(hit);
    s.latestFinger = finger;
    Send(hit, finger, [](UIEventHandler& h) { h.OnPress(true); });
}

void FingerMove(int finger, Vector2 pos) {
    State& s = S();
    Touch& t = s.touches[finger];
    if (!t.down) return;
    const Vector2 previous = t.lastPosition;
    t.lastPosition = pos;
    // Hover follows the finger, while drags below keep going to the pressed object.
    s.hovered.reset(UIEventSystem::Raycast(pos));
    GameObject* target = t.pressed.get();
    if (!target) return;
    if (!t.dragging) {
        // With a threshold of 10, a press at x 100 moved to 106 sends nothing. Moving on to 112
        // sends the drag start and a drag of 12, and then 115 sends a drag of 3.
        if (Vector2::Distance(pos, t.pressPosition) <= UIEventSystem::dragThreshold()) return;
        t.dragging = true;
        Send(target, finger, [](UIEventHandler& h) { h.OnDragStart(); });
        // The first drag carries the way from the press, so dragged things keep up with the finger.
        const Vector2 delta = pos - t.pressPosition;
        // The object is fetched again because OnDragStart may have destroyed it.
        Send(t.pressed.get(), finger, [delta](UIEventHandler& h) { h.OnDrag(delta); });
        return;
    }
    const Vector2 delta = pos - previous;
    if (delta == Vector2{}) return;
    Send(target, finger, [delta](UIEventHandler& h) { h.OnDrag(delta); });
}

void FingerUp(int finger, Vector2 pos) {
    State& s = S();
    Touch& t = s.touches[finger];
    if (!t.down) return;
    // A release away from the last known position counts as a move first, so a fast flick still
    // becomes a drag and not a click.
    if (pos != t.lastPosition) FingerMove(finger, pos);
    // The touch is cleared before delivery, so handlers that ask for pressedObject already find
    // this finger up. The copy keeps what the calls below need.
    const Touch ended = t;
    t = Touch{};
    GameObject* target = ended.pressed.get();
    if (!target) return;
    if (ended.dragging) Send(target, finger, [](UIEventHandler& h) { h.OnDragEnd(); });
    Send(ended.pressed.get(), finger, [](UIEventHandler& h) { h.OnPress(false); });
    // The click follows the release, and a press that became a drag gives none.
    if (!ended.dragging) Send(ended.pressed.get(), finger, [](UIEventHandler& h) { h.OnClick(); });
}

}  // namespace

GameObject* UIEventSystem::hoveredObject() { return S().hovered.get(); }

GameObject* UIEventSystem::currentTouchObject() {
    State& s = S();
    if (s.deliveringFinger >= 0) return s.delivering.get();
    // The latest finger may be down over nothing, which returns nullptr here without looking at
    // the other fingers.
    if (s.latestFinger >= 0 && s.touches[s.latestFinger].down) return s.touches[s.latestFinger].pressed.get();
    for (const Touch& t : s.touches)
        if (t.down && t.pressed) return t.pressed.get();
    return nullptr;
}

int UIEventSystem::currentTouchID() { return S().deliveringFinger; }

GameObject* UIEventSystem::pressedObject(int finger) {
    if (finger < 0 || finger >= Input::kMaxFingers) return nullptr;
    const Touch& t = S().touches[finger];
    return t.down ? t.pressed.get() : nullptr;
}

float UIEventSystem::dragThreshold() {
    State& s = S();
    if (s.threshold < 0) {
        // The default is stored before the settings are read, so a missing, non-numeric or
        // negative entry leaves 10 in place and the lookup isn't repeated.
        s.threshold = kDefaultDragThreshold;
        const auto& j = GameSettings::Json();
        if (j.contains("ui") && j["ui"].is_object() && j["ui"].contains("dragThreshold")) {
            const auto& v = j["ui"]["dragThreshold"];
            if (v.is_number() && v.get<double>() >= 0) s.threshold = float(v.get<double>());
        }
    }
    return s.threshold;
}

void UIEventSystem::setDragThreshold(float pixels) { S().threshold = std::max(0.0f, pixels); }

GameObject* UIEventSystem::Raycast(Vector2 screenPx) {
    const std::vector<GameObject*> hits = UIHitTest::RaycastAll(screenPx);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<GameObject*> UIEventSystem::RaycastAll(Vector2 screenPx) { return UIHitTest::RaycastAll(screenPx); }

void UIEventSystem::ProcessFrame() {
    UIRoot::PlaceAll();
    // Handlers may inject more input; only this frame's events are ours.
    const std::vector<InputEvent> events = Input::frameEvents();
    for (const InputEvent& e : events) {
        // The finger indexes the touches array, so numbers outside it are dropped.
        if (e.finger < 0 || e.finger >= Input::kMaxFingers) continue;
        switch (e.kind) {
            case InputEvent::Kind::FingerDown: FingerDown(e.finger, e.position); break;
            case InputEvent::Kind::FingerMove: FingerMove(e.finger, e.position); break;
            case InputEvent::Kind::FingerUp: FingerUp(e.finger, e.position); break;
            case InputEvent::Kind::KeyDown: break;
        }
    }
}

// This also forgets a threshold set by setDragThreshold; the next query reads the settings again.
void UIEventSystem::Reset() { S() = State{}; }

}  // namespace dw
