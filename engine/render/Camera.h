#pragma once
// An orthographic 2D camera. It looks along z from its transform's position;
// orthographicSize is half the view height in world units, the width follows
// the screen's aspect ratio, so one world unit is screenHeight / (2 *
// orthographicSize) pixels. Screen points are pixels with the origin at the
// BOTTOM-left; GUI points have it at the top-left.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/render/CameraView.h"

namespace dw {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float orthographicSize = 5;  // world units: half the view height
    float depth = 0;             // cameras draw in rising depth
    int cullingMask = -1;        // bit n set: objects on layer n are drawn
    // Only the first camera drawn clears the screen: to backgroundColor with
    // SolidColor, to black otherwise. Later cameras draw over it.
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    float aspect() const;  // screen width / height
    int pixelWidth() const;   // pixels
    int pixelHeight() const;  // pixels
    float pixelsPerUnit() const;  // screen pixels per world unit

    // World point to screen pixels (origin bottom-left); z is the world z minus the camera's.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Screen pixels (origin bottom-left) to a world point; z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;  // 0..1 across the view, z as above
    // The world rectangle in view (x, y: bottom-left corner, world units).
    Rect worldRect() const;
    CameraView ViewFor(int width, int height) const;

    // Between screen points (origin bottom-left) and GUI points (origin top-left), pixels.
    static Vector2 ScreenToGUI(Vector2 screen);
    static Vector2 GUIToScreen(Vector2 gui);

    // The first enabled camera on an active object tagged "MainCamera"; nullptr when none.
    static Camera* main();
    // Enabled cameras on active objects, in the order they woke.
    static std::vector<Camera*> allCameras();

    void Awake() override;
    void OnDestroy() override;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, orthographicSize, depth, cullingMask, clearFlags, backgroundColor);
    }
};

}  // namespace dw

DW_ENUM_NAMES(dw::CameraClearFlags, "SolidColor", "Depth", "Nothing")
