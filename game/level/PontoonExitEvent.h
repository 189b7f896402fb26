#pragma once
// The other end of a pontoon crossing: a wheel leaving this trigger freezes
// every pontoon again where it is (see PontoonEnterEvent).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"

namespace dw {


class PontoonExitEvent : public Component {
public:
    PontoonExitEvent() { callbacks_ = 0; }

    std::vector<Ref<Rigidbody2D>> PontoonArray;

    void Start() override;

    template <class S> static void Reflect(S& s) { s.Field("PontoonArray", &PontoonExitEvent::PontoonArray); }
};

}  // namespace dw
