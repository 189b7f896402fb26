#pragma once
// A camera that follows a target inside bounds. The bounds are written for a
// 4:3 screen (m_DefaultResolution) and narrowed in x on wider screens, so
// what the camera shows stays inside the level however wide the screen is.
// Both bounds at (0, 0) turn the clamp off.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"

namespace dw {

class CameraFollow : public Component {
public:
    CameraFollow() { callbacks_ = kLateUpdate; }

    Vector2 m_DefaultResolution{1024, 768};  // pixels: the screen shape the bounds were made for
    float m_XSmooth = 1, m_YSmooth = 1;      // per second since the game started; 1 reaches the target after 1 s
    Vector2 m_MaxXAndY, m_MinXAndY;          // world units: the camera position's bounds
    Ref<Transform> m_Target;
    float m_XOffset = 0, m_YOffset = 0;      // world units

    void Awake() override;
    void LateUpdate() override { FollowTarget(); }
    void FollowTarget();

    bool clamped() const { return isClamped; }

    template <class S> static void Reflect(S& s) {
        s.Field("m_DefaultResolution", &CameraFollow::m_DefaultResolution);
        s.Field("m_XSmooth", &CameraFollow::m_XSmooth);
        s.Field("m_YSmooth", &CameraFollow::m_YSmooth);
        s.Field("m_MaxXAndY", &CameraFollow::m_MaxXAndY);
        s.Field("m_MinXAndY", &CameraFollow::m_MinXAndY);
        s.Field("m_Target", &CameraFollow::m_Target);
        s.Field("m_XOffset", &CameraFollow::m_XOffset);
        s.Field("m_YOffset", &CameraFollow::m_YOffset);
    }

private:
    Ref<Transform> cameraTransform;
    bool isClamped = false;
};

}  // namespace dw
