#pragma once
// The moving bridge: a deck that ferries the digger across a chasm. A wheel
// entering its armed entry trigger stops the engine and takes the digger; the
// deck and the body travel together and the engine start hands the digger
// back at the far end, where the other trigger is then armed for the way back.
// A gem approach under way when the digger rolls on is called off.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/BoxCollider2D.h"

namespace dw {

class DiggerMove;

enum class BridgeDirection { Left = 0, Right = 1 };

class MoveBridgeEvent : public Component {
public:
    MoveBridgeEvent() { callbacks_ = 0; }

    Ref<GameObject> G_Bridge;
    Ref<BoxCollider2D> L_boxcollider2d, R_boxcollider2d;
    float F_BridgeOffestX = 0;  // units the deck travels
    float F_CarOffestX = 0;     // units the body travels with it
    BridgeDirection Dir = BridgeDirection::Right;

    Ref<DiggerMove> digger;
    Ref<GameObject> lastEntered;
    float moveSpeed = 3;   // units per second
    float travelTime = 0;  // seconds, |F_BridgeOffestX / moveSpeed|

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    template <class S> static void Reflect(S& s) {
        s.Field("G_Bridge", &MoveBridgeEvent::G_Bridge);
        s.Field("L_boxcollider2d", &MoveBridgeEvent::L_boxcollider2d);
        s.Field("R_boxcollider2d", &MoveBridgeEvent::R_boxcollider2d);
        s.Field("F_BridgeOffestX", &MoveBridgeEvent::F_BridgeOffestX);
        s.Field("F_CarOffestX", &MoveBridgeEvent::F_CarOffestX);
        s.Field("Dir", &MoveBridgeEvent::Dir);
    }

private:
    void CancelGemApproach(DiggerMove* d);
    Routine CarryRoutine();

    bool carrying_ = false;
};

}  // namespace dw

DW_ENUM_NAMES(dw::BridgeDirection, "Left", "Right")
