// The real window path: needs a display (run under xvfb-run). Opens the
// engine with a window, draws a few frames, reads the window's size, takes a
// screenshot while windowed, toggles fullscreen and pauses on focus loss.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "RenderTestSupport.h"
#include "engine/app/Engine.h"
#include "engine/app/Harness.h"
#include "engine/core/Time.h"
#include "engine/core/Window.h"

using namespace dw;
using namespace dwtest;
namespace fs = std::filesystem;

namespace {

// The harness is headless by design; this starts the engine itself, windowed.
class WindowedEngine {
public:
    // The options come by value, so the changes here stay out of the caller's copy. mkdtemp
    // rewrites the X's in place and needs a writable buffer; if it fails, dir_ stays empty.
    explicit WindowedEngine(EngineOptions o) {
        std::string tmpl = (fs::temp_directory_path() / "digworks-window-XXXXXX").string();
        if (char* d = mkdtemp(tmpl.data())) dir_ = d;
        o.headless = false;
        o.dataDir = dir_;
        ok_ = Engine::Init(o);
    }
    // The engine shuts down first, so its data directory is not deleted under it. The error_code
    // overload keeps a failed delete from throwing out of a destructor.
    ~WindowedEngine() {
        Engine::Shutdown();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    bool ok() const { return ok_; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Nobody else polls events here; pass them on as the input module would.
            SDL_Event e;
            while (SDL_PollEvent(&e)) Window::HandleEvent(e);
            Engine::Frame();
        }
    }

private:
    std::string dir_;
    bool ok_ = false;
};

// SDL tells windows apart by ID, so the event carries the ID of the open window. Call this only
// while a window is open.
SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = SDL_GetWindowID(Window::Handle());
    return e;
}

TEST(RealWindow, OpensDrawsPausesAndTakesScreenshots) {
    // An empty DISPLAY counts as none. The skip returns from the test before any engine is
    // started.
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display; run this test under xvfb-run -s \"-screen 0 1280x720x24\"";

    const std::string shot = std::string(DIGWORKS_BINARY_DIR) + "/render_window_shot.png";
    // A picture left by an earlier run would satisfy the exists check below, so it goes first.
    fs::remove(shot);
    EngineOptions o;
    o.width = 640;
    o.height = 360;
    // The shot must come due within the ten frames run below, or the file will not be there.
    o.screenshots = {{0.05f, shot}};
    WindowedEngine engine(o);
    ASSERT_TRUE(engine.ok());
    ASSERT_TRUE(Window::IsOpen()) << "a window under a real display";
    EXPECT_EQ(Window::Size().width, 640);
    EXPECT_EQ(Window::Size().height, 360);
    EXPECT_EQ(Screen::width(), 640);
    EXPECT_GT(Screen::dpi(), 0);

    MainCamera()->backgroundColor = {0, 0, 1, 1};
    // At three times its size the sprite covers the middle pixel with room to spare, while the
    // corner at (10, 10) still shows the background.
    SpriteObject("s", SolidSprite(kRed), {0, 0})->transform()->setLocalScale({3, 3, 1});
    engine.Frames(10);
    ASSERT_TRUE(fs::exists(shot)) << "screenshots work from a windowed run too";
    SurfacePtr png(IMG_Load(shot.c_str()));
    ASSERT_NE(png, nullptr);
    // A loaded PNG may have another pixel layout, so it is converted to a known one before single
    // pixels are read.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    EXPECT_PRED2(Near, PixelAt(argb.get(), 320, 180), kRed);
    EXPECT_PRED2(Near, PixelAt(argb.get(), 10, 10), kBlue);

    // What the window shows: read back from its renderer.
    SDL_Renderer* r = SDL_GetRenderer(Window::Handle());
    ASSERT_NE(r, nullptr);
    uint32_t px = 0;
    SDL_Rect one{320, 180, 1, 1};
    engine.Frames(1);
    ASSERT_EQ(SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4), 0);
    // ARGB8888 keeps red in bits 16 to 23: opaque red is 0xFFFF0000, which shifts and masks to
    // 255.
    EXPECT_EQ((px >> 16) & 0xFF, 255u) << "the sprite's red, drawn through the window's renderer";

    // A scale other than 1 tells restoring the saved value apart from simply resetting to normal
    // speed.
    Time::setTimeScale(0.5f);
    Window::HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(Window::Paused());
    EXPECT_EQ(Time::timeScale(), 0);
    const float gameTime = Time::time();
    engine.Frames(3);
    EXPECT_EQ(Time::time(), gameTime) << "game time stands still while unfocused";
    Window::HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(Window::Paused());
    EXPECT_EQ(Time::timeScale(), 0.5f) << "the scale from before the pause comes back";

    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    // The same key event goes in twice, once to enter fullscreen and once to leave. The frames
    // after each press also pass on the window events SDL queues for the change.
    Window::HandleEvent(f11);
    engine.Frames(2);
    EXPECT_TRUE(Window::IsFullscreen());
    Window::HandleEvent(f11);
    engine.Frames(2);
    EXPECT_FALSE(Window::IsFullscreen());
}

TEST(RealWindow, HeadlessOpensNoWindowButKeepsTheSize) {
    EngineOptions o;
    o.width = 800;
    o.height = 600;
    Harness h(o);
    EXPECT_FALSE(Window::IsOpen());
    EXPECT_EQ(Window::Handle(), nullptr);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "no SDL video in headless runs";
    // This event is built by hand and not with WindowEvent, because there is no window here whose
    // ID could be asked for.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Window::HandleEvent(e);
    EXPECT_FALSE(Window::Paused()) << "headless runs never pause";
}

}  // namespace
