/*
 * Ties the curves of an animation clip to scene objects and writes them as a pose. Bind resolves
 * each curve's path once and stores the curve's index in a slot of the object it drives; Apply
 * then walks those slots and evaluates curves by index, with no path lookups per frame. Both share
 * clip_, a plain pointer, so the clip has to stay alive with its curve list unchanged until the
 * next Bind or Clear. Clear, which Bind also calls, raises generation_, and that is how a running
 * Apply notices that its targets were replaced.
 */
#include "engine/anim/ClipBinding.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace dw {
namespace {

bool NeedsRenderer(ClipProperty p) {
    return p == ClipProperty::Sprite || p == ClipProperty::ColorR || p == ClipProperty::ColorG ||
           p == ClipProperty::ColorB || p == ClipProperty::ColorA;
}

// The sprite of the last key at or before `seconds` (the first key before it).
const std::shared_ptr<Asset>& SpriteAt(const ClipCurve& c, float seconds) {
    // Starts on key 0 and moves on while the next key is due. With keys at 0, 0.5 and 1, a time of
    // 0.7 stops at index 1. The curve must have at least one key, and its keys must be sorted by
    // time.
    size_t i = 0;
    while (i + 1 < c.sprites.size() && c.sprites[i + 1].first <= seconds) ++i;
    return c.sprites[i].second;
}

}  // namespace

void ClipBinding::Clear() {
    ++generation_;
    clip_ = nullptr;
    targets_.clear();
}

void ClipBinding::Bind(const AnimationClip* clip, Transform* root,
                       const std::function<void(const std::string&)>& problem) {
    Clear();
    clip_ = clip;
    // A null clip or root leaves no targets, so empty() is true and Apply writes nothing.
    if (!clip || !root) return;
    for (size_t i = 0; i < clip->curves.size(); ++i) {
        const ClipCurve& c = clip->curves[i];
        Transform* t = c.path.empty() ? root : root->Find(c.path);
        if (!t) {
            problem("no object at path '" + c.path + "'");
            continue;
        }
        // Curves on one object share a Target: position X and Y curves at indices 0 and 1 give
        // position {0, 1, -1}, where -1 means no curve. If two curves drive the same property of
        // one object, the later index replaces the earlier.
        auto it = std::find_if(targets_.begin(), targets_.end(), [t](const Target& x) { return x.transform.get() == t; });
        if (it == targets_.end()) {
            targets_.emplace_back();
            targets_.back().transform.reset(t);
            it = targets_.end() - 1;
        }
        Target& target = *it;
        if (NeedsRenderer(c.property)) {
            // Looked up at the first curve that needs it, then reused by the object's other colour
            // and sprite curves.
            if (!target.renderer) target.renderer.reset(t->gameObject()->GetComponent<SpriteRenderer>());
            if (!target.renderer) {
                problem("no SpriteRenderer at path '" + c.path + "' for '" + AnimationClip::PropertyName(c.property) + "'");
                continue;
            }
        }
        const int index = int(i);
        switch (c.property) {
            case ClipProperty::PositionX: target.position[0] = index; break;
            case ClipProperty::PositionY: target.position[1] = index; break;
            case ClipProperty::PositionZ: target.position[2] = index; break;
            case ClipProperty::RotationZ: target.rotationZ = index; break;
            case ClipProperty::ScaleX: target.scale[0] = index; break;
            case ClipProperty::ScaleY: target.scale[1] = index; break;
            case ClipProperty::ScaleZ: target.scale[2] = index; break;
            case ClipProperty::ColorR: target.color[0] = index; break;
            case ClipProperty::ColorG: target.color[1] = index; break;
            case ClipProperty::ColorB: target.color[2] = index; break;
            case ClipProperty::ColorA: target.color[3] = index; break;
            case ClipProperty::Sprite: target.sprite = index; break;
            case ClipProperty::Active: target.active = index; break;
        }
    }
}

void ClipBinding::Apply(float seconds) {
    if (!clip_) return;
    const auto& curves = clip_->curves;
    auto value = [&](int index) { return curves[size_t(index)].curve.Evaluate(seconds); };
    // Switching objects on and off runs their components' code, which may rebind this very binding.
    const uint32_t generation = generation_;
    // The generation is compared before targets_ is indexed again, because a rebind during
    // SetActive empties the vector that `target` refers into.
    for (size_t ti = 0; ti < targets_.size() && generation == generation_; ++ti) {
        Target& target = targets_[ti];
        Transform* t = target.transform.get();
        if (!t) continue;
        if (target.position[0] >= 0 || target.position[1] >= 0 || target.position[2] >= 0) {
            const Vector3 was = t->localPosition();
            Vector3 p = was;
            if (target.position[0] >= 0) p.x = value(target.position[0]);
            if (target.position[1] >= 0) p.y = value(target.position[1]);
            if (target.position[2] >= 0) p.z = value(target.position[2]);
            if (!(p == was)) t->setLocalPosition(p);
        }
        if (target.rotationZ >= 0) {
            const float z = value(target.rotationZ);
            // Compares the curve's z and the stored quaternion instead of Euler angles, since an
            // angle read back from a quaternion can differ from the one written, such as 10 for
            // 370.
            if (!target.wroteRotation || z != target.lastZ || !(t->localRotation() == target.lastRotation)) {
                const Vector3 e = t->localEulerAngles();
                t->setLocalEulerAngles({e.x, e.y, z});
                target.wroteRotation = true;
                target.lastZ = z;
                // Read back from the transform, so the next frame compares with exactly what it
                // holds. If other code turns the object in between, the comparison fails and z is
                // written again.
                target.lastRotation = t->localRotation();
            }
        }
        if (target.scale[0] >= 0 || target.scale[1] >= 0 || target.scale[2] >= 0) {
            const Vector3 was = t->localScale();
            Vector3 s = was;
            if (target.scale[0] >= 0) s.x = value(target.scale[0]);
            if (target.scale[1] >= 0) s.y = value(target.scale[1]);
            if (target.scale[2] >= 0) s.z = value(target.scale[2]);
            if (!(s == was)) t->setLocalScale(s);
        }
        // The downcast relies on Bind, which stores nothing but SpriteRenderers in this Component
        // reference.
        if (auto* r = static_cast<SpriteRenderer*>(target.renderer.get())) {
            if (target.color[0] >= 0 || target.color[1] >= 0 || target.color[2] >= 0 || target.color[3] >= 0) {
                const Color was = r->color();
                Color c = was;
                if (target.color[0] >= 0) c.r = value(target.color[0]);
                if (target.color[1] >= 0) c.g = value(target.color[1]);
                if (target.color[2] >= 0) c.b = value(target.color[2]);
                if (target.color[3] >= 0) c.a = value(target.color[3]);
                if (!(c == was)) r->setColor(c);
            }
            if (target.sprite >= 0) {
                const std::shared_ptr<Asset>& a = SpriteAt(curves[size_t(target.sprite)], seconds);
                if (r->sprite().get() != a.get()) r->setSprite(std::dynamic_pointer_cast<Sprite>(a));
            }
        }
        // Last: switching an object off may switch off this animator too.
        if (target.active >= 0) t->gameObject()->SetActive(value(target.active) > 0.5f);
    }
}

}  // namespace dw
