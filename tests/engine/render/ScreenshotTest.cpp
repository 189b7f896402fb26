// A scene with sprites, a mesh, particles and text, taken as a --screenshot
// would be in a headless run: the PNG is written on the frame it is due and
// shows each thing where the scene puts it.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "RenderTestSupport.h"
#include "engine/app/Harness.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Font.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderHooks.h"

using namespace dw;
using namespace dwtest;
namespace fs = std::filesystem;

namespace {

// Runs whole scenes through the harness and checks which frames get drawn, and what a screenshot
// file shows. Showcase asks for two shots at 0.5 s, steps past that time, loads the PNG back and
// samples it at world points through the scene's camera. The later tests cover a path that cannot
// be written and count, through an overlay hook, the frames that really draw. Shots are part of
// EngineOptions, so they have to be set before the Harness is built.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class Showcase : public ::testing::Test {
protected:
    static EngineOptions Options() {
        EngineOptions o;
        o.width = 640;
        o.height = 360;
        // Both are due at the same moment, and the second goes to a subfolder.
        o.screenshots = {{0.5f, kShot}, {0.5f, kShotCopy}};
        return o;
    }
    void SetUp() override {
        // Files left by an earlier run would make the exists checks pass or fail wrongly. The
        // harness is already built here but has not stepped, so no shot of this run can be lost.
        fs::remove(kShot);
        fs::remove(kShotCopy);
        SceneManager::RegisterSceneText("showcase", ReadFile(std::string(DIGWORKS_TEST_DATA) + "/scenes/showcase.json"), this);
    }
    void TearDown() override { SceneManager::UnregisterScenesOf(this); }

    // The screenshot's pixel over a world point.
    Color32 At(SDL_Surface* s, Vector2 world) {
        // Screen points count y up from the bottom and surface rows count down from the top. In a
        // shot 360 high, y = 0 is row 359 and y = 359 is row 0.
        const Vector3 p = Camera::main()->WorldToScreenPoint(world);
        return PixelAt(s, int(p.x), s->h - 1 - int(p.y));
    }

    // Static, because Options() is static and runs while the harness member is being built.
    static inline const std::string kShot = std::string(DIGWORKS_BINARY_DIR) + "/render_showcase.png";
    static inline const std::string kShotCopy = std::string(DIGWORKS_BINARY_DIR) + "/render_shots/showcase_copy.png";
    Harness h{Options()};
};

