#pragma once
// The meadow's spring bridge: it never takes the digger. When both wheels are
// on the deck it sinks far enough to set the springs off; the deck rises and,
// on its way up, the body is pushed up and to the right (harder when the
// wheels spin fast). It works once per scene and always throws to the right.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace dw {

class Rigidbody2D;

class SpringBridgeEvent : public Component {
public:
    SpringBridgeEvent() { callbacks_ = kUpdate; }

    Ref<GameObject> bridge;  // the deck
    Ref<GameObject> left, right;  // the springs
    // The push: up speed × 5000 N (12000 N with the wheels at 250 deg/s or more), right speed × 5000 N, over one physics step.
    float speed = 0;

    Ref<GameObject> carObject;
    Ref<GameObject> carBody;
    int phase = 0;  // 0 waiting, 1 rising, 2 thrown, 3 done

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    template <class S> static void Reflect(S& s) {
        s.Field("bridge", &SpringBridgeEvent::bridge);
        s.Field("left", &SpringBridgeEvent::left);
        s.Field("right", &SpringBridgeEvent::right);
        s.Field("speed", &SpringBridgeEvent::speed);
    }

private:
    Rigidbody2D* Body() const;
    Routine ReleaseBody();
};

}  // namespace dw
