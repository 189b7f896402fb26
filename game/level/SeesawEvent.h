#pragma once
// A seesaw tips by moving its board's centre of mass under the digger: one
// trigger per position along the board, each a child of the board; a wheel
// rolling into one puts the centre of mass there. When the scene starts it
// sits at T_StartPos, so the board rests on its starting end.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace dw {

class Rigidbody2D;

class SeesawEvent : public Component {
public:
    SeesawEvent() { callbacks_ = 0; }

    Ref<GameObject> G_Seesaw;   // the board, with its Rigidbody2D
    Ref<Transform> T_StartPos;  // the board's resting centre of mass, a child of the board

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    template <class S> static void Reflect(S& s) {
        s.Field("G_Seesaw", &SeesawEvent::G_Seesaw);
        s.Field("T_StartPos", &SeesawEvent::T_StartPos);
    }

private:
    Rigidbody2D* Board() const;
};

}  // namespace dw
