#pragma once
// The demo digger's small-arm slot (see ArmSlotBase).
#include "game/workshop/ArmSlotBase.h"

namespace dw {

class SmallArmCollider : public ArmSlotBase {
public:
    // The object last seen entering the trigger, whatever its name.
    Ref<GameObject> smallArmOther;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, smallArmOther, G_PartEffect);
    }

protected:
    Ref<GameObject>& lastEntered() override { return smallArmOther; }
    SlotState& slot() const override { return Workshop().smallArm; }

    bool Accepts(std::string_view partName) const override;
    int EffectSortingOrder() const override { return -25; }
    bool InstallsOnlyOnce() const override { return true; }
    void Record(SaveCarInfo& car, const std::string& partName) const override;
    void Advance(MenusChangeTools* belt) const override;
    float BuildFinishDelay() const override { return -1; }
};

}  // namespace dw
