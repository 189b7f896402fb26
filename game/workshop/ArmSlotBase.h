#pragma once
// What the big-arm, small-arm and tool slots of the demo digger share: any
// object entering the trigger is remembered, a part of the slot's kind marks
// the slot as ready and stores where the slot stood; a drop that passed the
// menu's test is welded on: a flash, the "welding" sound, the slot's own
// sprite takes the part's picture, the choice is recorded and the conveyor is
// told what comes next. Each kind's class-wide state is its SlotState in the
// workshop's record (WorkshopState.h).
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "game/workshop/WorkshopState.h"

namespace dw {

class MenusChangeTools;
struct SaveCarInfo;

class ArmSlotBase : public Component {
public:
    std::shared_ptr<Template> G_PartEffect;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

protected:
    // The kind's state: the object last seen entering (a field of the slot) and the class-wide record.
    virtual Ref<GameObject>& lastEntered() = 0;
    virtual SlotState& slot() const = 0;

    virtual bool Accepts(std::string_view partName) const = 0;
    virtual int EffectSortingOrder() const = 0;
    // Whether a second installation is refused once the slot shows a sprite.
    virtual bool InstallsOnlyOnce() const { return false; }
    virtual void Record(SaveCarInfo& car, const std::string& partName) const = 0;
    // Sets what comes next (on the conveyor when there is one, before its isMove is raised).
    virtual void Advance(MenusChangeTools* belt) const = 0;
    // Seconds after the weld until "build_finish"; < 0: none.
    virtual float BuildFinishDelay() const { return -1; }

private:
    Routine InstallRoutine();

    Ref<MenusChangeTools> conveyor;
};

}  // namespace dw
