#pragma once
// The driver's voice while digging: the mining animation calls PlayMineVoice,
// which says one of five short words at random.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace dw {

class PlayerMineAudio : public Component {
public:
    PlayerMineAudio() { callbacks_ = 0; }

    int lastVoice = 0;  // 0..4, the word said last

    void PlayMineVoice();

    template <class S> static void Reflect(S& s) { s.Method("PlayMineVoice", &PlayerMineAudio::PlayMineVoice); }
};

}  // namespace dw
