#pragma once
// The demo digger's right wheel slot (see WheelsColliderBase).
#include "game/workshop/WheelsColliderBase.h"

namespace dw {

class RightWheelsCollider : public WheelsColliderBase {
public:
    template <class S> static void Reflect(S& s) { ReflectCommon(s); }

protected:
    SlotState& slot() const override { return Workshop().rightWheel; }
    GameObject* sideWheel() const override { return RightWheels.get(); }
};

}  // namespace dw
