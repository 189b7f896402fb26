#pragma once
// On each "Trigger" strip of a Water: a body going in or out of the strip
// pushes the water's surface there, harder the heavier and faster it is.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace dw {

class Water;

class WaterDetector : public Component {
public:
    WaterDetector() { callbacks_ = 0; }

    Ref<Water> water;  // on the parent
    Ref<Transform> strip;

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override { Push(other); }
    void OnTriggerExit2D(Collider2D* other) override { Push(other); }

    template <class S> static void Reflect(S&) {}

private:
    void Push(Collider2D* other);
};

}  // namespace dw
