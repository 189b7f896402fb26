/*
 * Freezes its own list of pontoons at start and again whenever either wheel leaves the trigger, so
 * the first wheel out already stops them.
 */
#include "game/level/PontoonExitEvent.h"

#include "engine/core/GameObject.h"
#include "game/common/Collider2DEvent.h"
#include "game/level/PontoonEnterEvent.h"
#include "game/level/PropControl.h"

namespace dw {

void PontoonExitEvent::Start() {
    PontoonEnterEvent::Freeze(PontoonArray);
    Collider2DEvent::Get(gameObject())->Event_TriggerExit2D.Connect(this, [this](GameObject*, Collider2D* other) {
        if (PropControl::IsWheel(other)) PontoonEnterEvent::Freeze(PontoonArray);
    });
}

}  // namespace dw
