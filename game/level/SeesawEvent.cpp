/*
 * Sets the board's centre of mass at start and again at each wheel entry. Local positions serve
 * directly as the board's own coordinates because these objects are its children.
 */
#include "game/level/SeesawEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/PropControl.h"

namespace dw {

Rigidbody2D* SeesawEvent::Board() const { return G_Seesaw ? G_Seesaw->GetComponent<Rigidbody2D>() : nullptr; }

void SeesawEvent::Start() {
    if (Rigidbody2D* board = Board(); board && T_StartPos) board->setCenterOfMass(T_StartPos->localPosition().xy());
}

void SeesawEvent::OnTriggerEnter2D(Collider2D* other) {
    if (!PropControl::IsWheel(other)) return;
    if (Rigidbody2D* board = Board()) board->setCenterOfMass(transform()->localPosition().xy());
}

}  // namespace dw
