/*
 * Copies the chosen sorting layer and order to the particle system's renderer once, at start, if
 * there is one.
 */
#include "game/water/WaterParticleDepth.h"

#include "engine/render/ParticleSystem.h"

namespace dw {

void WaterParticleDepth::Start() {
    ParticleSystem* ps = GetComponent<ParticleSystem>();
    if (!ps) return;
    ps->renderer()->sortingLayerName = m_SortingLayer;
    ps->renderer()->sortingOrder = m_OrderInLayer;
}

}  // namespace dw
