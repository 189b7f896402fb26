/*
 * Copies the effect template to a world position, sets its drawing order and schedules its
 * removal.
 */
#include "game/workshop/PartEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

namespace dw {

GameObject* PartEffect::Spawn(const std::shared_ptr<Template>& effect, Vector3 worldPosition, int sortingOrder,
                              const std::string& slotName) {
    if (!effect || !effect->root()) {
        Log::Warning(slotName + ": no G_PartEffect template; the part is welded without a flash");
        return nullptr;
    }
    GameObject* copy = Instantiate(effect->root(), worldPosition, Quaternion::Identity());
    if (!copy) return nullptr;
    // Inactive children are included, and orders are set before the copy is switched on.
    for (SpriteRenderer* r : copy->GetComponentsInChildren<SpriteRenderer>(true)) r->sortingOrder = sortingOrder;
    copy->SetActive(true);
    // The returned pointer must not be kept past these two seconds.
    Destroy(copy, 2.0f);
    return copy;
}

}  // namespace dw
