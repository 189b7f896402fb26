// synth RECIPE.json OUT.ogg|OUT.wav: renders one sound recipe to a 44.1 kHz mono
// clip, Ogg Vorbis (what the game ships) or 16-bit PCM WAV, by OUT's extension.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/synth/OggVorbisFile.h"
#include "tools/synth/SoundRecipe.h"
#include "tools/synth/Synth.h"
#include "tools/synth/WavFile.h"

int main(int argc, char** argv) {
    using namespace dw::synth;
    const std::string ext = argc == 3 ? std::filesystem::path(argv[2]).extension().string() : "";
    if (argc != 3 || (ext != ".ogg" && ext != ".wav")) {
        std::fprintf(stderr, "usage: synth RECIPE.json OUT.ogg|OUT.wav\n");
        return 1;
    }
    std::string error;
    const auto recipe = SoundRecipe::Load(argv[1], &error);
    if (!recipe) {
        std::fprintf(stderr, "synth: %s\n", error.c_str());
        return 1;
    }
    const auto samples = Synth::Render(*recipe);
    const bool written = ext == ".ogg" ? OggVorbisFile::Write(argv[2], samples, Synth::kSampleRate, &error)
                                       : WavFile::Write(argv[2], samples, Synth::kSampleRate, &error);
    if (!written) {
        std::fprintf(stderr, "synth: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
