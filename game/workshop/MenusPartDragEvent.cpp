/*
 * One drop test serves four part kinds. PartTraits supplies each kind's slot state and, except for
 * the body, the mount point and angle; Release compares the slot's distance with 2 and then calls
 * MountAt or FlyBack from the base class. _StartInstall is raised just before a mount and lowered
 * when a drop inside the trigger fails.
 */
#include "game/workshop/MenusPartDragEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PolygonCollider2D.h"
#include "game/workshop/DiggerDemoSelect.h"
#include "game/workshop/WorkshopState.h"

namespace dw {

namespace {
// What differs between the kinds: the slot, the mount point and the angle mounted at.
template <PartKind Kind> struct PartTraits;
// The body has no mount point or angle here, because Release takes its target from the slot
// itself.
template <> struct PartTraits<PartKind::Body> {
    static SlotState& Slot() { return Workshop().body; }
};
template <> struct PartTraits<PartKind::BigArm> {
    static SlotState& Slot() { return Workshop().bigArm; }
    // A pointer to member: it names the field, and Release applies it to whichever demo body slot
    // the part has found.
    static constexpr Ref<Transform> DiggerDemoSelect::*kMount = &DiggerDemoSelect::T_BigArm;
    static constexpr const char* kMountName = "T_BigArm";
    static constexpr float kAngle = -2.607388f;
};
template <> struct PartTraits<PartKind::SmallArm> {
    static SlotState& Slot() { return Workshop().smallArm; }
    static constexpr Ref<Transform> DiggerDemoSelect::*kMount = &DiggerDemoSelect::T_SmallArm;
    static constexpr const char* kMountName = "T_SmallArm";
    static constexpr float kAngle = -10.0f;
};
template <> struct PartTraits<PartKind::TopTool> {
    static SlotState& Slot() { return Workshop().topTool; }
    static constexpr Ref<Transform> DiggerDemoSelect::*kMount = &DiggerDemoSelect::T_Tool;
    static constexpr const char* kMountName = "T_Tool";
    static constexpr float kAngle = -43.41989f;
};
}  // namespace

template <PartKind Kind>
Collider2D* MenusPartDragEvent<Kind>::hitCollider() const {
    return this->template GetComponent<PolygonCollider2D>();
}

template <PartKind Kind>
void MenusPartDragEvent<Kind>::Release() {
    using Traits = PartTraits<Kind>;
    SlotState& slot = Traits::Slot();
    // Decided at compile time, so the body version never looks for kMount, which its traits lack.
    if constexpr (Kind == PartKind::Body) {
        // The body slot mounts on itself, where it stood when it started.
        const bool inside = slot.part && slot.isInstall;
        // The limit is strict: 1.9 mounts, exactly 2 flies home.
        if (inside && slot.colliderDistance < 2) {
            slot._StartInstall = true;
            MountAt(slot.position, nullptr);
            return;
        }
        if (inside) slot._StartInstall = false;
        FlyBack();
    } else {
        if (!slot.isInstall) {
            FlyBack();
            return;
        }
        DiggerDemoSelect* demo = bodySlot.get();
        // Tested from left to right: the slot must exist before its mount point is read, and the
        // warning in CheckMountPoint appears only for a near drop.
        if (slot.colliderDistance < 2 && demo && CheckMountPoint(demo->*Traits::kMount, Traits::kMountName)) {
            slot._StartInstall = true;
            const float angle = Traits::kAngle;
            MountAt((demo->*Traits::kMount)->position(), &angle);
            return;
        }
        slot._StartInstall = false;
        FlyBack();
    }
}

// The header declares these extern, so the member code is generated here; a new kind needs its
// traits and a line in both places.
template class MenusPartDragEvent<PartKind::Body>;
template class MenusPartDragEvent<PartKind::BigArm>;
template class MenusPartDragEvent<PartKind::SmallArm>;
template class MenusPartDragEvent<PartKind::TopTool>;

}  // namespace dw