TEST_F(Showcase, ScreenshotShowsEverythingWhereTheSceneSaysOnTheFrameItIsDue) {
    ASSERT_TRUE(h.LoadScene("showcase"));
    for (const auto& line : h.log())
        EXPECT_NE(line.type, LogType::Error) << "the scene reads cleanly: " << line.message;
    // Stops just short of 0.5 s, so the next 0.1 s is sure to contain the frame on which the shots
    // are due.
    h.StepUntil([] { return Time::unscaledTime() > 0.45f; });
    EXPECT_FALSE(fs::exists(kShot)) << "not before its time";
    h.StepSeconds(0.1f);
    ASSERT_TRUE(fs::exists(kShot));
    ASSERT_TRUE(fs::exists(kShotCopy)) << "two shots due on the same frame; the folder is made";
    EXPECT_TRUE(h.LogContains("screenshot: saved " + kShot));

    SurfacePtr shot(IMG_Load(kShot.c_str()));
    ASSERT_NE(shot, nullptr);
    // PixelAt reads four bytes a pixel, while a loaded PNG may come in another layout.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_Surface* s = argb.get();
    ASSERT_EQ(s->w, 640);
    ASSERT_EQ(s->h, 360);

    EXPECT_PRED2(Near, At(s, {-7.5f, 4.2f}), (Color32{0x87, 0xCE, 0xEB, 255})) << "sky: the camera's background";
    const Color32 ground = At(s, {7.5f, -4.8f});
    // The mesh is shaded, so its colour shifts with the exact spot; hence the wider tolerance.
    EXPECT_PRED3(NearWithin, ground, (Color32{53, 118, 26, 255}), 12) << "the mesh, near its darker bottom edge";
    const Color32 sparks = At(s, {4, -0.5f});
    EXPECT_GT(sparks.r, 200);
    EXPECT_LT(sparks.g, 120) << "the particles' red over the sky";
    // This check and the next two ask only that something other than sky covers the point, so the
    // art can change without breaking them.
    EXPECT_FALSE(NearWithin(At(s, {-5, -1.2f}), Color32{0x87, 0xCE, 0xEB, 255}, 20)) << "the bush stands on the ground";
    EXPECT_FALSE(NearWithin(At(s, {5, 3}), Color32{0x87, 0xCE, 0xEB, 255}, 20)) << "the atlas star";
    EXPECT_FALSE(NearWithin(At(s, {-0.5f, -1.0f}), Color32{0x87, 0xCE, 0xEB, 255}, 20)) << "the truck body";

    // Text is checked only where a font is available. The grid takes about 120 x 20 = 2400
    // samples, and over 100 of them must be nearly white.
    if (Font::Available()) {
        int white = 0;
        for (float x = -3; x <= 3; x += 0.05f)
            for (float y = 2; y <= 3; y += 0.05f) {
                const Color32 c = At(s, {x, y});
                white += c.r > 230 && c.g > 230 && c.b > 230;
            }
        EXPECT_GT(white, 100) << "the title's glyphs";
    }

    // Later frames take no further shots.
    h.StepSeconds(0.5f);
    // One line for each of the two shots, and none added by the extra half second.
    EXPECT_EQ(h.CountLog("screenshot: saved"), 2);
}

TEST(ScreenshotErrors, AnUnwritablePathIsReportedAndTheRunGoesOn) {
    EngineOptions o;
    // Folders cannot be created under /proc, not even by root, so this write fails on any Linux
    // machine.
    o.screenshots = {{0.1f, "/proc/no/such/folder/shot.png"}};
    Harness h(o);
    h.StepSeconds(0.3f);
    EXPECT_TRUE(h.LogContains("screenshot: cannot write /proc/no/such/folder/shot.png"));
    EXPECT_TRUE(Engine::IsRunning());
}

// Counts the frames an overlay is handed a context that really draws.
struct OverlayCounter {
    int frames = 0, drawing = 0;
    // Declared after the counters, so they are set before the hook can run. The hook keeps this
    // object's address, so the counter must stay where it was made until its destructor removes
    // the hook.
    int id = RenderHooks::AddOverlay(0, [this](DrawContext& ctx) {
        ++frames;
        // drawing() is a yes or no, which adds 1 or 0.
        drawing += ctx.drawing();
    });
    ~OverlayCounter() { RenderHooks::RemoveOverlay(id); }
};

TEST(FrameDrawing, HeadlessFramesDrawOnlyWhenAScreenshotIsDue) {
    EngineOptions o;
    o.screenshots = {{0.2f, std::string(DIGWORKS_BINARY_DIR) + "/render_headless_frame.png"}};
    Harness h(o);
    // Made after the harness and so destroyed before it, which takes the hook away while the
    // engine still exists.
    OverlayCounter count;
    h.StepSeconds(0.5f);
    // Half a second at 60 frames a second is 30 frames. The overlay gets a context on each of
    // them, but one that draws only at the 0.2 s shot.
    EXPECT_EQ(count.frames, 30) << "overlays run every frame, for layout";
    EXPECT_EQ(count.drawing, 1) << "only the screenshot frame draws";
}

TEST(FrameDrawing, OffscreenRunsDrawEveryFrame) {
    EngineOptions o;
    // No screenshot is asked for here, so this option alone makes the frames draw.
    o.offscreen = true;
    Harness h(o);
    OverlayCounter count;
    h.Step(5);
    EXPECT_EQ(count.drawing, 5);
}

}  // namespace
