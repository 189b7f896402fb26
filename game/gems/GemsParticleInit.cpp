/*
 * Fills the pool once at start, so digging later only has to restart existing copies; without a
 * template it warns and the pool stays empty.
 */
#include "game/gems/GemsParticleInit.h"

#include "engine/core/GameObject.h"
#include "game/core/App.h"

namespace dw {

void GemsParticleInit::Start() {
    if (!G_ParticlePrefab || !G_ParticlePrefab->root()) {
        App::LogWarning("GemsParticleInit on \"" + name() + "\": no G_ParticlePrefab; chunks come out without dust");
        return;
    }
    G_ParticleArray.clear();
    for (int i = 0; i < particleCount; ++i) {
        GameObject* dust = Instantiate(G_ParticlePrefab->root(), transform());
        dust->SetActive(true);
        G_ParticleArray.emplace_back(dust);
    }
}

}  // namespace dw
