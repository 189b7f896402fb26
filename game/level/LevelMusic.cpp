/*
 * Asks the audio service to loop the clip; without one, nothing plays.
 */
#include "game/level/LevelMusic.h"

#include "game/core/App.h"
#include "game/services/MgrAudio.h"

namespace dw {


void LevelMusic::Start() {
    if (MgrAudio* audio = App::Audio()) audio->Play(clip, true, volume, 1);
}

}  // namespace dw
