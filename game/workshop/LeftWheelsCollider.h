#pragma once
// The demo digger's left wheel slot (see WheelsColliderBase).
#include "game/workshop/WheelsColliderBase.h"

namespace dw {

class LeftWheelsCollider : public WheelsColliderBase {
public:
    template <class S> static void Reflect(S& s) { ReflectCommon(s); }

protected:
    SlotState& slot() const override { return Workshop().leftWheel; }
    GameObject* sideWheel() const override { return LeftWheels.get(); }
};

}  // namespace dw
