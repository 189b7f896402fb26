#include "game/level/PontoonEnterEvent.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/common/Collider2DEvent.h"
#include "game/level/PropControl.h"

namespace dw {

DW_REGISTER_COMPONENT(PontoonEnterEvent)

void PontoonEnterEvent::Freeze(const std::vector<Ref<Rigidbody2D>>& pontoons) {
    for (const auto& p : pontoons) {
        if (!p) continue;
        p->setConstraints(RigidbodyConstraints2D::FreezeAll);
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
    Ref<PontoonEnterEvent> self(this);
    Collider2DEvent::Get(gameObject())->Event_TriggerEnter2D.push_back([self](GameObject*, Collider2D* other) {
        if (self && PropControl::IsWheel(other)) Float(self->PontoonArray);
    });
}

}  // namespace dw
