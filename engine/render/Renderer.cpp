/*
 * Answers what drawable objects have in common: their blend mode, their sorting layer index, and
 * how their local units map to the world and to a view's pixels. The mapping is rebuilt from the
 * transform's world pose on each call; only the layer index is cached.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameSettings.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraView.h"
#include "engine/render/Material.h"

namespace dw {

Renderer::Renderer() { callbacks_ = 0; }

BlendMode Renderer::blendMode() const {
    const Material* m = sharedMaterials.empty() ? nullptr : sharedMaterials.front().get();
    return m && m->shader ? m->shader->blend() : Shader::Default().blend();
}

int Renderer::sortingLayerID() const {
    // The name is a plain public field, so the cache compares it with the name last looked up.
    if (!layerKnown_ || layerNameSeen_ != sortingLayerName) {
        layerNameSeen_ = sortingLayerName;
        layerIndex_ = GameSettings::SortingLayerIndex(sortingLayerName);
        layerKnown_ = true;
    }
    return layerIndex_;
}

Affine2 Renderer::LocalToWorld() const {
    Vector3 p, s;
    Quaternion r;
    transform()->GetWorldPose(p, r, s);
    // Dropping z foreshortens a tilted object: turned 60 degrees about y, ax.x is half of s.x.
    const Vector3 ax = r * Vector3(s.x, 0, 0), ay = r * Vector3(0, s.y, 0);
    return {{ax.x, ax.y}, {ay.x, ay.y}, {p.x, p.y}};
}

Affine2 Renderer::LocalToPixels(const CameraView& view) const { return view.WorldToPixelMap() * LocalToWorld(); }

Bounds Renderer::BoundsOfLocalRect(Rect local) const {
    const Affine2 m = LocalToWorld();
    const float z = transform()->position().z;
    Bounds b;
    for (Vector2 c : {Vector2{local.x, local.y}, Vector2{local.x + local.width, local.y},
                      Vector2{local.x, local.y + local.height}, Vector2{local.x + local.width, local.y + local.height}}) {
        const Vector2 w = m.Apply(c);
        b.Encapsulate({w.x, w.y, z});
    }
    return b;
}

}  // namespace dw
