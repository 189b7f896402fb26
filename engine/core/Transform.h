#pragma once
// Position, rotation and scale of a GameObject, and its place in the hierarchy.
// Local values are relative to the parent; world values are computed from the
// chain of parents (scale is treated as axis-aligned, as 2D games use it).
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace dw {

class Transform final : public Component {
public:
    Transform();

    Transform* parent() const { return parent_; }
    // keepWorld: keep the world position, rotation and scale (else keep the local ones).
    void SetParent(Transform* parent, bool keepWorld = true);
    Transform* root() const;
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const;  // nullptr out of range
    // A direct child by name, or a path of names "a/b/c" below this transform.
    Transform* Find(std::string_view nameOrPath) const;
    const std::vector<Transform*>& children() const { return children_; }
    bool IsChildOf(const Transform* other) const;  // true for itself too

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q);
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }  // degrees
    void setLocalEulerAngles(Vector3 degrees) { setLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 position() const;
    void setPosition(Vector3 worldPosition);
    Quaternion rotation() const;
    void setRotation(Quaternion worldRotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }  // degrees
    void setEulerAngles(Vector3 degrees) { setRotation(Quaternion::Euler(degrees)); }
    Vector3 lossyScale() const;
    // World position, rotation and scale in one walk up the parents (each alone walks them again).
    void GetWorldPose(Vector3& position, Quaternion& rotation, Vector3& scale) const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

    // Bumped whenever this transform's world placement changes (its own or a
    // parent's); physics uses it to notice bodies moved from code.
    uint64_t changeStamp() const { return stamp_; }
    // Sets the world position and rotation without bumping the stamp (physics writing back).
    void SetWorldFromPhysics(Vector3 position, Quaternion rotation);

private:
    friend class GameObject;
    friend class World;
    friend class ContentLoader;
    friend class Hierarchy;
    void MarkChanged();

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    uint64_t stamp_ = 0;
};

}  // namespace dw
