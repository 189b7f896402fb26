/*
 * Sets up the world that the web request tests run in and gives them the helpers they share. SetUp
 * clears settings and cache, points the game's folders at temporary ones and registers canned
 * routes, each provoking one behaviour: an answer, an error, a stall, a redirect or an oversized
 * body. A test then builds a request itself or calls Fetch, which sends it and pumps until it is
 * done. TearDown pumps until no request is pending before it resets the paths and settings.
 */
#pragma once
// The fixture of the web request tests: the shared test HTTP server with canned routes,
// and temporary data, streaming-assets and outside folders set as the game's.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "NetTestSupport.h"
#include "engine/core/Paths.h"
#include "engine/net/WebRequest.h"
#include "tests/support/TestHttpServer.h"

namespace dwtest {

using Response = TestHttpServer::Response;
using dw::WebRequest;

inline void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A 3x2 picture with a distinct colour (and alpha) in every pixel.
inline constexpr uint8_t kPixels[3 * 2 * 4] = {255, 0,  0,  255, 0,   255, 0,   255, 0, 0, 255, 255,
                                               10,  20, 30, 128, 200, 100, 50,  0,   7, 8, 9,   255};

// Writes the kPixels picture into the folder, where it stays, and returns the encoded bytes of
// that file. JPEG is lossy and has no alpha, so only the PNG can give back the exact pixels.
inline std::string MakePicture(const std::string& folder, bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    // Copies row by row because SDL may pad rows: a row holds 3 pixels of 4 bytes, 12 in all,
    // while pitch is the real distance between rows.
    for (int y = 0; y < 2; ++y) std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, kPixels + y * 12, 12);
    const std::string path = folder + (jpeg ? "/pic.jpg" : "/pic.png");
    if (jpeg) IMG_SaveJPG(s, path.c_str(), 90);
    else IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return ReadFile(path);
}

inline Response Text(int status, std::string body) {
    Response r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        WebRequest::Settings::Set({});
        WebRequest::ClearCache();
        dw::Paths::SetPersistentDataPath(data.path());
        dw::Paths::SetStreamingAssetsPath(streaming.path());
        WriteFile(outside / "secret.txt", "outside the allowed folders");

        server.Serve("/text", "hello digworks", "text/plain");
        server.Status("/missing", 404, "no such page");
        server.Status("/broken", 500, "server fell over");
        server.Stall("/hang");
        server.Route("/stall", [](const auto&) {
            Response r = Text(200, std::string(100, 's'));
            r.mode = Response::Mode::HeadersThenHang;
            return r;
        });
        // Sends the first half of 1000 bytes and holds the rest until OpenGate(), so a test can
        // act in the middle of a transfer.
        server.Route("/gate", [](const auto&) {
            Response r = Text(200, std::string(1000, 'g'));
            r.mode = Response::Mode::HalfThenGate;
            return r;
        });
        server.Redirect("/redirect-etc", "file:///etc/passwd");
        // The / binds tighter than +, so the path inside the data folder is built first and then
        // prefixed.
        server.Redirect("/redirect-data", "file://" + data / "doc.json");
        server.Redirect("/redirect-text", "/text");
        server.Redirect("/redirect-loop", "/redirect-loop");
        server.Serve("/big", std::string(2 << 20, 'b'));
        server.Route("/big-unsized", [](const auto&) {
            Response r = Text(200, std::string(2 << 20, 'u'));
            // Without a length the client can't refuse the body up front; it has to count what
            // arrives.
            r.sendLength = false;
            return r;
        });
        server.Serve("/AdConfig.json", "{\"Type\": 1,\n \"PosterNum\": }", "application/json");
        // Answers with method and target, content type ("-" if none) and body, one after another
        // on new lines.
        server.Route("/echo", [](const TestHttpServer::Request& q) {
            auto type = q.headers.count("content-type") ? q.headers.at("content-type") : std::string("-");
            return Text(200, q.method + " " + q.target + "\n" + type + "\n" + q.body);
        });
    }

    void TearDown() override {
        // Every path must end in isDone(); nothing may be left for the next test.
        EXPECT_TRUE(PumpUntil([] { return WebRequest::PendingCount() == 0; }));
        dw::Paths::SetPersistentDataPath("");
        dw::Paths::SetStreamingAssetsPath("");
        WebRequest::Settings::Set({});
    }

    // Uses EXPECT because ASSERT can't be used in a function that returns a value; after a failed
    // wait the caller still gets the request.
    std::shared_ptr<WebRequest> Fetch(const std::string& url, WebRequest::Kind kind = WebRequest::Kind::Document) {
        auto r = WebRequest::Get(url);
        r->kind = kind;
        r->Send();
        EXPECT_TRUE(PumpUntilDone(r)) << url;
        return r;
    }

    dwtest::TempDir data, streaming, outside;
    TestHttpServer server;
};

}  // namespace dwtest
