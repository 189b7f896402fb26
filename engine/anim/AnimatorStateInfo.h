#pragma once
// What an Animator reports about the state it is playing
// (Animator::GetCurrentAnimatorStateInfo).
#include <string>
#include <string_view>

namespace dw {

struct AnimatorStateInfo {
    std::string name;          // empty when the animator has no state
    float normalizedTime = 0;  // plays of the clip so far: grows past 1 (loops count; held states keep counting)
    float length = 0;          // seconds of one play at speed 1
    float speed = 1;           // the state's own speed multiplier
    bool loop = false;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

}  // namespace dw
