#pragma once
// The landing detector on the digger's first wheel: the first touch after a
// jump or a launch hands a taken-over digger back (InertiaController) with a
// thud, and hard knocks make a sound by how fast the wheel met the ground.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace dw {

class DiggerMove;

class WheelsCollder2DEvent : public Component {
public:
    WheelsCollder2DEvent() { callbacks_ = 0; }

    // The digger has not landed yet; springs set it again before they launch it.
    bool isOpen = true;
    Ref<DiggerMove> digger;

    void Start() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

    template <class S> static void Reflect(S& s) { s.Field("isOpen", &WheelsCollder2DEvent::isOpen); }
};

}  // namespace dw
