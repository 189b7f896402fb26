// Opening links outside the game: web links only, traced and remembered.
#include "engine/net/Links.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "NetTestSupport.h"
#include "engine/core/Platform.h"
#include "engine/core/Trace.h"

using dw::Links;

namespace {

// The list of opened links and the trace are static state shared between tests, so both are reset
// around each one.
class LinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        dw::Platform::SetHeadless(true);
        Links::ClearOpened();
        ASSERT_TRUE(dw::Trace::Open(dir / "trace.jsonl"));
    }
    void TearDown() override {
        // The trace is closed here because dir is destroyed after TearDown and takes the file with
        // it.
        dw::Trace::Close();
        Links::ClearOpened();
    }
    // Closes the trace before reading it, so call this after the last OpenURL of a test. TearDown
    // then closes it a second time.
    std::vector<nlohmann::json> TracedLinks() {
        dw::Trace::Close();
        std::vector<nlohmann::json> links;
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            // The trace may hold other events; a line without "ev" yields null here and is
            // skipped.
            if (j["ev"] == "url") links.push_back(j);
        }
        return links;
    }
    dwtest::TempDir dir;
};

TEST_F(LinksTest, WebLinksAreTracedAndRememberedWhileHeadless) {
    // Schemes match in any letter case, yet the address is remembered and traced exactly as given,
    // not normalised.
    const std::vector<std::string> accepted = {"https://play.example.com/store/apps/details?id=dig",
                                               "http://example.com/privacy", "HTTPS://Example.com/", "Http://example.com"};
    for (const auto& url : accepted) EXPECT_TRUE(Links::OpenURL(url)) << url;
    EXPECT_EQ(Links::Opened(), accepted);
    const auto traced = TracedLinks();
    ASSERT_EQ(traced.size(), accepted.size());
    for (size_t i = 0; i < accepted.size(); ++i) EXPECT_EQ(traced[i]["url"], accepted[i]);
    Links::ClearOpened();
    EXPECT_TRUE(Links::Opened().empty());
}

TEST_F(LinksTest, EverythingElseIsRefused) {
    // Covers other schemes, missing schemes, empty hosts, and blanks or line breaks at the start
    // or inside.
    for (const std::string url : {"file:///etc/passwd", "javascript:alert(1)", "JavaScript:alert(1)", "ftp://example.com/",
                                  "mailto:someone@example.com", "", "http://", "https:///etc/passwd", "//example.com",
                                  "example.com", "https://example.com/a b", "https://example.com/\n--arg",
                                  "data:text/html,hi", " https://example.com"}) {
        EXPECT_FALSE(Links::OpenURL(url)) << url;
    }
    EXPECT_TRUE(Links::Opened().empty());
    // A refused link must leave no trace event either.
    EXPECT_TRUE(TracedLinks().empty());
}

}  // namespace
