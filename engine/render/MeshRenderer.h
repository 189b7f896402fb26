#pragma once
// Draws the mesh of the MeshFilter on the same object, placed by the
// transform, textured (or flat when there is no texture) and tinted by
// color. Content fields: "texture" (resource path), "color",
// "sortingLayerName", "sortingOrder", "enabled".
#include <memory>

#include "engine/core/Reflect.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace dw {

class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Texture> texture;
    Color color = Color::White();

    Bounds bounds() const override;
    void Draw(DrawContext& ctx, const CameraView& view) override;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, texture, color, sortingLayerName, sortingOrder);
    }

private:
    std::vector<Vertex2D> scratch_;
};

}  // namespace dw
