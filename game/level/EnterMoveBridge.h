#pragma once
// A trigger before the moving bridge: when the bridge waits on the far side
// (more than 12 units from the wheel that enters), it holds the digger and
// calls the bridge over, and gives the digger back once the bridge has come
// and its entry trigger on this side is armed.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/BoxCollider2D.h"

namespace dw {

class DiggerMove;

enum class ApproachSide { Default = 0, Left = 1, Right = 2 };

class EnterMoveBridge : public Component {
public:
    EnterMoveBridge() { callbacks_ = 0; }

    Ref<GameObject> G_Bridge;  // the moving deck
    // Units the deck moves when called from the left (+) or from the right (-); content gives the sign.
    float F_BridgeOffestX = 0;
    Ref<BoxCollider2D> L_boxCollider2d, R_boxCollider2d;  // the deck's entry triggers

    Ref<DiggerMove> digger;
    float wheelDistance = 0;
    ApproachSide approachSide = ApproachSide::Default;

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void CallBridge(ApproachSide side);

    template <class S> static void Reflect(S& s) {
        s.Field("G_Bridge", &EnterMoveBridge::G_Bridge);
        s.Field("F_BridgeOffestX", &EnterMoveBridge::F_BridgeOffestX);
        s.Field("L_boxCollider2d", &EnterMoveBridge::L_boxCollider2d);
        s.Field("R_boxCollider2d", &EnterMoveBridge::R_boxCollider2d);
    }

private:
    Routine CallBridgeRoutine();
};

}  // namespace dw

DW_ENUM_NAMES(dw::ApproachSide, "Default", "Left", "Right")
