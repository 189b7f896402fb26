#pragma once
// The gem of an ore, on the root of the ore template (directly under its
// InitGem spot). Once the ore has burst and the gem has grown, its collider is
// switched on (ShowCollider) and a tap on it flies the gem in an arc into the
// digger's gem holder: the digger dips under the weight, the driver cheers,
// the gem is counted (GemsAnimation::gemCount) and the digger is handed back.
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/ui/UIEventHandler.h"

namespace dw {

class Animator;
class DiggerMove;
class Transform;

class OnClickGemsEvent : public Component, public UIEventHandler {
public:
    OnClickGemsEvent() { callbacks_ = 0; }

    Ref<GameObject> _Gem;  // the gem's picture: a child of this root with a SpriteRenderer

    Ref<GameObject> carObject;
    Ref<DiggerMove> digger;
    Ref<Transform> gemHolder, gemSlotA, gemSlotB;
    Ref<GameObject> selfObject;
    Ref<Transform> selfTransform;
    Ref<Animator> glowAnimator;
    int isCollected = 0;  // 1 once a tap was accepted

    void Start() override;
    void OnClick() override;

    // Switches the gem's collider on, so it can be tapped (bound to the end of its grow tween).
    void ShowCollider();

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, _Gem);
        DW_METHODS(s, ShowCollider);
    }

private:
    void PauseGlow();
    void ResumeGlow();
    Routine FlyToHolder();
    Routine SettleInDigger();

    Connection becameInvisible_, becameVisible_;
};

}  // namespace dw
