#pragma once
// The demo digger's big-arm slot (see ArmSlotBase).
#include "game/workshop/ArmSlotBase.h"

namespace dw {

class BigArmCollider : public ArmSlotBase {
public:
    // The object last seen entering the trigger, whatever its name.
    Ref<GameObject> bigArmOther;

    // Class-wide: a part of this kind is inside the trigger.
    static inline bool isInstall = false;
    // Class-wide: set by the menu when a drop passed its test.
    static inline bool _StartInstall = false;
    // Class-wide: world units from the part inside to digger_bigArmPos.
    static inline float bigArmColliderDis = 0;
    // Class-wide: the slot's world position when the part entered (world units).
    static inline Vector3 digger_bigArmPos;

    static void ResetShared();

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, bigArmOther, G_PartEffect);
    }

protected:
    Ref<GameObject>& lastEntered() override { return bigArmOther; }
    bool& installFlag() override { return isInstall; }
    bool& startInstallFlag() override { return _StartInstall; }
    float& colliderDistance() override { return bigArmColliderDis; }
    Vector3& entryPosition() override { return digger_bigArmPos; }
    void ResetKind() override { ResetShared(); }

    bool Accepts(std::string_view partName) const override;
    int EffectSortingOrder() const override { return -25; }
    bool InstallsOnlyOnce() const override { return false; }
    void Record(SaveCarInfo& car, const std::string& partName) const override;
    void Advance(MenusChangeTools* belt) const override;
    float BuildFinishDelay() const override { return -1; }
};

}  // namespace dw
