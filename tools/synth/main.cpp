// synth RECIPE.json OUT.wav: renders one sound recipe to a 44.1 kHz 16-bit mono WAV.
#include <cstdio>
#include <string>

#include "tools/synth/SoundRecipe.h"
#include "tools/synth/Synth.h"
#include "tools/synth/WavFile.h"

int main(int argc, char** argv) {
    using namespace dw::synth;
    if (argc != 3) {
        std::fprintf(stderr, "usage: synth RECIPE.json OUT.wav\n");
        return 1;
    }
    std::string error;
    const auto recipe = SoundRecipe::Load(argv[1], &error);
    if (!recipe) {
        std::fprintf(stderr, "synth: %s\n", error.c_str());
        return 1;
    }
    if (!WavFile::Write(argv[2], Synth::Render(*recipe), Synth::kSampleRate, &error)) {
        std::fprintf(stderr, "synth: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
