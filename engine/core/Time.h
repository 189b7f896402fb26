#pragma once
// The game clocks. Scaled time ("game time") stops when timeScale is 0;
// unscaled time always runs. All values are seconds.
//
// Pausing is counted: whoever stops the game holds a PauseToken, and the game
// runs on when the last token is released, at the time scale set last. A view
// that freezes the scene behind it keeps its token as a member, so the pause
// ends with the view however the view goes (closed, destroyed with its scene,
// closed by the back key):
//
//     class ConfirmView : public dw::Component {
//         dw::PauseToken pause_;
//         void Start() override { pause_ = dw::Time::Pause(); }
//         void OnCloseClicked() { pause_.reset(); Destroy(gameObject()); }
//     };
#include <cstdint>
#include <utility>

namespace dw {

// A hold on the game's pause. Move-only; released when destroyed, reset or assigned over.
class [[nodiscard]] PauseToken {
public:
    PauseToken() = default;
    PauseToken(PauseToken&& o) noexcept : generation_(std::exchange(o.generation_, 0)) {}
    PauseToken& operator=(PauseToken&& o) noexcept {
        if (this != &o) {
            reset();
            generation_ = std::exchange(o.generation_, 0);
        }
        return *this;
    }
    PauseToken(const PauseToken&) = delete;
    PauseToken& operator=(const PauseToken&) = delete;
    ~PauseToken() { reset(); }

    void reset();
    // True while this token keeps the game paused.
    bool held() const;

private:
    friend class Time;
    explicit PauseToken(uint32_t generation) : generation_(generation) {}
    uint32_t generation_ = 0;  // the clock's generation it was taken in; 0: none
};

class Time {
public:
    static float deltaTime();          // scaled length of this frame
    static float time();               // scaled seconds since start
    static float unscaledDeltaTime();
    static float unscaledTime();       // seconds since start, unscaled
    static float realtimeSinceStartup() { return unscaledTime(); }
    static float fixedDeltaTime();     // 0.02 s unless changed
    static void setFixedDeltaTime(float seconds);
    // 0 while the game is paused (a PauseToken is held), else the scale set last.
    static float timeScale();
    static void setTimeScale(float scale);  // 0 stops scaled time, fixed steps and scaled waits
    // Stops the game until the token is released; tokens count, the last one released resumes.
    static PauseToken Pause();
    static bool paused();
    static long frameCount();
    static int targetFrameRate();      // -1: as fast as the display allows
    static void setTargetFrameRate(int fps);
    // True while FixedUpdate and the physics step run; deltaTime reads fixedDeltaTime then.
    static bool inFixedStep();

    // Driven by the main loop only.
    static void BeginFrame(float unscaledDelta);
    static void SetInFixedStep(bool inFixed);
    // Also forgets every pause; tokens taken before then release nothing.
    static void Reset();

private:
    friend class PauseToken;
    static void Release(uint32_t generation);
    static bool Holds(uint32_t generation);
};

}  // namespace dw
