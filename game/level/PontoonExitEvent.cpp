#include "game/level/PontoonExitEvent.h"

#include "engine/core/GameObject.h"
#include "game/common/Collider2DEvent.h"
#include "game/level/PontoonEnterEvent.h"
#include "game/level/PropControl.h"

namespace dw {

DW_REGISTER_COMPONENT(PontoonExitEvent)

void PontoonExitEvent::Start() {
    PontoonEnterEvent::Freeze(PontoonArray);
    Ref<PontoonExitEvent> self(this);
    Collider2DEvent::Get(gameObject())->Event_TriggerExit2D.push_back([self](GameObject*, Collider2D* other) {
        if (self && PropControl::IsWheel(other)) PontoonEnterEvent::Freeze(self->PontoonArray);
    });
}

}  // namespace dw
