#include "game/menus/SelectLevelCloudMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace dw {

void SelectLevelCloudMove::Update() {
    for (const auto& cloud : G_Cloud) {
        if (!cloud) continue;
        Transform* t = cloud->transform();
        Vector3 p = t->position();
        p.x += F_Speed * Time::deltaTime();
        t->setPosition(p);
        // Back in local coordinates, so a cloud row hung under a parent keeps its height.
        if (t->position().x >= kWrapX) t->setLocalPosition({-kWrapX, 0, 0});
    }
}

}  // namespace dw
