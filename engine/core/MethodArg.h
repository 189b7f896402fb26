#pragma once
// The optional argument of a method called by name from content (animation
// events carry a string, float or int; UI bindings may carry an object).
#include <string>

namespace dw {

class Object;

namespace detail {
// A float argument for an int method: rounded toward zero and held to int's range
// (a plain conversion of a value outside it is undefined behaviour); NaN gives 0.
inline int SaturatingInt(float f) {
    if (!(f == f)) return 0;
    if (f >= 2147483648.0f) return 2147483647;
    if (f <= -2147483648.0f) return -2147483647 - 1;
    return int(f);
}
}  // namespace detail

struct MethodArg {
    enum class Kind { None, String, Float, Int, Object } kind = Kind::None;
    std::string s;
    float f = 0;
    int i = 0;
    Object* object = nullptr;

    static MethodArg None() { return {}; }
    static MethodArg String(std::string v) { MethodArg a; a.kind = Kind::String; a.s = std::move(v); return a; }
    static MethodArg Float(float v) { MethodArg a; a.kind = Kind::Float; a.f = v; return a; }
    static MethodArg Int(int v) { MethodArg a; a.kind = Kind::Int; a.i = v; return a; }
    static MethodArg Obj(Object* v) { MethodArg a; a.kind = Kind::Object; a.object = v; return a; }
};

}  // namespace dw
