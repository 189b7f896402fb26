/*
 * Each frame measures how far the part has strayed from its start, lets the state machine set
 * drawing orders and move between states, then scales the part for its idle bob. A drag start puts
 * the part in NormalAniState, and DragEndState leads back to NormalState once the part is home.
 * The bob runs last, so a part that has just left NormalState stops bobbing in that same frame.
 */
#include "game/workshop/MenusStateController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/workshop/HintLoop.h"

namespace dw {

// The home pose is kept in local units, so a menu that moves with its parts does not count as
// distance from home.
void MenusStateController::Start() {
    _StartPos = transform()->localPosition();
    _StartScale = transform()->localScale();
    menuObject = gameObject();
}

void MenusStateController::OnDragStart() { toolState = MenuState::NormalAniState; }

void MenusStateController::Update() {
    distanceFromStart = Vector3::Distance(transform()->localPosition(), _StartPos);
    UpdateMenuState();
    Bob();
}

void MenusStateController::Bob() {
    const bool home = toolState == MenuState::NormalState;
    if (!home || HintLoop::Touched()) {
        // A touch restarts the wait from zero, so the bobs begin again from the first part.
        idle_ = 0;
        // A part taken keeps the size it has; the drag's own scaling goes on from there.
        if (bobbing_ && home) transform()->setLocalScale(_StartScale);
        bobbing_ = false;
        return;
    }
    idle_ += Time::deltaTime();
    // Each part waits a little longer than the one before it, so the bobs run along the menu.
    const int place = transform()->GetSiblingIndex();
    // Child 3 starts after 1.5 + 0.6 = 2.1 seconds; the remainder makes child 10 start together
    // with child 0.
    const float t = idle_ - kBobDelay - 0.2f * float(place % 10);
    if (t <= 0) return;
    bobbing_ = true;
    // The cosine term runs 0, 1, 0 over a beat: the scale factor is 1 at t = 0, 1.08 at 0.7 s and
    // 1 again at 1.4 s, so a bob starts without a jump.
    const float grow = 1 + kBobGrowth * 0.5f * (1 - std::cos(6.28318531f * t / kBobBeat));
    transform()->setLocalScale(_StartScale * grow);
}

void MenusStateController::SetOrder(GameObject* go, int order) const {
    if (!go) return;
    if (auto* r = go->GetComponent<SpriteRenderer>()) r->sortingOrder = order;
}

// With no children, or three and more, just the part's own order is set.
void MenusStateController::ApplyOrders(int own, int onlyChild, int first, int second, bool secondChildNeedsSingle) const {
    GameObject* self = gameObject();
    SetOrder(self, own);
    const int children = self->childObjectCount();
    if (children == 1) {
        SetOrder(self->childObject(0), onlyChild);
    } else if (children == 2) {
        SetOrder(self->childObject(0), first);
        GameObject* back = self->childObject(1);
        SetOrder(back, second);
        const int grand = back->childObjectCount();
        if (secondChildNeedsSingle ? grand == 1 : grand >= 1) SetOrder(back->childObject(0), second);
    }
}

void MenusStateController::UpdateMenuState() {
    GameObject* self = gameObject();
    const bool wheel = self->CompareTag("Wheel");
    switch (toolState) {
        case MenuState::DragEndState: {
            const float scaleOff = Vector3::Distance(transform()->localScale(), _StartScale);
            // Scale must be back as well as position, since NormalState hands the scale over to
            // the bob.
            if (distanceFromStart <= 0.05f && scaleOff < 0.00001f) {
                toolState = MenuState::NormalState;
                if (wheel) {
                    SetOrder(self, 8);
                    if (GameObject* parent = self->parentObject()) {
                        if (GameObject* mark = parent->childObject(1)) mark->SetActive(true);
                    }
                    if (self->childObjectCount() == 1) SetOrder(self->childObject(0), 10);
                }
            }
            break;
        }
        case MenuState::NormalAniState:
            ApplyOrders(80, 81, 81, 79, true);
            break;
        case MenuState::NormalState:
            ApplyOrders(0, 1, 1, -1, false);
            // Must follow ApplyOrders, which has just given the wheel 0 and its single child 1.
            if (wheel) {
                SetOrder(self, 8);
                if (self->childObjectCount() == 1) SetOrder(self->childObject(0), 10);
            }
            if (distanceFromStart >= 0.05f) toolState = MenuState::DragState;
            break;
        case MenuState::DragState:
        case MenuState::InstallState:
            break;
    }
}

}  // namespace dw
