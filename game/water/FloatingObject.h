#pragma once
// What floats: the box of a floating body (in its own space) that water lifts
// by how deep it is under the surface, and how heavy it is for its size.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"

namespace dw {

class FloatingObject : public Component {
public:
    FloatingObject() { callbacks_ = 0; }

    Vector2 m_Center;       // local units
    Vector2 m_Size{1, 1};   // local units
    float m_Density = 1;    // 1 floats just under, 0.5 half out of the water
    float m_SinikDepth = 0; // units the box may sink before it is lifted
    bool m_FixRotation = false;  // turns back upright in the water

    // World position of m_Center.
    Vector3 WorldCenter() const;

    template <class S> static void Reflect(S& s) {
        s.Field("m_Center", &FloatingObject::m_Center);
        s.Field("m_Size", &FloatingObject::m_Size);
        s.Field("m_Density", &FloatingObject::m_Density);
        s.Field("m_SinikDepth", &FloatingObject::m_SinikDepth);
        s.Field("m_FixRotation", &FloatingObject::m_FixRotation);
    }
};

}  // namespace dw
