#pragma once
// The demo digger's tool slot; mounting the tool finishes the build (see ArmSlotBase).
#include "game/workshop/ArmSlotBase.h"

namespace dw {

class TopToolCollider : public ArmSlotBase {
public:
    // The object last seen entering the trigger, whatever its name.
    Ref<GameObject> topToolOther;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, topToolOther, G_PartEffect);
    }

protected:
    Ref<GameObject>& lastEntered() override { return topToolOther; }
    SlotState& slot() const override { return Workshop().topTool; }

    bool Accepts(std::string_view partName) const override;
    int EffectSortingOrder() const override { return -15; }
    bool InstallsOnlyOnce() const override { return true; }
    void Record(SaveCarInfo& car, const std::string& partName) const override;
    void Advance(MenusChangeTools* belt) const override;
    float BuildFinishDelay() const override { return 3.5f; }
};

}  // namespace dw
