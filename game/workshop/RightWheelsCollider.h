#pragma once
// The demo digger's right wheel slot (see WheelsColliderBase).
#include "game/workshop/WheelsColliderBase.h"

namespace dw {

class RightWheelsCollider : public WheelsColliderBase {
public:
    // Class-wide: a wheel part is inside the trigger.
    static inline bool isInstall = false;
    // Class-wide: set by the wheel menu when a drop passed its test.
    static inline bool _StartInstall = false;
    // Class-wide: the slot's own circle trigger; the wheel menu switches it off once a wheel is dropped here.
    static inline Ref<CircleCollider2D> Right_Trigger;
    // Class-wide: world units from the wheel inside to the slot.
    static inline float RightwheelColliderDis = 0;

    static void ResetShared();

    template <class S> static void Reflect(S& s) { ReflectCommon(s); }

protected:
    bool& installFlag() override { return isInstall; }
    bool& startInstallFlag() override { return _StartInstall; }
    Ref<CircleCollider2D>& trigger() override { return Right_Trigger; }
    float& colliderDistance() override { return RightwheelColliderDis; }
    GameObject* sideWheel() const override { return RightWheels.get(); }
    void ResetSide() override { ResetShared(); }
};

}  // namespace dw
