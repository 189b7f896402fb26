#pragma once
// Internal to the animator: the curves of one clip bound to the objects below
// an animator (by path, when a state starts) and written as a pose. Values are
// written only when they change, so an idle pose does not look like motion to
// physics.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace dw {

class Component;
class Transform;

class ClipBinding {
public:
    // `problem` hears each path or renderer that cannot be bound (the caller warns once).
    void Bind(const AnimationClip* clip, Transform* root, const std::function<void(const std::string&)>& problem);
    void Clear();
    // Writes the pose at `seconds` into the clip.
    void Apply(float seconds);
    bool empty() const { return targets_.empty(); }

private:
    struct Target {
        Ref<Transform> transform;
        Ref<Component> renderer;  // the target's SpriteRenderer, for colour and sprite curves
        int position[3] = {-1, -1, -1};
        int rotationZ = -1;
        int scale[3] = {-1, -1, -1};
        int color[4] = {-1, -1, -1, -1};
        int sprite = -1;
        int active = -1;
        // The rotation last written, so that an unchanged z is not rewritten every frame.
        bool wroteRotation = false;
        float lastZ = 0;
        Quaternion lastRotation;
    };
    const AnimationClip* clip_ = nullptr;
    std::vector<Target> targets_;
    uint32_t generation_ = 0;
};

}  // namespace dw
