#pragma once
// What the two wheel slots of the demo digger share: recognising a wheel part
// in the slot's circle trigger, measuring how far it is, and welding it on:
// the side's wheel sprite takes the part's picture. The conveyor moves on
// once both sides show a wheel. Each side's class-wide state is its SlotState
// in the workshop's record (WorkshopState.h).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/workshop/WorkshopState.h"

namespace dw {

class MenusChangeTools;

class WheelsColliderBase : public Component {
public:
    Ref<GameObject> bigCursor, smallCursor;
    // The demo digger's two wheel sprite objects.
    Ref<GameObject> LeftWheels, RightWheels;
    std::shared_ptr<Template> G_PartEffect;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

    template <class S> static void ReflectCommon(S& s) {
        DW_FIELDS(s, bigCursor, smallCursor, LeftWheels, RightWheels, G_PartEffect);
    }

protected:
    // The side's class-wide state.
    virtual SlotState& slot() const = 0;
    // This side's wheel sprite object.
    virtual GameObject* sideWheel() const = 0;

private:
    Routine InstallRoutine();

    Ref<GameObject> touchingWheel;
    Ref<MenusChangeTools> conveyor;
};

}  // namespace dw
