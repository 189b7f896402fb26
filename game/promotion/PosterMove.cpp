/*
 * Keeps a row of posters moving in an endless loop. A timer or a nudge starts a slide, which
 * shifts each poster by MoveDis and then moves the one at the far end round to the other side.
 * isMove is shared by both triggers and is set before the routine starts, so two slides never
 * overlap.
 */
#include "game/promotion/PosterMove.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenPosition.h"

namespace dw {

void PosterMove::Update() {
    if (autoTimer > autoInterval) {
        autoTimer = 0;
        if (!isMove) {
            isMove = true;
            StartRoutine(SlideRoutine(-1), "SlideRoutine");
        }
    } else {
        autoTimer += Time::deltaTime();
    }
}

void PosterMove::Nudge(int direction) {
    // Reset even when a slide is running, so the next automatic move waits a full interval after
    // the nudge.
    autoTimer = 0;
    if (isMove) return;
    isMove = true;
    StartRoutine(SlideRoutine(direction), "SlideRoutine");
}

Routine PosterMove::SlideRoutine(int direction) {
    std::erase_if(_PosterLists, [](const Ref<GameObject>& p) { return !p; });
    // With two posters or fewer nothing moves, and isMove stays set for good.
    if (_PosterLists.size() <= 2) co_return;
    slideTargets.clear();
    for (const Ref<GameObject>& poster : _PosterLists) {
        const Vector3 p = poster->transform()->localPosition();
        slideTargets.push_back({p.x - float(direction * MoveDis), p.y, 0});
    }
    for (size_t i = 0; i < _PosterLists.size(); ++i) {
        if (TweenPosition* tween = TweenPosition::Begin(_PosterLists[i].get(), MoveTime, slideTargets[i]))
            tween->animationCurve = _AniCurve;
    }
    // Waits a little longer than the tween, because WrapEnd compares the posters' actual
    // positions.
    co_await Wait(MoveTime + 0.2f);
    WrapEnd(direction);
    isMove = false;
}

void PosterMove::WrapEnd(int direction) {
    // Posters may have been destroyed during the wait, and the comparison below dereferences each
    // entry.
    std::erase_if(_PosterLists, [](const Ref<GameObject>& p) { return !p; });
    if (_PosterLists.empty()) return;
    auto byX = [](const Ref<GameObject>& a, const Ref<GameObject>& b) {
        return a->transform()->localPosition().x < b->transform()->localPosition().x;
    };
    const auto [leftmost, rightmost] = std::minmax_element(_PosterLists.begin(), _PosterLists.end(), byX);
    Transform* left = (*leftmost)->transform();
    Transform* right = (*rightmost)->transform();
    // With MoveDis 570, posters at -570, 0, 570 slide in direction 1 to -1140, -570, 0; the
    // leftmost then jumps to 570 and the row is as before.
    if (direction == 1) left->setLocalPosition(right->localPosition() + Vector3{float(MoveDis), 0, 0});
    else if (direction == -1) right->setLocalPosition(left->localPosition() - Vector3{float(MoveDis), 0, 0});
}


}  // namespace dw
