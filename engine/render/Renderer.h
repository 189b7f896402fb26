#pragma once
// The base of everything the cameras draw: sprites, meshes, particles, world
// text. Draw order: camera depth, then sorting layer (the order of
// "sortingLayers" in settings.json), then sortingOrder, then scene order
// (depth-first through the scene's roots). isVisible() says whether any
// enabled camera sees the renderer's bounds; the object's components hear
// OnBecameVisible / OnBecameInvisible when that changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Affine2.h"
#include "engine/render/Bounds.h"

namespace dw {

class DrawContext;
class Material;
struct CameraView;
enum class BlendMode;

class Renderer : public Component {
public:
    Renderer();

    std::string sortingLayerName = "Default";  // unknown names sort as "Default"
    int sortingOrder = 0;                      // higher draws later, within a layer
    // What it draws with (content field "materials"); the first material's shader decides (see Material.h).
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    // How its pixels meet those below: its first material's shader, else the default shader's.
    BlendMode blendMode() const;

    // Index of sortingLayerName among the project's sorting layers.
    int sortingLayerID() const;
    // Whether any enabled camera saw the bounds at the last visibility pass (after LateUpdate).
    bool isVisible() const { return visible_; }
    // World-space box covered, world units; empty when there is nothing to draw.
    virtual Bounds bounds() const = 0;
    // Draws as seen through `view`; called for enabled renderers on active objects only.
    virtual void Draw(DrawContext& ctx, const CameraView& view) = 0;

protected:
    // The transform's placement in the xy plane: local units to world units.
    Affine2 LocalToWorld() const;
    // Local units to the view's pixels.
    Affine2 LocalToPixels(const CameraView& view) const;
    // The box around the four corners of a local rectangle (x, y: its bottom-left), placed by the transform.
    Bounds BoundsOfLocalRect(Rect local) const;

private:
    friend class RendererVisibility;
    bool visible_ = false;
    uint64_t visibilityPass_ = 0;  // the last visibility pass that found it enabled and active
    mutable std::string layerNameSeen_;
    mutable int layerIndex_ = 0;
    mutable bool layerKnown_ = false;
};

}  // namespace dw
