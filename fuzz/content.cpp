// A scene or template file's text, read by the content loader as the game reads it.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dwfuzz::Engine();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const nlohmann::json doc = dw::ContentLoader::ParseText(text, "fuzz.json");
    if (doc.is_object() && doc.contains("objects")) {
        dw::LoadContext ctx;
        ctx.file = "fuzz.json";
        for (dw::GameObject* root : dw::ContentLoader::BuildObjects(doc["objects"], ctx)) dw::DestroyImmediate(root);
    }
    // The same text as a template packed in a bundle.
    dw::Resources::TemplateFromText(text, "fuzz.json");
    dwfuzz::Tidy();
    return 0;
}
