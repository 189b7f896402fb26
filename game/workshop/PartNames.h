#pragma once
// The exact part names the workshop slots accept ("车1".."车9", "轮1".."轮10",
// "吊臂大1".."吊臂大10", "吊臂小1".."吊臂小10", "工具1".."工具5"). Names are
// compared as whole texts: "车10" or "车 1" is not a body.
#include <string>
#include <string_view>

namespace dw {

class PartNames {
public:
    static bool IsBody(std::string_view name) { return BodyNumber(name) > 0; }
    static bool IsWheel(std::string_view name) { return Number(name, "轮", 10) > 0; }
    static bool IsBigArm(std::string_view name) { return Number(name, "吊臂大", 10) > 0; }
    static bool IsSmallArm(std::string_view name) { return Number(name, "吊臂小", 10) > 0; }
    static bool IsTool(std::string_view name) { return Number(name, "工具", 5) > 0; }
    // 1..9 for "车1".."车9", 0 for anything else.
    static int BodyNumber(std::string_view name) { return Number(name, "车", 9); }

    // n for prefix + n with n in 1..count written without leading zeros, else 0.
    static int Number(std::string_view name, std::string_view prefix, int count);
};

}  // namespace dw
