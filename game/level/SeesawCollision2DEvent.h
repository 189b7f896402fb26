#pragma once
// On a seesaw board: knocking an object tagged "Floor" at more than 1 unit
// per second makes it thud.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace dw {

class SeesawCollision2DEvent : public Component {
public:
    SeesawCollision2DEvent() { callbacks_ = 0; }

    void OnCollisionEnter2D(const Collision2D& collision) override;

    template <class S> static void Reflect(S&) {}
};

}  // namespace dw
