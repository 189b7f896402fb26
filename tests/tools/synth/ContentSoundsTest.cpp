// Every recipe in content/sounds renders to a valid clip: the right length,
// audible, within the peak limit, smooth at the seam when it loops; and every
// clip the game plays by name has a recipe; and every clip comes out of the
// Ogg Vorbis encoder and the engine's decoder close to what the synth made.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>

#include "SynthTestUtil.h"
#include "engine/audio/AudioClip.h"
#include "tools/synth/OggVorbisFile.h"
#include "tools/synth/Synth.h"

namespace {

namespace fs = std::filesystem;
using dw::synth::SoundRecipe;
using dw::synth::Synth;
using namespace synthtest;

fs::path SoundsDir() { return fs::path(DIGWORKS_CONTENT_DIR) / "sounds"; }

std::set<std::string> RecipeNames() {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(SoundsDir()))
        if (e.path().extension() == ".json") names.insert(e.path().stem().string());
    return names;
}

TEST(ContentSounds, EveryRecipeRendersToAGoodClip) {
    const auto names = RecipeNames();
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        std::string error;
        const auto recipe = SoundRecipe::Load((SoundsDir() / (name + ".json")).string(), &error);
        ASSERT_TRUE(recipe) << error;
        EXPECT_LE(recipe->length, recipe->loop ? 8.0 : 4.0) << "clips stay short";
        const auto s = Synth::Render(*recipe);
        EXPECT_EQ(s.size(), Synth::SampleCount(*recipe));
        const int peak = PeakOf(s);
        EXPECT_LE(peak, PeakLimit());
        EXPECT_GT(peak, 0.15 * 32767) << "too quiet to hear";
        EXPECT_GT(RmsOf(s), 0.02 * 32767) << "mostly silence";
        if (recipe->loop) {
            const Seam seam = MeasureSeam(s);
            EXPECT_LE(seam.jump, seam.typical) << "clicks at the loop point";
        } else {
            EXPECT_LT(std::abs(int(s.back())), 200) << "ends with a click";
        }
    }
}

// The clips the game loops all carry "_loop" in their name; nothing else loops.
TEST(ContentSounds, LoopFlagMatchesTheClipsUse) {
    for (const auto& name : RecipeNames()) {
        std::string error;
        const auto recipe = SoundRecipe::Load((SoundsDir() / (name + ".json")).string(), &error);
        ASSERT_TRUE(recipe) << error;
        const bool shouldLoop = name.find("_loop") != std::string::npos;
        EXPECT_EQ(recipe->loop, shouldLoop) << name;
    }
}

