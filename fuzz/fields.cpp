// One JSON value handed to every field of a few engine components: the field codecs'
// readers for numbers, enums, vectors, colours, references, assets and lists.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "fuzz/FuzzEngine.h"

// Parses the input once, then gives the same value to every field reader of each kind, whatever
// type the field expects, so mismatched types are the usual case. A kind that is not registered is
// skipped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dwfuzz::Engine();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const nlohmann::json value = dw::ContentLoader::ParseText(text, "fuzz.json");
    // No object has been made yet, so there is none to destroy.
    if (value.is_null()) return 0;
    for (const char* kind : {"SpriteRenderer", "Rigidbody2D", "BoxCollider2D", "PolygonCollider2D", "ParticleSystem", "Camera",
                             "UILabel", "UISprite", "TweenPosition", "Animator", "AudioSource", "WheelJoint2D"}) {
        const dw::ComponentSchema* schema = dw::ComponentRegistry::Find(kind);
        if (!schema) continue;
        dw::GameObject* go = dw::GameObject::Create("fuzz");
        dw::Component* c = go->AddComponent(kind);
        if (c) {
            dw::LoadContext ctx;
            ctx.file = "fuzz.json";
            // Every reference name resolves to the object under test, so reference fields get a
            // live target whatever the input calls it.
            ctx.resolve = [go](const std::string&) { return go; };
            for (const auto& f : schema->fields) f.read(c, value, ctx);
        }
        // The context whose resolver captured this object has already gone out of scope.
        dw::DestroyImmediate(go);
    }
    dwfuzz::Tidy();
    return 0;
}
