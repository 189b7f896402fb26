// The `synth` program as the build runs it: an Ogg Vorbis file (or a WAV file
// with the right header) of the recipe's length, the same bytes every time, and
// a clear error with exit code 1 (and no output file) for a bad recipe.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

namespace fs = std::filesystem;

// Runs the synth executable through the shell in a scratch directory and judges it by what it
// leaves behind: exit code, stderr text and the bytes of the output file. SetUp makes the
// directory fresh for each test and TearDown deletes it. A test writes a recipe there with Write,
// hands it to Run, then reads the result through Bytes and picks header fields out with U32, U16
// and Tag. Run overwrites errors_, so a test must look at the messages before it runs the program
// again.
class SynthCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests apart when several run at once in separate
        // processes.
        dir_ = fs::temp_directory_path() /
               ("dw_synth_cli_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so leftovers under the same name are cleared before
        // the directory is made.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path p = dir_ / name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Run starts the program.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

    // Runs synth and returns its exit code; stderr goes to errors_.
    int Run(const fs::path& recipe, const fs::path& out) {
        const fs::path err = dir_ / "stderr.txt";
        // The single quotes keep a path with spaces together as one argument; the paths themselves
        // must not contain a single quote.
        const std::string cmd = std::string("'") + DIGWORKS_SYNTH_EXE + "' '" + recipe.string() + "' '" +
                                out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(cmd.c_str());
        std::ifstream in(err);
        errors_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // std::system returns a wait status, not the exit code, so it has to be unpacked. Death by
        // a signal gives -1, or 128 plus the signal number if the shell reports it; neither equals
        // the 0 or 1 the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static std::vector<uint8_t> Bytes(const fs::path& p) {
        // A file that cannot be opened gives an empty vector, so tests assert the size before they
        // index into it.
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
    std::string errors_;
};

// Reads four bytes, lowest first: 44 AC 00 00 in hex is 0x44 + 0xAC * 256 = 44100. The index is
// not checked, so the caller must know that at + 3 is inside. Widening before the shift keeps a
// high top byte out of an int's sign bit.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
std::string Tag(const std::vector<uint8_t>& b, size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); }

TEST_F(SynthCommand, WritesA44kHz16BitMonoWavOfTheRecipesLength) {
    const auto recipe = Write("beep.json", R"({"length": 0.25, "voices": [{"wave": "triangle", "freq": 523.25}]})");
    // Nothing has made "nested" yet, so the program has to create the output's parent directory.
    const auto out = dir_ / "nested" / "beep.wav";
    ASSERT_EQ(Run(recipe, out), 0) << errors_;
    const auto b = Bytes(out);
    const uint32_t samples = 11025;  // 0.25 s
    // 44 header bytes plus 2 * 11025 make 22094. This is an ASSERT because the reads below index
    // straight into the header.
    ASSERT_EQ(b.size(), 44u + 2 * samples);
    EXPECT_EQ(Tag(b, 0), "RIFF");
    // The RIFF size leaves out its own tag and size field: 22094 - 8 = 22086.
    EXPECT_EQ(U32(b, 4), b.size() - 8);
    EXPECT_EQ(Tag(b, 8), "WAVE");
    EXPECT_EQ(Tag(b, 12), "fmt ");
    EXPECT_EQ(U32(b, 16), 16u);
    EXPECT_EQ(U16(b, 20), 1);        // PCM
    EXPECT_EQ(U16(b, 22), 1);        // mono
    EXPECT_EQ(U32(b, 24), 44100u);
    EXPECT_EQ(U32(b, 28), 88200u);   // bytes per second
    EXPECT_EQ(U16(b, 32), 2);        // block align
    EXPECT_EQ(U16(b, 34), 16);       // bits
    EXPECT_EQ(Tag(b, 36), "data");
    EXPECT_EQ(U32(b, 40), 2 * samples);
    EXPECT_FALSE(fs::exists(dir_ / "nested" / "beep.wav.part"));
}

