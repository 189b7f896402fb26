#pragma once
// The demo digger's big-arm slot (see ArmSlotBase).
#include "game/workshop/ArmSlotBase.h"

namespace dw {

class BigArmCollider : public ArmSlotBase {
public:
    // The object last seen entering the trigger, whatever its name.
    Ref<GameObject> bigArmOther;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, bigArmOther, G_PartEffect);
    }

protected:
    Ref<GameObject>& lastEntered() override { return bigArmOther; }
    SlotState& slot() const override { return Workshop().bigArm; }

    bool Accepts(std::string_view partName) const override;
    int EffectSortingOrder() const override { return -25; }
    bool InstallsOnlyOnce() const override { return false; }
    void Record(SaveCarInfo& car, const std::string& partName) const override;
    void Advance(MenusChangeTools* belt) const override;
    float BuildFinishDelay() const override { return -1; }
};

}  // namespace dw
