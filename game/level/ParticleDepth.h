#pragma once
// Draws a particle system at the depth of the sprite on the same object, so a
// sprite and its sparkles sort as one thing among the level's pictures.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace dw {

class ParticleDepth : public Component {
public:
    ParticleDepth() { callbacks_ = 0; }
    void Start() override;
};

}  // namespace dw
