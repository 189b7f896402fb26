/*
 * Joins the root's folder prefix and the asset name into one store path, so "door" under
 * PrefabRoot becomes "Prefabs/door".
 */
#include "game/core/MgrResource.h"


namespace dw {

const char* MgrResource::Prefix(ResourceRoot root) {
    switch (root) {
        case ResourceRoot::Root: return "";
        case ResourceRoot::JsonRoot: return "Jsons/";
        case ResourceRoot::PrefabRoot: return "Prefabs/";
        case ResourceRoot::AnimationRoot: return "Animations/";
        case ResourceRoot::TextureRoot: return "Textures/";
        case ResourceRoot::AudioRoot: return "Audios/";
    }
    return nullptr;
}

std::shared_ptr<Asset> MgrResource::Load(const std::string& name, ResourceRoot root) {
    const char* prefix = Prefix(root);
    // Must come before the concatenation, since building a string from a null pointer is undefined
    // behaviour.
    if (!prefix) return nullptr;
    return Resources::Load(prefix + name);
}

// Passes the wanted type to the store; the template Load then casts the result, giving null on a
// mismatch.
std::shared_ptr<Asset> MgrResource::LoadAs(const std::string& name, ResourceRoot root, std::type_index kind) {
    const char* prefix = Prefix(root);
    if (!prefix) return nullptr;
    return Resources::LoadAs(prefix + name, kind);
}

}  // namespace dw
