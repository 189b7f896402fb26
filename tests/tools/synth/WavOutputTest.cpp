// The synth's clips on disk: exactly the encoded bytes, and an interrupted
// write leaves the clip that was there before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"
#include "tools/synth/WavFile.h"

namespace {

namespace fs = std::filesystem;
using dw::synth::WavFile;

// Reads the whole file unconverted; a file that cannot be opened yields an empty vector, so
// comparisons fail rather than throw.
std::vector<uint8_t> Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Steps of 37 from -32768 wrap after 1772 samples at a different phase (sample 1772 is -32740), so
// misplaced data shows up in a comparison.
std::vector<int16_t> Ramp(size_t n) {
    std::vector<int16_t> s(n);
    for (size_t i = 0; i < n; ++i) s[i] = int16_t(int(i * 37 % 65536) - 32768);
    return s;
}

TEST(WavOutput, WriteLeavesExactlyTheEncodedClip) {
    dwtest::TempDir dir;
    const fs::path target = fs::path(dir.path()) / "Audios" / "beep.wav";
    std::string error;
    ASSERT_TRUE(WavFile::Write(target.string(), Ramp(1000), 22050, &error)) << error;
    EXPECT_TRUE(Bytes(target) == WavFile::Encode(Ramp(1000), 22050));
    // Counting directory entries also catches a temporary file left behind by the writer.
    EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()), 1)
        << "nothing but the clip in its folder";
}

TEST(WavOutput, InterruptedWriteLeavesTheOldClip) {
    dwtest::TempDir dir;
    const std::string target = dir / "engine.wav";
    std::string error;
    ASSERT_TRUE(WavFile::Write(target, Ramp(100), 44100, &error)) << error;
    // Taken from disk before the second write, so the later comparison is against what really
    // stood there.
    const auto old = Bytes(target);

    // 200000 samples are 400 kB; the limit stops the write a tenth of the way in.
    const bool stopped = dwtest::StoppedAtFileSize(40000, [&] {
        // The write is expected to fail, so its log lines are kept off stderr; the outcome is
        // judged by `stopped` and the file, not by Write's result.
        dw::Log::SetPrintToStderr(false);
        WavFile::Write(target, Ramp(200000), 44100, nullptr);
    });
    ASSERT_TRUE(stopped);
    EXPECT_TRUE(Bytes(target) == old) << "the old clip must stay whole";

    ASSERT_TRUE(WavFile::Write(target, Ramp(200000), 44100, &error)) << error;
    // A 44-byte header plus 200000 samples of two bytes: the earlier interruption does not hinder
    // a later full write.
    EXPECT_EQ(Bytes(target).size(), 44u + 400000u);
}

TEST(WavOutput, UnwritablePathFailsWithTheFileNamed) {
    dwtest::TempDir dir;
    // A plain file in the folder's place makes creating the folder fail even for a privileged
    // user, which a read-only folder would not.
    const std::string blocker = dir / "Audios";
    std::ofstream(blocker) << "a file where the folder should be";
    std::string error;
    dw::Log::SetPrintToStderr(false);
    EXPECT_FALSE(WavFile::Write(blocker + "/beep.wav", Ramp(10), 44100, &error));
    dw::Log::SetPrintToStderr(true);
    EXPECT_NE(error.find(blocker + "/beep.wav"), std::string::npos) << error;
}

}  // namespace
