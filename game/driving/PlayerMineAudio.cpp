/*
 * Picks a random voice clip on each call and remembers its index, even when there is no audio
 * service to play it.
 */
#include "game/driving/PlayerMineAudio.h"

#include "engine/core/Random.h"
#include "game/core/App.h"
#include "game/services/MgrAudio.h"

namespace dw {


void PlayerMineAudio::PlayMineVoice() {
    // The upper bound is exclusive, so the index stays within the five entries of kVoices.
    lastVoice = Random::Range(0, 5);
    static const char* const kVoices[] = {"m_en_1", "m_en_2", "m_en_3", "m_en_4", "m_en_5"};
    if (MgrAudio* audio = App::Audio()) audio->Play(kVoices[lastVoice], false, 1, 1);
}

}  // namespace dw
