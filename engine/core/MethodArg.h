#pragma once
// The optional argument of a method called by name from content (animation
// events carry a string, float or int; UI bindings may carry an object).
#include <string>

namespace dw {

class Object;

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
