/*
 * Notes the shader names of all materials in a first pass, then binds each material by its noted
 * name in a second; a name that yields no shader is only logged.
 */
#include "game/level/ApplyCustomShader.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/core/App.h"

namespace dw {


void ApplyCustomShader::Start() {
    Renderer* r = GetComponent<Renderer>();
    if (!r) {
        App::LogWarning("ApplyCustomShader on \"" + name() + "\": no renderer; nothing to bind");
        return;
    }
    shaderNames.clear();
    // An empty material slot still gets an entry, so that shaderNames[i] belongs to
    // sharedMaterials[i].
    for (const auto& m : r->sharedMaterials) shaderNames.push_back(m ? m->shaderName() : std::string());
    for (size_t i = 0; i < r->sharedMaterials.size(); ++i) {
        Material* m = r->sharedMaterials[i].get();
        if (!m) continue;
        m->SetShaderByName(shaderNames[i]);
        if (!m->shader) App::LogWarning("ApplyCustomShader on \"" + name() + "\": no shader named \"" + shaderNames[i] + "\"");
    }
}

}  // namespace dw
