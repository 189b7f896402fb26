/*
 * Lists the live, enabled renderers of the active scene, then those of the persistent one, walking
 * depth-first with a parent's renderers ahead of its children's.
 */
#include "engine/render/detail/SceneRenderers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace dw {
namespace {
void Walk(const GameObject* go, std::vector<Renderer*>& out) {
    if (!go->IsAlive() || !go->activeInHierarchy()) return;
    for (const auto& c : go->components())
        if (c->IsAlive() && c->enabled())
            if (auto* r = dynamic_cast<Renderer*>(c.get())) out.push_back(r);
    for (const Transform* child : go->transform()->children()) Walk(child->gameObject(), out);
}
}  // namespace

void SceneRenderers::Collect(std::vector<Renderer*>& out) {
    out.clear();
    Scene* active = SceneManager::GetActiveScene();
    Scene* persistent = SceneManager::PersistentScene();
    for (Scene* scene : {active, persistent}) {
        if (!scene) continue;
        for (const GameObject* root : scene->roots)
            if (root) Walk(root, out);
        // When the persistent scene is also the active one, this stops it from being walked twice.
        if (scene == persistent) break;
    }
}

}  // namespace dw