TEST_F(SynthCommand, WritesAnOggVorbisClipThatDecodesToTheRecipesSamples) {
    const auto recipe = Write("beep.json", R"({"length": 0.25, "voices": [{"wave": "triangle", "freq": 523.25}]})");
    const auto ogg = dir_ / "nested" / "beep.ogg";
    const auto wav = dir_ / "beep.wav";
    ASSERT_EQ(Run(recipe, ogg), 0) << errors_;
    // The WAV of the same recipe is the reference for both the size and the samples of the Ogg
    // file.
    ASSERT_EQ(Run(recipe, wav), 0) << errors_;
    const auto b = Bytes(ogg);
    ASSERT_GE(b.size(), 4u);
    EXPECT_EQ(Tag(b, 0), "OggS");
    EXPECT_LT(b.size(), Bytes(wav).size() / 2) << "compressed, even with Vorbis's 4 KB of headers";
    EXPECT_FALSE(fs::exists(dir_ / "nested" / "beep.ogg.part"));

    auto decoded = dw::AudioClip::Load(ogg.string());
    auto exact = dw::AudioClip::Load(wav.string());
    ASSERT_NE(decoded, nullptr);
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(decoded->samples, 11025);  // 0.25 s
    EXPECT_EQ(decoded->channels, 1);
    EXPECT_EQ(decoded->frequency, 44100);
    // The loop below uses one index for both clips, so their lengths must agree first.
    ASSERT_EQ(decoded->frameCount(), exact->frameCount());
    double sum = 0;
    for (int i = 0; i < exact->frameCount(); ++i) {
        const double d = decoded->frame(i).left - exact->frame(i).left;
        sum += d * d;
    }
    EXPECT_LT(std::sqrt(sum / exact->frameCount()), 0.01);
}

TEST_F(SynthCommand, SameRecipeGivesTheSameBytes) {
    // Noise, a moving filter and an echo bring in random numbers and running state, where a
    // difference between runs would show.
    const auto recipe = Write("hiss.json", R"({"length": 0.4, "seed": 99, "voices": [
        {"wave": "noise", "filter": {"type": "lowpass", "cutoff": {"from": 5000, "to": 300}}},
        {"wave": "saw", "freq": 110, "echo": {"delay": 0.1}}]})");
    for (const std::string ext : {".ogg", ".wav"}) {
        SCOPED_TRACE(ext);
        // The exit codes are asserted first because two missing files would both read as empty and
        // compare equal.
        ASSERT_EQ(Run(recipe, dir_ / ("a" + ext)), 0) << errors_;
        ASSERT_EQ(Run(recipe, dir_ / ("b" + ext)), 0) << errors_;
        EXPECT_EQ(Bytes(dir_ / ("a" + ext)), Bytes(dir_ / ("b" + ext)));
    }
}

TEST_F(SynthCommand, BadRecipeIsExitCodeOneWithFileAndField) {
    const auto recipe = Write("broken.json", R"({"length": 1, "voices": [{"wave": "sine", "freq": 440,
        "filter": {"type": "lowpass", "cutoff": 99999}}]})");
    const auto out = dir_ / "broken.wav";
    EXPECT_EQ(Run(recipe, out), 1);
    EXPECT_NE(errors_.find("broken.json"), std::string::npos) << errors_;
    EXPECT_NE(errors_.find("voices[0].filter.cutoff"), std::string::npos) << errors_;
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(SynthCommand, UnreadableInputsAreErrorsNotCrashes) {
    // Both failing runs name the same x.wav, so one check after them covers the two.
    EXPECT_EQ(Run(dir_ / "missing.json", dir_ / "x.wav"), 1);
    EXPECT_NE(errors_.find("missing.json"), std::string::npos) << errors_;
    EXPECT_EQ(Run(Write("garbage.json", "\x01\x02not json"), dir_ / "x.wav"), 1);
    EXPECT_NE(errors_.find("garbage.json"), std::string::npos) << errors_;
    EXPECT_FALSE(fs::exists(dir_ / "x.wav"));

    // Run passes two paths each time, so the call without arguments is built by hand.
    const std::string usage = std::string("'") + DIGWORKS_SYNTH_EXE + "' 2>/dev/null";
    const int status = std::system(usage.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);

    // Neither of the two formats: said, and nothing written.
    const auto recipe = Write("beep.json", R"({"length": 0.1, "voices": [{"wave": "sine", "freq": 440}]})");
    EXPECT_EQ(Run(recipe, dir_ / "beep.mp3"), 1);
    EXPECT_NE(errors_.find("usage"), std::string::npos) << errors_;
    EXPECT_FALSE(fs::exists(dir_ / "beep.mp3"));
}

}  // namespace
