#pragma once
// What a renderer draws with. A material names one of the engine's shaders,
// the drawing programs that say how a picture's pixels meet those already
// drawn; names are resolved through Shader::Find, the one lookup of them.
// Loaded from JSON ("$type": "material") through the resource store:
//
//     { "$type": "material", "shader": "Particles/Additive" }
//
// Renderers list theirs in "materials" (resource paths); the first one's
// shader draws the renderer. A renderer without materials, or whose material
// has no shader (a name the engine does not know), draws as "Sprites/Default".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Asset.h"

namespace dw {

enum class BlendMode {
    Alpha,     // the picture over what is below, by its alpha
    Additive,  // its colour added to what is below: glows and sparkles
    Multiply,  // what is below darkened by its colour: shadows
    Opaque,    // replaces what is below, alpha ignored
};

class Shader {
public:
    Shader(std::string name, BlendMode blend) : name_(std::move(name)), blend_(blend) {}
    const std::string& name() const { return name_; }
    BlendMode blend() const { return blend_; }

    // The engine's shader of that name; nullptr when it has none. The names:
    // "Sprites/Default", "Sprites/Additive", "Particles/Additive", "Sprites/Multiply", "Unlit/Opaque".
    static const Shader* Find(std::string_view name);
    static const Shader& Default();
    static std::vector<std::string> Names();

private:
    std::string name_;
    BlendMode blend_;
};

class Material : public Asset {
public:
    // The shader it draws with; nullptr draws as Shader::Default().
    const Shader* shader = nullptr;

    // The name of its shader: the shader's own, or, without one, the name the material asked for.
    const std::string& shaderName() const { return shader ? shader->name() : requestedShader_; }
    // Looks `name` up and draws with what it finds from now on (nothing: the default).
    void SetShaderByName(const std::string& name);

    // A material from its JSON document; an unknown shader name is logged with `file` and left unresolved.
    static std::shared_ptr<Material> FromJson(const nlohmann::json& doc, const std::string& file);

private:
    std::string requestedShader_;
};

}  // namespace dw
