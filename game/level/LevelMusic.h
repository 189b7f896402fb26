#pragma once
// The level's music: starts its loop when the level starts. The level end
// stops it by name before the cheers; a scene change ends it with the scene.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace dw {

class LevelMusic : public Component {
public:
    LevelMusic() { callbacks_ = 0; }

    std::string clip = "bg_loop";
    float volume = 1;

    void Start() override;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, clip, volume);
    }
};

}  // namespace dw
