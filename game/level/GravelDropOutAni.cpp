/*
 * Turns wheel contacts into the two stages of a bridge piece giving way. The trigger callbacks
 * only raise flags, and Update acts on them: a right-wheel entry leads to the sink, a left-wheel
 * exit with the digger driving right starts the drop routine. That routine switches the colliders
 * off before it frees the rocks, then takes the whole object out of play a second later.
 */
#include "game/level/GravelDropOutAni.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/driving/DiggerMove.h"
#include "game/level/PropControl.h"
#include "game/level/PropMotion.h"

namespace dw {

void GravelDropOutAni::Start() { carObject = GameObject::Find("Car"); }

void GravelDropOutAni::OnTriggerEnter2D(Collider2D* other) {
    if (!PropControl::IsRightWheel(other)) return;
    sinkPending = true;
    ++rightWheelEntries;
}

void GravelDropOutAni::OnTriggerExit2D(Collider2D* other) {
    if (!PropControl::IsLeftWheel(other)) return;
    // Start may have run before the car existed, so the lookup is tried again here.
    if (!carObject) carObject = GameObject::Find("Car");
    const DiggerMove* d = carObject ? carObject->GetComponent<DiggerMove>() : nullptr;
    if (d && d->isRight) dropPending = true;
}

void GravelDropOutAni::Update() {
    // The entry count limits the sink to the first right-wheel entry: a second one raises the flag
    // again, but the count is then 2.
    if (sinkPending && rightWheelEntries == 1) {
        Sink();
        sinkPending = false;
    }
    if (dropPending) {
        StartRoutine(DropRoutine(), "GravelDropOutAni.DropRoutine");
        dropPending = false;
    }
}

void GravelDropOutAni::Sink() {
    if (BoxCollider2D* box = GetComponent<BoxCollider2D>()) box->setOffset(box->offset() + Vector2(0, -0.05f));
    // The steps are added to where the children stand: a first child at (1, 0) ends at (0.98,
    // -0.09). Calling this twice would sink the piece twice.
    const Vector3 steps[] = {{-0.02f, -0.09f, 0}, {0.05f, -0.15f, 0}, {0.05f, -0.07f, 0}};
    for (int i = 0; i < 3; ++i)
        if (Transform* c = transform()->GetChild(i)) c->setLocalPosition(c->localPosition() + steps[i]);
}

BoxCollider2D* GravelDropOutAni::barCollider() const {
    const int n = transform()->childCount();
    Transform* last = n > 0 ? transform()->GetChild(n - 1) : nullptr;
    return last ? last->gameObject()->GetComponent<BoxCollider2D>() : nullptr;
}

void GravelDropOutAni::LooseRocks() {
    const int n = transform()->childCount();
    for (int i = 0; i + 1 < n; ++i)
        if (Rigidbody2D* rb = transform()->GetChild(i)->gameObject()->GetComponent<Rigidbody2D>()) {
            rb->setConstraints(RigidbodyConstraints2D::None);
            rb->setBodyType(RigidbodyType2D::Dynamic);
        }
}

Routine GravelDropOutAni::DropRoutine() {
    if (BoxCollider2D* box = GetComponent<BoxCollider2D>()) box->setEnabled(false);
    if (transform()->childCount() > 0) {
        if (BoxCollider2D* bar = barCollider()) bar->setEnabled(false);
        LooseRocks();
        PropMotion::PlaySound("rock_crack");
    }
    co_await Wait(1);
    gameObject()->SetActive(false);
}

}  // namespace dw
