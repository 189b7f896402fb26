#pragma once
// Binds the materials of its object's renderer to the engine's shaders by the
// shader names they carry, when it starts: a material whose shader was lost or
// swapped since it was loaded draws with its named shader again.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace dw {

class ApplyCustomShader : public Component {
public:
    ApplyCustomShader() { callbacks_ = 0; }

    std::vector<std::string> shaderNames;  // of the renderer's materials, in order, as found when it started

    void Start() override;
};

}  // namespace dw
