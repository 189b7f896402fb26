/*
 * Builds sprites and resolves the paths that name them. Content fields reach Load through
 * FieldCodec's Read, which turns a missing sprite into an error on the load context, while Create
 * is the one place that fills a sprite in.
 */
#include "engine/render/Sprite.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Atlas.h"
#include "engine/render/Texture.h"

namespace dw {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       std::string name) {
    if (!texture || rect.width <= 0 || rect.height <= 0) {
        Log::Error("sprite '" + name + "': needs a texture and a non-empty rectangle");
        return nullptr;
    }
    std::shared_ptr<Sprite> s(new Sprite());
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    // Zero or negative falls back to 100, because size() divides by this value.
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->name = std::move(name);
    return s;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    if (auto hash = path.find('#'); hash != std::string::npos) {
        // If no atlas loads, control falls through and the whole path, '#' included, goes to the
        // generic store.
        if (auto atlas = Atlas::Load(path.substr(0, hash), /*quiet=*/true)) return atlas->sprite(path.substr(hash + 1));
    }
    return std::dynamic_pointer_cast<Sprite>(Resources::LoadAs(path, typeid(Sprite)));
}

bool FieldCodec<std::shared_ptr<Sprite>>::Read(std::shared_ptr<Sprite>& v, const nlohmann::json& j, LoadContext& ctx) {
    // Null and "" both mean "no sprite" and count as a successful read.
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        v.reset();
        return true;
    }
    if (!j.is_string()) {
        ctx.Error("expected a sprite path, got " + detail::TypeOf(j));
        return false;
    }
    v = Sprite::Load(j.get<std::string>());
    if (!v) ctx.Error("no sprite at '" + j.get<std::string>() + "'");
    return v != nullptr;
}

}  // namespace dw
