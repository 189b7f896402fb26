/*
 * Mounts a demo body in the workshop's body slot and later sets its centre of mass. The trigger
 * callbacks note the part and its template index in the shared body state, and Update starts
 * InstallRoutine once _StartInstall is up. The routine places the demo, moves the conveyor on to
 * the wheels and collects the mount points from the demo's CursorPosition. ApplyCenterOfMass runs
 * on a separate flag and needs the demo body and marker that the routine stored.
 */
#include "game/workshop/DiggerDemoSelect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/App.h"
#include "game/core/MgrData.h"
#include "game/workshop/CursorPosition.h"
#include "game/workshop/MenusChangeTools.h"
#include "game/workshop/PartNames.h"

namespace dw {

// A new workshop starts with an empty slot, whatever the last visit left behind.
void DiggerDemoSelect::Awake() {
    Workshop().body = SlotState();
    Workshop().isChangeCenterOfMass = false;
}

void DiggerDemoSelect::Start() {
    Workshop().body.position = transform()->position();
    conveyor = MenusChangeTools::Find();
}

void DiggerDemoSelect::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->gameObject()) return;
    GameObject* part = other->gameObject();
    const int number = PartNames::BodyNumber(part->name);
    if (number == 0) return;
    Workshop().body.part = part;
    // BodyNumber counts from 1 and gives 0 for a name that is no body, so number 3 selects
    // diggerDemos[2].
    bodyIndex = number - 1;
    Workshop().body.isInstall = true;
}

void DiggerDemoSelect::OnTriggerExit2D(Collider2D*) { Workshop().body.isInstall = false; }

void DiggerDemoSelect::Update() {
    SlotState& body = Workshop().body;
    if (body.isInstall) {
        if (GameObject* part = body.part.get())
            body.colliderDistance = Vector3::Distance(part->transform()->position(), transform()->position());
    }
    if (body._StartInstall) StartRoutine(InstallRoutine(), "DiggerDemoSelect.InstallRoutine");
    if (Workshop().isChangeCenterOfMass) ApplyCenterOfMass();
}

Routine DiggerDemoSelect::InstallRoutine() {
    Workshop().body.isInstall = false;
    // Lowered before the wait so that Update does not start the routine again in the frames that
    // follow.
    Workshop().body._StartInstall = false;
    // Index and part are copied together: another body entering during the wait changes both, and
    // the demo placed must match the part that was dropped.
    const int index = bodyIndex;
    Ref<GameObject> part = Workshop().body.part;
    co_await Wait(0.6f);

    // A missing template is logged but does not stop the routine: the part is still recorded and
    // hidden, and the conveyor still moves on.
    if (index < 0 || index >= int(diggerDemos.size()) || !diggerDemos[index] || !diggerDemos[index]->root()) {
        Log::Error("DiggerDemoSelect on '" + gameObject()->name + "': no demo body template at diggerDemos[" +
                   std::to_string(index) + "]");
    } else {
        GameObject* copy = Instantiate(diggerDemos[index]->root(), transform()->position(), Quaternion::Identity(), transform());
        // The demo is the slot's first child, whatever else the scene hangs under the slot.
        if (copy) copy->transform()->SetAsFirstSibling();
    }

    if (GameObject* p = part.get()) {
        if (MgrData* data = App::Data()) data->CarInfo().carBodyName = p->name;
        p->SetActive(false);
    }
    if (GameObject* hint = bgCursor.get()) hint->SetActive(false);

    if (MenusChangeTools* belt = conveyor.get()) {
        // The kind is set first, so it is already in place when isMove goes up.
        belt->tools = PartKind::Wheels;
        belt->isMove = true;
    }

    // Finds the demo by position, which works because the new copy was made the first child above.
    Transform* first = transform()->GetChild(0);
    demoBody = first ? first->gameObject() : nullptr;
    if (!first) co_return;
    // The marker is also found by position: it has to stay the first child of the demo template,
    // or another child's place becomes the centre of mass.
    centerOfMassMarker = first->GetChild(0);
    if (auto* points = first->gameObject()->GetComponent<CursorPosition>()) {
        T_LeftWheel = points->T_LeftWheel;
        T_RightWheel = points->T_RightWheel;
        T_BigArm = points->T_BigArm;
        T_SmallArm = points->T_SmallArm;
        T_Tool = points->T_Tool;
    } else {
        Log::Error("DiggerDemoSelect: the demo body '" + first->gameObject()->name +
                   "' has no CursorPosition; its mount points are unknown");
    }
}

void DiggerDemoSelect::ApplyCenterOfMass() {
    // Cleared before the checks, so one request means one attempt and a failure logs a single
    // warning instead of one per frame.
    Workshop().isChangeCenterOfMass = false;
    GameObject* body = demoBody.get();
    Rigidbody2D* rb = body ? body->GetComponent<Rigidbody2D>() : nullptr;
    Transform* marker = centerOfMassMarker.get();
    if (!rb || !marker) {
        Log::Warning("DiggerDemoSelect: no demo body with a Rigidbody2D and a centre-of-mass marker; centre of mass unchanged");
        return;
    }
    // The marker is a direct child of the body, so its local position is already in the body's own
    // space, as the centre of mass is. A marker at (0, -0.5) puts it half a unit below the body's
    // origin.
    const Vector3 local = marker->localPosition();
    rb->setCenterOfMass({local.x, local.y});
}

}  // namespace dw
