/*
 * Freezes the listed pontoons at start and frees them when either wheel enters the trigger. Freeze
 * and Float are static and keep no state, so repeated calls, one per wheel, do no harm.
 */
#include "game/level/PontoonEnterEvent.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/common/Collider2DEvent.h"
#include "game/level/PropControl.h"

namespace dw {

void PontoonEnterEvent::Freeze(const std::vector<Ref<Rigidbody2D>>& pontoons) {
    for (const auto& p : pontoons) {
        // Empty slots in the list are skipped.
        if (!p) continue;
        p->setConstraints(RigidbodyConstraints2D::FreezeAll);
        // Speed is cleared too, so a pontoon freed later starts from rest.
        p->setVelocity({0, 0});
        p->setAngularVelocity(0);
    }
}

void PontoonEnterEvent::Float(const std::vector<Ref<Rigidbody2D>>& pontoons) {
    for (const auto& p : pontoons)
        if (p) p->setConstraints(RigidbodyConstraints2D::None);
}

void PontoonEnterEvent::Start() {
    Freeze(PontoonArray);
    Collider2DEvent::Get(gameObject())->Event_TriggerEnter2D.Connect(this, [this](GameObject*, Collider2D* other) {
        if (PropControl::IsWheel(other)) Float(PontoonArray);
    });
}

}  // namespace dw
