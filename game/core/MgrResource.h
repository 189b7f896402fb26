#pragma once
// Turns a short asset name and a kind of asset into a path in the resource
// store and loads it ("Audios/" + "welding").
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"

namespace dw {

enum class ResourceRoot { Root = 0, JsonRoot = 1, PrefabRoot = 2, AnimationRoot = 3, TextureRoot = 4, AudioRoot = 5 };

class MgrResource : public Component {
public:
    MgrResource() { callbacks_ = 0; }
    // The path prefix of a root; nullptr for a number outside 0..5.
    static const char* Prefix(ResourceRoot root);
    std::shared_ptr<Asset> Load(const std::string& name, ResourceRoot root);
    template <class T> std::shared_ptr<T> Load(const std::string& name, ResourceRoot root) {
        return std::dynamic_pointer_cast<T>(LoadAs(name, root, typeid(T)));
    }

private:
    std::shared_ptr<Asset> LoadAs(const std::string& name, ResourceRoot root, std::type_index kind);
};

}  // namespace dw

DW_ENUM_NAMES(dw::ResourceRoot, "Root", "JsonRoot", "PrefabRoot", "AnimationRoot", "TextureRoot", "AudioRoot")
