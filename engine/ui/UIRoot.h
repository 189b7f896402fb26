#pragma once
// The root of a user interface: everything below it is laid out in virtual
// pixels of a fixed design resolution (content/settings.json "ui", 1280 x 720
// by default) with the origin at the centre of the screen and y up, and is
// drawn over the world cameras. With FixedHeight the virtual height always
// fills the screen's height and the virtual width follows the aspect ratio.
//
// The root keeps its own object at kWorldOrigin, far above the world, with no
// rotation and a scale of 1: the colliders of buttons (hundreds of units wide
// in virtual pixels) then never meet the bodies of the game world, and world
// coordinates below the root are virtual pixels offset by kWorldOrigin. Work
// in local positions below the root where a fraction of a pixel matters.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace dw {

class Template;

enum class UIScaleStyle {
    FixedHeight,   // virtualHeight fills the screen height
    FixedWidth,    // virtualWidth fills the screen width
    PixelPerfect,  // one virtual pixel is one screen pixel
};

class UIRoot : public Component {
public:
    // Where every root puts itself in the world (world units).
    static constexpr Vector3 kWorldOrigin{0, 5000, 0};

    UIRoot();  // virtual size and style from content/settings.json "ui"

    int virtualWidth = 1280;   // design pixels
    int virtualHeight = 720;   // design pixels
    UIScaleStyle scaleStyle = UIScaleStyle::FixedHeight;

    // The active root: the most recently enabled one that is still active; nullptr when none.
    static UIRoot* Instance();
    // Every active and enabled root, oldest first.
    static std::vector<UIRoot*> All();
    // The root above (or on) an object; nullptr for world objects.
    static UIRoot* Find(const GameObject* go);

    // Instantiates `original` (a template root or a scene object) as a child of
    // `parent` with local position 0, no rotation, scale 1 and the parent's
    // layer. Without a parent the active root is used. nullptr with an error
    // line when there is nothing to copy or nowhere to put it.
    static GameObject* AddChild(GameObject* parent, const GameObject* original);
    static GameObject* AddChild(GameObject* parent, const std::shared_ptr<Template>& original);

    // Screen pixels per virtual pixel.
    float pixelScale() const;
    // The same for a target of width x height pixels.
    float pixelScaleFor(int width, int height) const;
    // Virtual pixels per screen pixel (the inverse of pixelScale).
    float pixelSizeAdjustment() const { return 1.0f / pixelScale(); }
    // The screen's size in virtual pixels.
    Vector2 activeSize() const;

    // Screen pixels (origin bottom-left) to the root's local virtual pixels (origin at the centre), and back.
    Vector2 ScreenToLocal(Vector2 screenPx) const;
    Vector2 LocalToScreen(Vector2 localPx) const;
    // The same against world coordinates of objects below the root.
    Vector3 ScreenToWorld(Vector2 screenPx) const;
    Vector2 WorldToScreen(Vector3 world) const;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, virtualWidth, virtualHeight, scaleStyle);
    }

    // Internal: puts every root back at kWorldOrigin (the UI phases call it each frame).
    static void PlaceAll();
    static void ResetAll();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Place();
};

}  // namespace dw

DW_ENUM_NAMES(dw::UIScaleStyle, "FixedHeight", "FixedWidth", "PixelPerfect")
