/*
 * Copies the sprite's sorting layer and order to the particle renderer once, at start, so a later
 * change to the sprite's sorting is not followed.
 */
#include "game/level/ParticleDepth.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/App.h"

namespace dw {


void ParticleDepth::Start() {
    ParticleSystem* particles = GetComponent<ParticleSystem>();
    const SpriteRenderer* sprite = GetComponent<SpriteRenderer>();
    if (!particles || !sprite) {
        App::LogWarning("ParticleDepth on \"" + name() + "\": needs a ParticleSystem and a SpriteRenderer on the same object");
        return;
    }
    Renderer* r = particles->renderer();
    // Both values are needed, as sortingOrder only ranks renderers within one sorting layer.
    r->sortingLayerName = sprite->sortingLayerName;
    r->sortingOrder = sprite->sortingOrder;
}

}  // namespace dw
