/*
 * Moves the clouds in one pass and wraps them in a second, so no cloud ends the frame at or past
 * F_EndX. Empty slots are skipped but keep their number, so the other layers' speeds don't change.
 */
#include "game/level/CloudMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/level/CreatureRules.h"

namespace dw {


void CloudMove::Update() {
    const float dt = Time::deltaTime();
    for (size_t k = 0; k < cloud.size() && k < 3; ++k) {
        if (!cloud[k]) continue;
        Transform* layer = cloud[k]->transform();
        // At the default speed the layers move 0.3, 0.6 and 0.9 units per second.
        for (int i = 0; i < layer->childCount() && i < 2; ++i)
            creature::Walk(layer->GetChild(i), dt * speed * float(k + 1));
    }
    for (size_t k = 0; k < cloud.size() && k < 3; ++k) {
        if (!cloud[k]) continue;
        Transform* layer = cloud[k]->transform();
        for (int i = 0; i < layer->childCount() && i < 2; ++i) {
            Transform* c = layer->GetChild(i);
            // The overshoot is dropped, and local y and z are reset to 0 as well.
            if (c->localPosition().x >= F_EndX) c->setLocalPosition({-F_StartX, 0, 0});
        }
    }
}

}  // namespace dw
