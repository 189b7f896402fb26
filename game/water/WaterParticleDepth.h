#pragma once
// Puts the particle system on its object (a splash) on a chosen sorting layer and order.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace dw {

class WaterParticleDepth : public Component {
public:
    WaterParticleDepth() { callbacks_ = 0; }

    std::string m_SortingLayer = "New Layer 1";
    int m_OrderInLayer = 0;

    void Start() override;

    template <class S> static void Reflect(S& s) {
        s.Field("m_SortingLayer", &WaterParticleDepth::m_SortingLayer);
        s.Field("m_OrderInLayer", &WaterParticleDepth::m_OrderInLayer);
    }
};

}  // namespace dw
