#pragma once
// Pins an object to a side or corner of the screen. Below a UI root the
// point is taken in the root's virtual pixels (pixelOffset in virtual
// pixels); for a world object it is the point the camera drawing it sees at
// that side (pixelOffset in screen pixels). relativeOffset adds a share of
// the screen's size. The object's z stays. Recomputed when it is enabled,
// when its settings or the screen size change and, for world objects, when
// the camera moves or zooms; with runOnlyOnce only the first time.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace dw {

class Camera;

class UIAnchor : public Component {
public:
    enum class Side { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

    UIAnchor();

    Side side = Side::Center;
    Vector2 pixelOffset;     // virtual pixels (UI) or screen pixels (world)
    Vector2 relativeOffset;  // share of the screen's width and height
    bool runOnlyOnce = false;
    // The camera for a world object; the front-most one drawing its layer when not set.
    Ref<Camera> worldCamera;

    // Puts the object on its side now.
    void Refresh();

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, side, pixelOffset, relativeOffset, runOnlyOnce, worldCamera);
    }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    const Camera* CameraToUse() const;
    bool Changed() const;
    void Remember();

    bool done_ = false;
    Side seenSide_ = Side::Center;
    Vector2 seenPixelOffset_, seenRelativeOffset_;
    int seenWidth_ = -1, seenHeight_ = -1;
    const Camera* seenCamera_ = nullptr;
    uint64_t seenCameraStamp_ = 0;
    float seenCameraSize_ = 0;
};

}  // namespace dw

DW_ENUM_NAMES(dw::UIAnchor::Side, "TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft", "Bottom",
              "BottomRight")
