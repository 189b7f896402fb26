/*
 * Runs the intro as a single routine whose waits add up to 4.6 seconds before the next scene is
 * requested.
 */
#include "game/core/SplashScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/TweenPosition.h"
#include "game/core/App.h"
#include "game/core/MgrLevel.h"
#include "game/services/MgrAudio.h"

namespace dw {

void SplashScreen::Start() { StartRoutine(Sequence(), "SplashScreen"); }

Routine SplashScreen::Sequence() {
    co_await Wait(0.5f);
    // The logo is optional; without it the sounds and the scene change still run.
    if (_Brum) _Brum->SetActive(true);
    App::Audio()->Play("brumwick_idea", false, 1, 1);
    co_await Wait(0.7f);
    App::Audio()->Play("brumwick_aha", false, 1, 1);
    co_await Wait(0.6f);
    App::Audio()->Play("brumwick_water", false, 1, 1);
    co_await Wait(0.5f);
    App::Audio()->Play("brumwick_new_brand", false, 1, 1);
    co_await Wait(1.5f);
    App::Audio()->Play("brumwick_end", false, 1, 1);
    co_await Wait(0.3f);
    if (_Brum) {
        const Vector3 p = _Brum->transform()->position();
        // Slides 15 units down, for example from y 100 to 85.
        TweenPosition::Begin(_Brum.get(), 0.5f, Vector3(p.x, p.y - 15, p.z), true);
    }
    // As long as the tween, so the slide can finish before the load request.
    co_await Wait(0.5f);
    App::Level()->LoadScene("logo", 0.1f, LoadMode::StreamAsync);
}

}  // namespace dw
