#pragma once
// The conveyor, on the workshop object "Conveyor_Entirety": slides the menu
// of the part kind that comes next to the middle of the view (the world
// origin) while the finished menu moves on by one menu gap, carries the belt
// background along, plays the belt sound and locks every menu while it moves.
// The slots tell it what comes next through `tools` and `isMove`.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "game/workshop/PartKind.h"

namespace dw {

class MenusChangeTools : public Component {
public:
    Ref<GameObject> G_CarBody, G_Wheels, G_BigArm, G_SmallArm, G_TopTool;
    // The belt background; it follows the menu on the belt between moves.
    Ref<GameObject> G_ConveyorBG;
    int MenusIndex = 0;  // kept for content; not used

    // The menu that should be on the belt.
    PartKind tools = PartKind::Body;
    // A move to `tools` is pending.
    bool isMove = false;
    // World x distances between neighbouring menus, measured at start (world units).
    float wheelsGap = 0, bigArmGap = 0, smallArmGap = 0, topToolGap = 0;
    // Seconds the current move takes.
    float conveyorTime = 0;
    // The menu sliding out; hidden when the move settles.
    Ref<GameObject> previousMenu;

    // The conveyor of the workshop scene (object "Conveyor_Entirety"); null with a warning when missing.
    static MenusChangeTools* Find();

    void Awake() override;
    void Start() override;
    void Update() override;

    void DisableMenuColliders();
    void EnableMenuColliders();

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, G_CarBody, G_Wheels, G_BigArm, G_SmallArm, G_TopTool, G_ConveyorBG, MenusIndex);
    }

private:
    void MeasureMenuSpacing();
    void UpdateConveyor();
    void SetMenuColliders(bool enabled);
    // The menu of a kind, and the gap to the menu before it (world units).
    GameObject* MenuOf(PartKind kind) const;
    float GapBefore(PartKind kind) const;
    void TakeBeltBack();
    Routine ConveyorSettle(PartKind kind);
};

}  // namespace dw
