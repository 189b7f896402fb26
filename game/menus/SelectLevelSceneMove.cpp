/*
 * Moves two map layers by the finger's travel and springs them back from the ends. Start computes
 * leftLimit, and while the component is enabled drag moves go to OnDragMove and finger lifts to
 * OnDragEnd. The first move past the left limit records both layers' local x, which OnDragEnd
 * later uses as the spring target; the other end is local x 0.
 */
#include "game/menus/SelectLevelSceneMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/FingerGestures.h"
#include "engine/ui/TweenPosition.h"
#include "game/core/App.h"

namespace dw {

namespace {
bool TweenRunning(const Ref<GameObject>& o) {
    const TweenPosition* t = o ? o->GetComponent<TweenPosition>() : nullptr;
    return t && t->enabled();
}
void StopTween(const Ref<GameObject>& o) {
    if (TweenPosition* t = o ? o->GetComponent<TweenPosition>() : nullptr) t->setEnabled(false);
}
void MoveX(const Ref<GameObject>& o, float dx) {
    if (!o) return;
    Transform* t = o->transform();
    const Vector3 p = t->localPosition();
    t->setLocalPosition({p.x + dx, p.y, 0});
}
}  // namespace

void SelectLevelSceneMove::Start() {
    scratchPosition = {};
    if (!G_Levels || !G_Mountains || !T_Left || !T_Right) {
        App::LogWarning("SelectLevelSceneMove: \"" + name() + "\" needs G_Levels, G_Mountains, T_Left and T_Right; the map does not move");
        return;
    }
    // Mirrors the levels' starting x about the midpoint of the two markers. With markers at -40
    // and 10 and the levels at 0, the limit is -30.
    leftLimit = T_Left->position().x + T_Right->position().x - G_Levels->transform()->position().x;
}

void SelectLevelSceneMove::OnEnable() {
    // The handlers capture a bare this, so the connections are kept for OnDisable to cut.
    dragMove_ = FingerGestures::OnFingerDragMove.Connect(this, [this](int f, Vector2 p, Vector2 d) { OnDragMove(f, p, d); });
    fingerUp_ = FingerGestures::OnFingerUp.Connect(this, [this](int, Vector2, float) { OnDragEnd(); });
}

void SelectLevelSceneMove::OnDisable() {
    dragMove_.Disconnect();
    fingerUp_.Disconnect();
}

bool SelectLevelSceneMove::IsSpringing() const { return TweenRunning(G_Levels) || TweenRunning(G_Mountains); }

void SelectLevelSceneMove::OnDragMove(int, Vector2, Vector2 delta) {
    if (!G_Levels || !G_Mountains) return;
    if (IsSpringing()) {
        // Only this event is spent on stopping; the next finds no tween enabled and drags from
        // where the layers stopped.
        StopTween(G_Levels);
        StopTween(G_Mountains);
        return;
    }
    // A drag of 100 pixels moves the levels by 2.6 and the mountains by 1.
    MoveX(G_Levels, delta.x * kLevelsPerPixel);
    MoveX(G_Mountains, delta.x * kMountainsPerPixel);
    // The test is in world x but the stored values are local x, as SpringTo needs. They are
    // recorded once, so later overshoots return to the same place.
    if (G_Levels->transform()->position().x < leftLimit && limitRecorded == 0) {
        levelsLimitX = G_Levels->transform()->localPosition().x;
        mountainsLimitX = G_Mountains->transform()->localPosition().x;
        limitRecorded = 1;
    }
}

void SelectLevelSceneMove::OnDragEnd() {
    if (!G_Levels || !G_Mountains) return;
    if (G_Levels->transform()->localPosition().x > 0) SpringTo(0, 0);
    if (G_Levels->transform()->position().x < leftLimit) SpringTo(levelsLimitX, mountainsLimitX);
}

void SelectLevelSceneMove::SpringTo(float levelsX, float mountainsX) {
    TweenPosition::Begin(G_Levels.get(), kSpringSeconds, {levelsX, G_Levels->transform()->localPosition().y, 0});
    TweenPosition::Begin(G_Mountains.get(), kSpringSeconds, {mountainsX, G_Mountains->transform()->localPosition().y, 0});
}

}  // namespace dw
