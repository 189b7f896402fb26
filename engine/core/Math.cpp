/*
 * Converts between Euler angles and quaternions and does the longer quaternion arithmetic. Euler()
 * and eulerAngles() rely on the same y * x * z product, so changing the order in one breaks the
 * round trip through the other.
 */
#include "engine/core/Math.h"

namespace dw {

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Applied as z first, then x, then y: q = qy * qx * qz.
    const float hx = xDeg * kDeg2Rad * 0.5f, hy = yDeg * kDeg2Rad * 0.5f, hz = zDeg * kDeg2Rad * 0.5f;
    const Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
    const Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
    const Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
    return (qy * qx) * qz;
}

static float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // Adding 360 to a tiny negative can round to 360 itself; this keeps the result below it.
    if (d >= 360.0f - 1e-4f) d = 0;
    return d;
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler() for the y * x * z order.
    const float sinX = 2.0f * (w * x - y * z);
    float ex, ey, ez;
    // Near x = 90 or -90 degrees y and z turn about the same axis, so only their combination is
    // known: z becomes 0 and y carries it. Euler(90, 50, 20) reads back as about (90, 30, 0).
    if (std::fabs(sinX) >= 0.99999f) {
        ex = std::copysign(kPi / 2, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    return {WrapDegrees(ex * kRad2Deg), WrapDegrees(ey * kRad2Deg), WrapDegrees(ez * kRad2Deg)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    const Quaternion p{v.x, v.y, v.z, 0};
    // Inverse() is the conjugate, so this is a pure rotation only for a quaternion of length 1.
    const Quaternion r = (*this * p) * Inverse();
    return {r.x, r.y, r.z};
}

Quaternion Quaternion::Normalized() const {
    const float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n < 1e-12f) return Identity();
    return {x / n, y / n, z / n, w / n};
}

}  // namespace dw
