#pragma once
// The game clocks. Scaled time ("game time") stops when timeScale is 0;
// unscaled time always runs. All values are seconds.
namespace dw {

class Time {
public:
    static float deltaTime();          // scaled length of this frame
    static float time();               // scaled seconds since start
    static float unscaledDeltaTime();
    static float unscaledTime();       // seconds since start, unscaled
    static float realtimeSinceStartup() { return unscaledTime(); }
    static float fixedDeltaTime();     // 0.02 s unless changed
    static void setFixedDeltaTime(float seconds);
    static float timeScale();
    static void setTimeScale(float scale);  // 0 pauses scaled time, fixed steps and scaled waits
    static long frameCount();
    static int targetFrameRate();      // -1: as fast as the display allows
    static void setTargetFrameRate(int fps);
    // True while FixedUpdate and the physics step run; deltaTime reads fixedDeltaTime then.
    static bool inFixedStep();

    // Driven by the main loop only.
    static void BeginFrame(float unscaledDelta);
    static void SetInFixedStep(bool inFixed);
    static void Reset();
};

}  // namespace dw
