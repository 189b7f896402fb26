/*
 * Runs the belt as a series of requested moves. A request sets tools and isMove; the next Update
 * starts the tweens, takes the drag lock for moves that bring a menu in, and starts
 * ConveyorSettle, which waits out the move, hides the old menu and frees the lock. The belt
 * background is reparented to this object for the move and to the arrived menu afterwards. Menu
 * spacing has to be measured before the first move.
 */
#include "game/workshop/MenusChangeTools.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/Tween.h"
#include "game/core/App.h"
#include "game/services/MgrAudio.h"
#include "game/workshop/WorkshopState.h"

namespace dw {

namespace {
float WorldX(const Ref<GameObject>& go) { return go ? go->transform()->position().x : 0.0f; }
float LocalX(GameObject* go) { return go ? go->transform()->localPosition().x : 0.0f; }
void SetBoxCollider(GameObject* menu, bool enabled) {
    if (!menu) return;
    if (auto* box = menu->GetComponent<BoxCollider2D>()) box->setEnabled(enabled);
}
}  // namespace

MenusChangeTools* MenusChangeTools::Find() {
    GameObject* go = GameObject::Find("Conveyor_Entirety");
    MenusChangeTools* belt = go ? go->GetComponent<MenusChangeTools>() : nullptr;
    if (!belt) Log::Warning("workshop: no MenusChangeTools on a scene object \"Conveyor_Entirety\"");
    return belt;
}

// A workshop entered again must not inherit a lock or a press count left by the last visit.
void MenusChangeTools::Awake() {
    Workshop().IsDraging = false;
    Workshop().index = 0;
}

void MenusChangeTools::Start() { MeasureMenuSpacing(); }

void MenusChangeTools::MeasureMenuSpacing() {
    // With tools still at Body, this pending move brings the body menu in on the next Update.
    isMove = true;
    // Read while the menus stand as laid out, because later moves shift them. Body at 0 and wheels
    // at 12 give a gap of 12; a missing menu counts as x 0.
    wheelsGap = WorldX(G_Wheels) - WorldX(G_CarBody);
    bigArmGap = WorldX(G_BigArm) - WorldX(G_Wheels);
    smallArmGap = WorldX(G_SmallArm) - WorldX(G_BigArm);
    topToolGap = WorldX(G_TopTool) - WorldX(G_SmallArm);
    // Screen anchors would move the menus again on a resize and break the spacing measured here.
    for (Component* c : gameObject()->GetComponentsInChildren<Component>(true)) {
        if (c->typeName() == "UIAnchor") Destroy(c);
    }
}

void MenusChangeTools::Update() {
    // The conveyor goes first, so a lock it takes closes the menu colliders within the same
    // Update.
    UpdateConveyor();
    if (Workshop().IsDraging) DisableMenuColliders();
    else EnableMenuColliders();
}

void MenusChangeTools::DisableMenuColliders() { SetMenuColliders(false); }
void MenusChangeTools::EnableMenuColliders() { SetMenuColliders(true); }

// The tool menu keeps its collider: it is the last menu and leaves with the belt.
void MenusChangeTools::SetMenuColliders(bool enabled) {
    SetBoxCollider(G_CarBody.get(), enabled);
    SetBoxCollider(G_BigArm.get(), enabled);
    SetBoxCollider(G_SmallArm.get(), enabled);
    SetBoxCollider(G_Wheels.get(), enabled);
}

GameObject* MenusChangeTools::MenuOf(PartKind kind) const {
    switch (kind) {
        case PartKind::Body: return G_CarBody.get();
        case PartKind::Wheels: return G_Wheels.get();
        case PartKind::BigArm: return G_BigArm.get();
        case PartKind::SmallArm: return G_SmallArm.get();
        case PartKind::TopTool: return G_TopTool.get();
        case PartKind::Eixt: return nullptr;
    }
    return nullptr;
}

float MenusChangeTools::GapBefore(PartKind kind) const {
    switch (kind) {
        case PartKind::Wheels: return wheelsGap;
        case PartKind::BigArm: return bigArmGap;
        case PartKind::SmallArm: return smallArmGap;
        case PartKind::TopTool: return topToolGap;
        default: return 0;
    }
}

// During a move the belt hangs from the conveyor, so it and the menus move independently.
void MenusChangeTools::TakeBeltBack() {
    if (GameObject* bg = G_ConveyorBG.get()) bg->transform()->SetParent(transform(), true);
}

void MenusChangeTools::UpdateConveyor() {
    if (!isMove) return;
    MgrAudio* audio = App::Audio();
    GameObject* bg = G_ConveyorBG.get();
    const PartKind kind = tools;

    if (kind == PartKind::Body) {
        GameObject* body = G_CarBody.get();
        if (audio) {
            if (AudioSource* src = audio->Play("factory_conveyor1", false, 1, 1)) src->setTime(1.5f);
        }
        Workshop().IsDraging = true;
        DisableMenuColliders();
        conveyorTime = 2;
        TakeBeltBack();
        if (body) Tween::MoveTo(body, {0, 0, 0}, conveyorTime, 0, Ease::Linear);
        // The belt gets the body's shift: body at local -20 and belt at -18 send the belt to 2.
        // TakeBeltBack has to come before this, since reparenting changes the belt's local x.
        if (bg) Tween::MoveTo(bg, {LocalX(bg) - LocalX(body), 0, 0}, conveyorTime, 0, Ease::Linear, true);
        if (!body) Log::Warning("MenusChangeTools: no G_CarBody menu");
        StartRoutine(ConveyorSettle(kind), "MenusChangeTools.ConveyorSettle");
        // Cleared once the move has started, otherwise each Update would start it again.
        isMove = false;
        return;
    }

    if (kind == PartKind::Eixt) {
        if (audio) audio->PlaySound("factory_conveyor1", 1, 1);
        conveyorTime = 3.5f;
        TakeBeltBack();
        // The exit has no next menu: the tool menu goes to x -25 while the belt shifts 25 to the
        // left of where it is.
        if (GameObject* last = G_TopTool.get()) Tween::MoveTo(last, {-25, 0, 0}, conveyorTime, 0, Ease::Linear);
        if (bg) Tween::MoveTo(bg, {LocalX(bg) - 25, 0, 0}, conveyorTime, 0, Ease::Linear, true);
        StartRoutine(ConveyorSettle(kind), "MenusChangeTools.ConveyorSettle");
        isMove = false;
        return;
    }

    GameObject* next = MenuOf(kind);
    // Relies on the enum listing the kinds in belt order, so that the value before is the menu
    // before.
    GameObject* prev = MenuOf(PartKind(int(kind) - 1));
    const float gap = GapBefore(kind);
    if (audio) audio->PlaySound("factory_conveyor1", 1, 1);
    if (kind != PartKind::TopTool) DisableMenuColliders();
    Workshop().IsDraging = true;
    if (next) next->SetActive(true);
    conveyorTime = 3.5f;
    TakeBeltBack();
    const float prevX = prev ? prev->transform()->position().x : 0.0f;
    // Places the next menu one gap beyond the old one. With prevX 0 and gap 12 it starts at 12 and
    // goes to 0 while the old one goes to -12, so both cover 12 units in the same time and keep
    // their spacing.
    if (next) next->transform()->setPosition({prevX + gap, 0, 0});
    if (prev && next) Tween::MoveTo(prev, {prevX - next->transform()->position().x, 0, 0}, conveyorTime, 0, Ease::Linear);
    if (next) Tween::MoveTo(next, {0, 0, 0}, conveyorTime, 0, Ease::Linear);
    // Uses the next menu's local x after its placement above; computed earlier, the belt would get
    // the wrong shift.
    if (bg) Tween::MoveTo(bg, {LocalX(bg) - LocalX(next), 0, 0}, conveyorTime, 0, Ease::Linear, true);
    if (!next || !prev) Log::Warning("MenusChangeTools: a menu of this move is missing; the belt moves what it has");
    SetBoxCollider(prev, false);
    previousMenu = prev;
    StartRoutine(ConveyorSettle(kind), "MenusChangeTools.ConveyorSettle");
    isMove = false;
}

// The kind is passed in, so a change of tools during the wait does not alter how this move ends.
Routine MenusChangeTools::ConveyorSettle(PartKind kind) {
    co_await Wait(conveyorTime);
    GameObject* bg = G_ConveyorBG.get();
    if (kind == PartKind::Eixt) {
        Workshop().IsDraging = false;
        // No menu arrives on an exit, so the belt stays with this object.
        TakeBeltBack();
        co_return;
    }
    EnableMenuColliders();
    if (kind != PartKind::Body) {
        // Hidden only now, so the old menu stays in view while it slides out.
        if (GameObject* prev = previousMenu.get()) prev->SetActive(false);
    }
    // The belt hangs from the arrived menu until the next move takes it back.
    if (GameObject* menu = MenuOf(kind); menu && bg) bg->transform()->SetParent(menu->transform(), true);
    Workshop().IsDraging = false;
}

}  // namespace dw
