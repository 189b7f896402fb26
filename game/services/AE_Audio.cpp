#include "game/services/AE_Audio.h"

#include <vector>

#include "engine/core/Random.h"
#include "game/core/App.h"
#include "game/services/MgrAudio.h"

namespace dw {

void AE_Audio::AnimPlay(const std::string& name) { App::Audio()->Play(name, false, 1, 1); }
void AE_Audio::AnimPlayLoop(const std::string& name) { App::Audio()->Play(name, true, 1, 1); }
void AE_Audio::AnimPlaySound(const std::string& name) { App::Audio()->PlaySound(name, 1, 1); }
void AE_Audio::AnimStop(const std::string& name) { App::Audio()->Stop(name); }

void AE_Audio::AnimPlayRandom(const std::string& names) {
    // Split at each space; empty pieces (two spaces) count like any other, as the splitter gives them.
    std::vector<std::string> pieces(1);
    for (char c : names) {
        if (c == ' ') pieces.emplace_back();
        else pieces.back() += c;
    }
    const std::string& pick = pieces[size_t(Random::Range(0, int(pieces.size())))];
    App::Audio()->PlaySound(pick, 1, 1);
}

}  // namespace dw
