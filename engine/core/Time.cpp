/*
 * Keeps the scaled and unscaled clocks, which BeginFrame advances together once per frame, and a
 * count of held pauses. The pause count is separate from the stored scale, so a scale set during a
 * pause takes effect once the last token is released.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace dw {
namespace {
// Summed as doubles, because small frame steps would lose precision in a float as the total grows.
double gTime = 0, gUnscaledTime = 0;
float gDelta = 0, gUnscaledDelta = 0;
float gFixedDelta = 0.02f;
float gScale = 1;
long gFrame = 0;
int gTarget = -1;
bool gInFixed = false;
int gPauses = 0;
// Bumped by Reset, so a token from before a restart cannot release a pause of the new run.
uint32_t gGeneration = 1;
// A long hitch (a debugger stop, a slow load) must not turn into one huge step.
constexpr float kMaxDelta = 1.0f / 3.0f;
}  // namespace

float Time::deltaTime() { return gInFixed ? gFixedDelta : gDelta; }
float Time::time() { return float(gTime); }
float Time::unscaledDeltaTime() { return gUnscaledDelta; }
float Time::unscaledTime() { return float(gUnscaledTime); }
float Time::fixedDeltaTime() { return gFixedDelta; }
void Time::setFixedDeltaTime(float seconds) { gFixedDelta = std::max(0.0001f, seconds); }
float Time::timeScale() { return gPauses > 0 ? 0.0f : gScale; }
void Time::setTimeScale(float scale) { gScale = std::max(0.0f, scale); }
long Time::frameCount() { return gFrame; }
int Time::targetFrameRate() { return gTarget; }
void Time::setTargetFrameRate(int fps) { gTarget = fps; }
bool Time::inFixedStep() { return gInFixed; }

PauseToken Time::Pause() {
    ++gPauses;
    return PauseToken(gGeneration);
}
bool Time::paused() { return gPauses > 0; }
void Time::Release(uint32_t generation) {
    // With a token from generation 1 and the clock reset to 2, nothing is subtracted, so a pause
    // taken since then holds.
    if (generation == gGeneration && gPauses > 0) --gPauses;
}
bool Time::Holds(uint32_t generation) { return generation != 0 && generation == gGeneration && gPauses > 0; }

void PauseToken::reset() {
    if (generation_ != 0) Time::Release(generation_);
    // Zero marks an empty token, so the destructor cannot release the same pause twice after an
    // explicit reset.
    generation_ = 0;
}
bool PauseToken::held() const { return Time::Holds(generation_); }

void Time::BeginFrame(float unscaledDelta) {
    // A 2 s hitch at scale 0.5 adds about 0.333 s unscaled and 0.167 s scaled; a negative input
    // adds nothing.
    gUnscaledDelta = std::clamp(unscaledDelta, 0.0f, kMaxDelta);
    gUnscaledTime += gUnscaledDelta;
    gDelta = gUnscaledDelta * timeScale();
    gTime += gDelta;
    ++gFrame;
}
void Time::SetInFixedStep(bool inFixed) { gInFixed = inFixed; }
void Time::Reset() {
    gTime = gUnscaledTime = 0;
    gDelta = gUnscaledDelta = 0;
    gFixedDelta = 0.02f;
    gScale = 1;
    gFrame = 0;
    gTarget = -1;
    gInFixed = false;
    gPauses = 0;
    ++gGeneration;
    // On wrap-around 0 is skipped, as it means no pause held.
    if (gGeneration == 0) gGeneration = 1;
}

}  // namespace dw
