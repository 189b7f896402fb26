/*
 * Turns the frame's input events into the finger and tap signals. Dispatch walks the events in
 * order, keeps a Track for each pressed finger from one frame to the next, and at the release
 * compares it with the recognizer's limits to decide whether it was a tap. The recognizer only
 * supplies the limits and the permission to send; tracks and the tap run live in one static State
 * that outlasts it. Input::ProcessFrame has to run before Dispatch, since it rebuilds the event
 * list read here.
 */
#include "engine/input/FingerGestures.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace dw {
namespace {

struct Track {
    int index = 0;
    Vector2 start;
    // Holds the press position until the first drag move, so that move's delta includes the
    // distance spent below the threshold. Pressed at x 100, moved to 103 and then 108 with a
    // threshold of 5, the first delta is 8.
    Vector2 lastDragPos;
    float downTime = 0;
    bool announced = false;  // its down was sent, so its moves and up may be
    bool dragging = false;
    bool withOthers = false;  // another finger was down during this press: not a tap
};

struct State {
    std::vector<FingerGestures*> all;  // every constructed recognizer, templates included
    std::vector<Track> tracks;
    // Length of the current run of taps; 0 makes the next tap count as 1.
    int tapCount = 0;
    float lastTapTime = -std::numeric_limits<float>::infinity();
    Vector2 lastTapPos;
};
State& S() {
    static State s;
    return s;
}

Track* FindTrack(int index) {
    for (auto& t : S().tracks)
        if (t.index == index) return &t;
    return nullptr;
}

// Asked again before every event: a handler may disable or destroy the recognizer.
FingerGestures* Sender() {
    FingerGestures* g = FingerGestures::Instance();
    return g && g->isActiveAndEnabled() ? g : nullptr;
}

}  // namespace

FingerGestures::FingerGestures() {
    callbacks_ = 0;
    S().all.push_back(this);
}

FingerGestures::~FingerGestures() { std::erase(S().all, this); }

FingerGestures* FingerGestures::Instance() {
    // Templates register themselves too, so they are skipped here; among several live recognizers
    // the earliest constructed wins.
    for (FingerGestures* g : S().all)
        if (g->IsAlive() && g->gameObject() && !g->gameObject()->isTemplate()) return g;
    return nullptr;
}

const std::vector<Finger>& FingerGestures::Fingers() { return Input::fingers(); }

void FingerGestures::Dispatch() {
    auto& s = S();
    // A copy, so handlers that run during the loop cannot change the list being walked.
    const std::vector<InputEvent> events = Input::frameEvents();
    for (const InputEvent& e : events) {
        if (e.kind == InputEvent::Kind::KeyDown) continue;
        FingerGestures* g = Sender();
        // With no recognizer to send, fingers are still followed so a later one knows what is a drag.
        const float dragThreshold = g ? g->dragThreshold : kDragThreshold;

        switch (e.kind) {
            case InputEvent::Kind::FingerDown: {
                Track t;
                t.index = e.finger;
                t.start = t.lastDragPos = e.position;
                t.downTime = e.time;
                // Decided once at the press: a finger that went down with no sender stays silent
                // even if a recognizer is enabled before it lifts.
                t.announced = g != nullptr;
                s.tracks.push_back(t);
                // Marks the new finger as well as those already down, and the mark stays after the
                // others lift, so none of these presses can end as a tap.
                if (s.tracks.size() > 1)
                    for (auto& other : s.tracks) other.withOthers = true;
                if (g) OnFingerDown.Emit(e.finger, e.position);
                break;
            }
            case InputEvent::Kind::FingerMove: {
                Track* t = FindTrack(e.finger);
                if (!t) break;
                // Measured from the press position and never taken back: a finger that returns to
                // its start is still dragging.
                if (!t->dragging && Vector2::Distance(e.position, t->start) > dragThreshold) t->dragging = true;
                if (!t->dragging) break;
                const Vector2 delta = e.position - t->lastDragPos;
                // Advances even when nothing is sent, so a later delta does not include moves made
                // while the recognizer was off.
                t->lastDragPos = e.position;
                if (g && t->announced) OnFingerDragMove.Emit(e.finger, e.position, delta);
                break;
            }
            case InputEvent::Kind::FingerUp: {
                Track* found = FindTrack(e.finger);
                if (!found) break;
                // Copied because the erase below invalidates the pointer.
                const Track t = *found;
                std::erase_if(s.tracks, [&](const Track& x) { return x.index == e.finger; });
                if (!g || !t.announced) break;
                const float held = e.time - t.downTime;
                // Read before the handlers run: one of them may destroy the recognizer.
                const float tapMax = g->tapMaxDuration, interval = g->multiTapInterval, near = g->multiTapDistance;
                OnFingerUp.Emit(e.finger, e.position, held);
                if (t.dragging || t.withOthers || held > tapMax) {
                    s.tapCount = 0;
                    break;
                }
                // The gap runs from the last release to this press. With an interval of 0.3 s, a
                // release at 1.0 and a press at 1.2 nearby give a count of 2; a press at 1.4
                // starts again at 1.
                const bool countsOn = s.tapCount > 0 && t.downTime - s.lastTapTime <= interval &&
                                      Vector2::Distance(e.position, s.lastTapPos) <= near;
                s.tapCount = countsOn ? s.tapCount + 1 : 1;
                s.lastTapTime = e.time;
                s.lastTapPos = e.position;
                // The recognizer may have been switched off by an up handler.
                if (Sender()) OnTap.Emit(e.position, s.tapCount);
                break;
            }
            case InputEvent::Kind::KeyDown:
                break;
        }
    }
}

void FingerGestures::Reset() {
    auto& s = S();
    s.tracks.clear();
    s.tapCount = 0;
    s.lastTapTime = -std::numeric_limits<float>::infinity();
    s.lastTapPos = {};
    OnFingerDown.Clear();
    OnFingerUp.Clear();
    OnFingerDragMove.Clear();
    OnTap.Clear();
}

}  // namespace dw
