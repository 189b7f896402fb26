// The mixer's cost: one second of 44.1 kHz stereo from 32 playing voices, in
// the device's 1,024-frame buffers. Each iteration is one second of sound, so
// the time per iteration is the share of one core (goal: under 20 ms, 2 %).
// And the cost of decoding the shipped Ogg Vorbis sounds, which happens on a
// clip's first play: all of them, and the longest alone (the worst stall).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Resources.h"

namespace {

constexpr int kVoices = 32;
constexpr int kBufferFrames = 1024;

std::shared_ptr<dw::AudioClip> Noise(int frames, uint32_t seed) {
    std::vector<float> d(size_t(frames) * 2);
    for (auto& s : d) {
        seed = seed * 1664525u + 1013904223u;
        s = float(int32_t(seed >> 8) - (1 << 23)) / float(1 << 23) * 0.1f;
    }
    return dw::AudioClip::FromFrames("noise", std::move(d));
}

// pitchMode 0: every voice at pitch 1; 1: every voice shifted; 2: half and half.
void BM_MixOneSecond32Voices(benchmark::State& state) {
    const int pitchMode = int(state.range(0));
    dw::AudioMixer mixer;
    for (int i = 0; i < kVoices; ++i) {
        dw::AudioMixer::Voice* v = mixer.Find(mixer.Acquire());
        // Clips of different lengths, so loops wrap at different points of a buffer.
        v->clip = Noise(20000 + i * 3001, uint32_t(i + 1));
        v->loop = true;
        v->gain = 0.5f;
        const bool shifted = pitchMode == 1 || (pitchMode == 2 && i % 2);
        v->pitch = shifted ? 0.75f + 0.03f * float(i) : 1.0f;
        v->playing = true;
    }
    std::vector<float> out(size_t(kBufferFrames) * 2);
    for (auto _ : state) {
        for (int done = 0; done < dw::AudioClip::kOutputRate; done += kBufferFrames) {
            mixer.Mix(out.data(), std::min(kBufferFrames, dw::AudioClip::kOutputRate - done));
            benchmark::DoNotOptimize(out.data());
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(dw::AudioClip::kOutputRate) * kVoices);
    state.SetLabel(pitchMode == 0 ? "pitch 1" : pitchMode == 1 ? "all pitched" : "half pitched");
}
BENCHMARK(BM_MixOneSecond32Voices)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

struct ShippedSound {
    std::string name;
    std::vector<uint8_t> bytes;
};

// Every .ogg under Audios/ in the resource folders, read into memory once.
const std::vector<ShippedSound>& ShippedSounds() {
    static const std::vector<ShippedSound> sounds = [] {
        std::vector<ShippedSound> found;
        std::error_code ec;
        for (const auto& root : dw::Resources::SearchRoots())
            for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(root) / "Audios", ec)) {
                if (e.path().extension() != ".ogg") continue;
                std::ifstream in(e.path(), std::ios::binary);
                found.push_back({e.path().filename().string(),
                                 {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}});
            }
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.bytes.size() > b.bytes.size(); });
        return found;
    }();
    return sounds;
}

// range 0: every shipped sound; 1: only the largest file.
void BM_DecodeShippedSounds(benchmark::State& state) {
    const auto& all = ShippedSounds();
    if (all.empty()) {
        state.SkipWithError("no .ogg sounds under Audios/ in the resource folders (build the content first)");
        return;
    }
    const size_t count = state.range(0) == 0 ? all.size() : 1;
    int64_t frames = 0;
    for (auto _ : state) {
        frames = 0;
        for (size_t i = 0; i < count; ++i) {
            auto clip = dw::AudioClip::FromOgg(all[i].bytes.data(), all[i].bytes.size(), all[i].name);
            if (!clip) {
                state.SkipWithError("a shipped sound did not decode");
                return;
            }
            frames += clip->frameCount();
            benchmark::DoNotOptimize(clip);
        }
    }
    state.counters["clips"] = double(count);
    state.counters["seconds_of_sound"] = double(frames) / dw::AudioClip::kOutputRate;
    state.SetLabel(state.range(0) == 0 ? "all" : all[0].name);
}
BENCHMARK(BM_DecodeShippedSounds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
