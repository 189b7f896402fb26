#pragma once
// Lets animation clips play sounds through the audio manager by event.
#include <string>

#include "engine/core/Component.h"

namespace dw {

class AE_Audio : public Component {
public:
    AE_Audio() { callbacks_ = 0; }
    void AnimPlay(const std::string& name);
    void AnimPlayLoop(const std::string& name);
    void AnimPlaySound(const std::string& name);
    void AnimStop(const std::string& name);
    // "a b c": plays one of the names once.
    void AnimPlayRandom(const std::string& names);

    template <class S> static void Reflect(S& s) {
        DW_METHODS(s, AnimPlay, AnimPlayLoop, AnimPlaySound, AnimStop, AnimPlayRandom);
    }
};

}  // namespace dw
