#pragma once
// The dust pool of one gem ore: particleCount copies of the dust particle
// template, made as children of this object when it starts. TestGemsDestroy
// moves the pool to a knocked-out chunk and starts the idle copies.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"

namespace dw {

class GemsParticleInit : public Component {
public:
    GemsParticleInit() { callbacks_ = 0; }

    std::shared_ptr<Template> G_ParticlePrefab;  // one dust particle object
    int particleCount = 5;
    std::vector<Ref<GameObject>> G_ParticleArray;  // the copies made

    void Start() override;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, G_ParticlePrefab, particleCount);
    }
};

}  // namespace dw
