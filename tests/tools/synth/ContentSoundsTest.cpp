// Every recipe in content/sounds renders to a valid clip: the right length,
// audible, within the peak limit, smooth at the seam when it loops; and every
// clip the game plays by name has a recipe.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "SynthTestUtil.h"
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

TEST(ContentSounds, EveryClipTheGamePlaysHasARecipe) {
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
}

}  // namespace
