#pragma once
// The fixture of the web request tests: a test HTTP server with canned routes,
// and temporary data, streaming-assets and outside folders set as the game's.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "NetTestSupport.h"
#include "TestHttpServer.h"
#include "engine/core/Paths.h"
#include "engine/net/WebRequest.h"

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

inline std::string MakePicture(const std::string& folder, bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 2; ++y) std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, kPixels + y * 12, 12);
    const std::string path = folder + (jpeg ? "/pic.jpg" : "/pic.png");
    if (jpeg) IMG_SaveJPG(s, path.c_str(), 90);
    else IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return ReadFile(path);
}

inline Response Text(int status, std::string reason, std::string body) {
    Response r;
    r.status = status;
    r.reason = std::move(reason);
    r.body = std::move(body);
    return r;
}

inline Response Redirect(std::string location) {
    Response r = Text(302, "Found", "");
    r.headers.push_back({"Location", std::move(location)});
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

        server.Route("/text", [](const auto&) { return Text(200, "OK", "hello digworks"); });
        server.Route("/missing", [](const auto&) { return Text(404, "Not Found", "no such page"); });
        server.Route("/broken", [](const auto&) { return Text(500, "Internal Server Error", "server fell over"); });
        server.Route("/hang", [](const auto&) {
            Response r;
            r.mode = Response::Mode::NeverAnswer;
            return r;
        });
        server.Route("/stall", [](const auto&) {
            Response r = Text(200, "OK", std::string(100, 's'));
            r.mode = Response::Mode::HeadersThenHang;
            return r;
        });
        server.Route("/gate", [](const auto&) {
            Response r = Text(200, "OK", std::string(1000, 'g'));
            r.mode = Response::Mode::HalfThenGate;
            return r;
        });
        server.Route("/redirect-etc", [](const auto&) { return Redirect("file:///etc/passwd"); });
        server.Route("/redirect-data", [this](const auto&) { return Redirect("file://" + data / "doc.json"); });
        server.Route("/redirect-text", [](const auto&) { return Redirect("/text"); });
        server.Route("/redirect-loop", [](const auto&) { return Redirect("/redirect-loop"); });
        server.Route("/big", [](const auto&) { return Text(200, "OK", std::string(2 << 20, 'b')); });
        server.Route("/big-unsized", [](const auto&) {
            Response r = Text(200, "OK", std::string(2 << 20, 'u'));
            r.sendLength = false;
            return r;
        });
        server.Route("/AdConfig.json", [](const auto&) { return Text(200, "OK", "{\"Type\": 1,\n \"PosterNum\": }"); });
        server.Route("/echo", [](const TestHttpServer::Request& q) {
            auto type = q.headers.count("content-type") ? q.headers.at("content-type") : std::string("-");
            return Text(200, "OK", q.method + " " + q.target + "\n" + type + "\n" + q.body);
        });
    }

    void TearDown() override {
        // Every path must end in isDone(); nothing may be left for the next test.
        EXPECT_TRUE(PumpUntil([] { return WebRequest::PendingCount() == 0; }));
        dw::Paths::SetPersistentDataPath("");
        dw::Paths::SetStreamingAssetsPath("");
        WebRequest::Settings::Set({});
    }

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
