// The console shows what a log line says, without the rich-text tags labels use;
// the trace keeps the line exactly as the game logged it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "tests/support/TempDir.h"

using dw::Log;

namespace {

// Checks the tag stripping on its own, then through a real log call whose console text and trace
// are both read back. Standard error points at a file for that one call and is restored before the
// results are compared. The trace is closed before it is read.
std::string Read(const std::string& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(Log, TheConsoleLineHasNoRichTextTags) {
    struct Case {
        const char* logged;
        const char* shown;
    };
    // Only complete tags with a known name are removed; a bare bracket, an unknown name and an
    // unclosed tag stay.
    for (const Case& c : {Case{"<color=#DC00FFFF>Release Model !</color>", "Release Model !"},
                          Case{"<b>bold</b> and <i>slanted</i> at <size=40>40</size>", "bold and slanted at 40"},
                          Case{"a < b and c > d", "a < b and c > d"}, Case{"<unknown>kept</unknown>", "<unknown>kept</unknown>"},
                          Case{"<color=red", "<color=red"}}) {
        EXPECT_EQ(Log::PlainText(c.logged), c.shown) << c.logged;
    }

    dwtest::TempDir dir;
    const std::string trace = dir / "trace.jsonl", console = dir / "stderr.txt";
    ASSERT_TRUE(dw::Trace::Open(trace));
    std::fflush(stderr);
    // Keeps the real standard error, flushed just before, so it can be restored.
    const int saved = ::dup(2);
    std::FILE* out = std::fopen(console.c_str(), "w");
    ::dup2(::fileno(out), 2);
    Log::Info("<color=#DC00FFFF>Release Model !</color>");
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::fclose(out);
    dw::Trace::Close();
    EXPECT_EQ(Read(console), "[info] Release Model !\n");
    EXPECT_NE(Read(trace).find("<color=#DC00FFFF>Release Model !</color>"), std::string::npos);
}

}  // namespace
