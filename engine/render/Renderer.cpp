#include "engine/render/Renderer.h"

#include "engine/core/GameSettings.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraView.h"

namespace dw {

Renderer::Renderer() { callbacks_ = 0; }

int Renderer::sortingLayerID() const {
    if (!layerKnown_ || layerNameSeen_ != sortingLayerName) {
        layerNameSeen_ = sortingLayerName;
        layerIndex_ = GameSettings::SortingLayerIndex(sortingLayerName);
        layerKnown_ = true;
    }
    return layerIndex_;
}

Affine2 Renderer::LocalToWorld() const {
    const Transform* t = transform();
    const Vector3 p = t->position();
    const Quaternion r = t->rotation();
    const Vector3 s = t->lossyScale();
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
