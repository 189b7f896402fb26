// Bodies as they come from a real server: large binary files whole, files by
// name from a folder, redirect chains, and a slow body that keeps flowing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "WebRequestFixture.h"

using dw::WebRequest;
using dwtest::TestHttpServer;
using dwtest::WebRequestTest;
using dwtest::WriteFile;
using ::testing::HasSubstr;

namespace {

TEST_F(WebRequestTest, LargeBinaryFilesArriveByteForByte) {
    const std::string picture = TestHttpServer::PatternBytes(3 << 20, 7);
    WriteFile(outside / "图 1.png", picture);
    WriteFile(outside / "small.png", TestHttpServer::PatternBytes(300, 8));
    server.ServeFolder("/ad2/Texture/", outside.path());

    // The caller escapes the name; the server finds the file by its decoded name.
    auto r = Fetch(server.Url("/ad2/Texture/%E5%9B%BE%201.png"), WebRequest::Kind::Picture);
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->responseCode(), 200);
    ASSERT_EQ(r->bytes().size(), picture.size());
    EXPECT_TRUE(std::string(r->bytes().begin(), r->bytes().end()) == picture) << "the body differs from the file";

    auto small = Fetch(server.Url("/ad2/Texture/small.png"), WebRequest::Kind::Picture);
    EXPECT_EQ(small->text(), TestHttpServer::PatternBytes(300, 8));

    auto missing = Fetch(server.Url("/ad2/Texture/none.png"), WebRequest::Kind::Picture);
    EXPECT_EQ(missing->responseCode(), 404);
    EXPECT_EQ(server.Hits("/ad2/Texture/none.png"), 1);
}

TEST_F(WebRequestTest, ServedFolderNeverHandsOutFilesBesideIt) {
    // `data` and `outside` are sibling folders; serve one and reach for the other.
    WriteFile(data / "served.txt", "inside");
    server.ServeFolder("/files/", data.path());
    const std::string sibling = outside.path().substr(outside.path().rfind('/') + 1);
    const std::vector<std::string> paths = {"/files/%2e%2e/" + sibling + "/secret.txt",
                                            "/files/..%2f" + sibling + "%2fsecret.txt",
                                            "/files/%2E%2E%5C" + sibling + "%5Csecret.txt", "/files//etc/passwd", "/files/"};
    for (const std::string& path : paths) {
        auto r = Fetch(server.Url(path));
        EXPECT_EQ(r->responseCode(), 404) << path;
        EXPECT_THAT(r->text(), ::testing::Not(HasSubstr("outside the allowed folders"))) << path;
    }
    EXPECT_EQ(Fetch(server.Url("/files/served.txt"))->text(), "inside");
}

TEST_F(WebRequestTest, RedirectChainsOfEveryKindEndAtTheBody) {
    server.Serve("/ad2/AdConfig.json", "{\"Type\": 1}", "application/json");
    server.Redirect("/a", "/b", 301);
    server.Redirect("/b", "/c", 307);
    server.Redirect("/c", server.Url("/d"), 308);  // a whole address this time
    server.Redirect("/d", "/ad2/AdConfig.json", 303);
    auto r = Fetch(server.Url("/a"));
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->text(), "{\"Type\": 1}");
    for (const char* hop : {"/a", "/b", "/c", "/d", "/ad2/AdConfig.json"}) EXPECT_EQ(server.Hits(hop), 1) << hop;
    EXPECT_EQ(server.TotalHits(), 5);
}

TEST_F(WebRequestTest, SlowBodyThatKeepsComingIsNotCutOff) {
    WebRequest::Settings s;
    s.stallTimeoutSeconds = 1;
    s.stallBytesPerSecond = 100;  // the trickle below runs at about 25 kB/s
    WebRequest::Settings::Set(s);
    server.Route("/slow", [](const TestHttpServer::Request&) {
        TestHttpServer::Response r;
        r.body = TestHttpServer::PatternBytes(12000, 3);
        r.mode = TestHttpServer::Response::Mode::Trickle;
        r.trickleBytes = 500;
        r.tricklePause = std::chrono::milliseconds(20);
        return r;
    });
    auto r = Fetch(server.Url("/slow"));
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->text(), TestHttpServer::PatternBytes(12000, 3));
}

}  // namespace