// A perceptual codec does not keep a noisy sound's waveform (it codes the
// noise as noise), so the waveform error is bounded loosely and the rest is
// measured as a listener hears it: the loudness of every 2048-sample stretch,
// nothing added where the sound is quiet, loops still seamless. The waveform
// error (RMS of decoded minus rendered, in full scale) is recorded for the report.
TEST(ContentSounds, EveryClipSurvivesTheCodecWithoutHissOrClicks) {
    double worst = 0, total = 0;
    std::string worstName;
    size_t oggBytes = 0, wavBytes = 0;
    const auto names = RecipeNames();
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        std::string error;
        const auto recipe = SoundRecipe::Load((SoundsDir() / (name + ".json")).string(), &error);
        ASSERT_TRUE(recipe) << error;
        const auto rendered = Synth::Render(*recipe);
        const auto bytes = dw::synth::OggVorbisFile::Encode(rendered, Synth::kSampleRate, 1,
                                                            dw::synth::OggVorbisFile::kQuality, &error);
        ASSERT_FALSE(bytes.empty()) << error;
        oggBytes += bytes.size();
        wavBytes += 44 + rendered.size() * 2;
        const auto clip = dw::AudioClip::FromOgg(bytes.data(), bytes.size(), name + ".ogg");
        ASSERT_NE(clip, nullptr);
        ASSERT_EQ(size_t(clip->frameCount()), rendered.size());
        std::vector<int16_t> decoded(rendered.size());
        for (size_t i = 0; i < rendered.size(); ++i) decoded[i] = int16_t(std::lround(clip->frame(int(i)).left * 32768.0f));

        double sum = 0;
        for (size_t i = 0; i < rendered.size(); ++i) sum += (double(decoded[i]) - rendered[i]) * (double(decoded[i]) - rendered[i]);
        const double rmsError = std::sqrt(sum / double(rendered.size())) / 32768.0;
        EXPECT_GT(20 * std::log10(RmsOf(rendered) / 32768.0 / rmsError), 14.0) << "signal to error, dB";
        if (rmsError > worst) worst = rmsError, worstName = name;
        total += rmsError;

        constexpr size_t kWindow = 2048;
        for (size_t at = 0; at + kWindow <= rendered.size(); at += kWindow) {
            const double was = RmsOf(rendered, at, at + kWindow) / 32768.0, is = RmsOf(decoded, at, at + kWindow) / 32768.0;
            if (was > 0.01) EXPECT_LT(std::abs(20 * std::log10(is / was)), 1.5) << "loudness changes at sample " << at;
            if (was < 0.001) EXPECT_LT(is, 0.002) << "hiss in a quiet stretch at sample " << at;
        }
        if (recipe->loop) {
            const Seam seam = MeasureSeam(decoded);
            EXPECT_LE(seam.jump, seam.typical) << "the decoded loop clicks at its seam";
        }
    }
    EXPECT_LT(total / double(names.size()), 0.01) << "mean waveform error";
    EXPECT_LT(oggBytes * 5, wavBytes) << "a fifth of the WAVs at most";
    ::testing::Test::RecordProperty("worst_rms_error", std::to_string(worst) + " (" + worstName + ")");
    ::testing::Test::RecordProperty("mean_rms_error", std::to_string(total / double(names.size())));
    ::testing::Test::RecordProperty("ogg_bytes", std::to_string(oggBytes));
    ::testing::Test::RecordProperty("wav_bytes", std::to_string(wavBytes));
}

TEST(ContentSounds, EveryClipTheGamePlaysHasARecipeAndNoOtherDoes) {
    const char* clips[] = {
        "balloon_fly", "bg_loop", "bridge_1_loop", "bridge_change", "brumwick_aha", "brumwick_end",
        "brumwick_idea", "brumwick_new_brand", "brumwick_water", "build_finish", "button_press", "coin_magic",
        "diger_ready", "digger_1_down", "digger_2_loop", "digger_3_loop", "digger_4_loop", "digger_5",
        "digger_brakes", "digger_done", "digger_hit", "dino_jump", "dino_land", "dragonfly_loop",
        "dragonfly_quick", "end_cheers", "engine_loop_high", "engine_loop_low", "engine_start", "engine_stop",
        "factory_conveyor1", "factory_press", "flower_close", "flower_open", "gem_big", "gem_collect",
        "gem_incar", "heheng_1", "heheng_2", "hill_hit", "hit_floor", "index_loop", "index_truck_press",
        "lambeosaurus_voice", "laugh_end", "logo_braking", "logo_changetire_1", "logo_changetire_2",
        "logo_digger_out", "logo_horn", "logo_newcar", "m_aha_1", "m_aha_2", "m_en_1", "m_en_2", "m_en_3",
        "m_en_4", "m_en_5", "mouse_up", "rhamphorhynchus_voice", "rock_crack", "rocks_hit", "spring_boing",
        "spring_hit", "therizinosaurus_voice", "touch_gem", "touch_littledino", "touch_rocks", "track_change",
        "truck_down", "truck_engine_start", "tyrannosaurus_voice", "water_1", "welding", "yapi",
    };
    const auto names = RecipeNames();
    for (const char* clip : clips) EXPECT_TRUE(names.count(clip)) << "no recipe for \"" << clip << "\"";
    // And nothing else ships: a recipe no one plays is install size for nothing.
    const std::set<std::string> played(std::begin(clips), std::end(clips));
    for (const auto& name : names) EXPECT_TRUE(played.count(name)) << "\"" << name << "\" is never played";
}

}  // namespace
