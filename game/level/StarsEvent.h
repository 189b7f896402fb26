#pragma once
// A star of a star trail: the digger collects it by touching it with its body
// or a wheel; the star rises, sparkles, chimes and its holder goes a second later.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Object.h"

namespace dw {

class Animator;
class CircleCollider2D;

class StarsEvent : public Component {
public:
    StarsEvent() { callbacks_ = 0; }

    Ref<Animator> animator;
    Ref<CircleCollider2D> circle;

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace dw
