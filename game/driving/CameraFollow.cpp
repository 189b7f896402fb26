/*
 * Moves the camera towards a target after each frame's updates, within bounds that waking adjusts
 * once to the screen shape.
 */
#include "game/driving/CameraFollow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace dw {


namespace {
float LerpClamped(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
bool IsZero(Vector2 v) { return v.x == 0 && v.y == 0; }
}  // namespace

void CameraFollow::Awake() {
    cameraTransform = transform();
    isClamped = !(IsZero(m_MaxXAndY) && IsZero(m_MinXAndY));
    if (!isClamped) return;
    const Camera* cam = GetComponent<Camera>();
    if (!cam) cam = Camera::main();
    if (!cam || m_DefaultResolution.y == 0) return;
    // On a 16:9 screen with orthographic size 5, k is (1.778 - 1.333) * 5, about 2.22, so x bounds
    // of 0 and 20 become 2.22 and 17.78. A screen narrower than the default makes k negative and
    // widens them.
    const float k = (cam->aspect() - m_DefaultResolution.x / m_DefaultResolution.y) * cam->orthographicSize;
    m_MaxXAndY.x -= k;
    m_MinXAndY.x += k;
}

void CameraFollow::FollowTarget() {
    if (!cameraTransform || !m_Target) return;
    const Vector3 camera = cameraTransform->position();
    const Vector3 target = m_Target->position();
    const float t = Time::time();
    float x = LerpClamped(camera.x, target.x, t * m_XSmooth) + m_XOffset;
    float y = LerpClamped(camera.y, target.y, t * m_YSmooth) + m_YOffset;
    if (isClamped) {
        // The minimum is applied last, so it wins if the bounds cross.
        y = std::min(y, m_MaxXAndY.y);
        x = std::min(x, m_MaxXAndY.x);
        x = std::max(x, m_MinXAndY.x);
        y = std::max(y, m_MinXAndY.y);
    }
    cameraTransform->setPosition({x, y, camera.z});
}

}  // namespace dw
