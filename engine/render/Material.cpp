/*
 * Keeps a fixed table of named blend modes and resolves a material's shader name against it.
 * Static initialisation registers a "material" loader with Resources; loading then runs
 * Material::FromJson, which goes through SetShaderByName to Shader::Find. Materials hold raw
 * pointers into the table, which lives until program exit.
 */
#include "engine/render/Material.h"

#include <array>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace dw {
namespace {
const std::array<Shader, 5>& Table() {
    // Built on the first call, so code running during static initialisation can use it too. Being
    // const, it never moves the entries Find hands out.
    static const std::array<Shader, 5> shaders = {
        Shader("Sprites/Default", BlendMode::Alpha),        Shader("Sprites/Additive", BlendMode::Additive),
        Shader("Particles/Additive", BlendMode::Additive), Shader("Sprites/Multiply", BlendMode::Multiply),
        Shader("Unlit/Opaque", BlendMode::Opaque),
    };
    return shaders;
}

struct RegisterMaterialLoader {
    RegisterMaterialLoader() {
        Resources::RegisterJsonLoader("material", [](const nlohmann::json& doc, const std::string& file,
                                                     const std::string&) -> std::shared_ptr<Asset> { return Material::FromJson(doc, file); });
    }
};
const RegisterMaterialLoader kRegisterMaterialLoader;
}  // namespace

const Shader* Shader::Find(std::string_view name) {
    for (const Shader& s : Table())
        if (s.name() == name) return &s;
    return nullptr;
}

// Relies on Sprites/Default staying the first row of the table.
const Shader& Shader::Default() { return Table()[0]; }

std::vector<std::string> Shader::Names() {
    std::vector<std::string> out;
    for (const Shader& s : Table()) out.push_back(s.name());
    return out;
}

void Material::SetShaderByName(const std::string& name) {
    // Kept even when the lookup fails, so shaderName() can still report what was asked for.
    requestedShader_ = name;
    shader = Shader::Find(name);
}

std::shared_ptr<Material> Material::FromJson(const nlohmann::json& doc, const std::string& file) {
    auto m = std::make_shared<Material>();
    const auto it = doc.find("shader");
    if (it == doc.end() || !it->is_string()) {
        Log::Warning(file + ": a material without a \"shader\" name; it draws as " + Shader::Default().name());
        return m;
    }
    m->SetShaderByName(it->get<std::string>());
    if (!m->shader) Log::Warning(file + ": no shader named \"" + it->get<std::string>() + "\"; the material draws as " + Shader::Default().name());
    return m;
}

}  // namespace dw
