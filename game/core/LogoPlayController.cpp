/*
 * Plays the logo's sounds and leads on to the "title" scene by one of two ways: a tap, accepted
 * once canSkip is set, or LoadNextScene, which starts a routine that waits half a second.
 */
#include "game/core/LogoPlayController.h"

#include "engine/input/FingerGestures.h"
#include "game/core/App.h"
#include "game/core/MgrLevel.h"
#include "game/services/MgrAudio.h"
#include "game/services/MgrTool.h"

namespace dw {

void LogoPlayController::OnEnable() {
    // The connection is kept so that OnDisable can drop it; taps arrive only while the component
    // is enabled.
    tap_ = FingerGestures::OnTap.Connect(this, [this](Vector2 p, int n) { OnTap(p, n); });
}

void LogoPlayController::OnDisable() { tap_.Disconnect(); }

void LogoPlayController::Start() {
    // The delayed call may run after this component is destroyed, so it holds a Ref and tests it
    // instead of using this.
    Ref<LogoPlayController> self(this);
    App::Tool()->DelayCall(0.5f, [self] {
        if (self) self->canSkip = true;
    });
}

void LogoPlayController::Logo_braking() { App::Audio()->Play("logo_braking", false, 1, 1); }
void LogoPlayController::Logo_changetire_1() { App::Audio()->Play("logo_changetire_1", false, 1, 1); }
void LogoPlayController::Logo_changetire_2() { App::Audio()->Play("logo_changetire_2", false, 1, 1); }
void LogoPlayController::Logo_stars() { App::Audio()->Play("logo_newcar", false, 1, 1); }
void LogoPlayController::Logo_horn() { App::Audio()->Play("logo_horn", false, 1, 1); }
void LogoPlayController::Logo_digger_out() { App::Audio()->Play("logo_digger_out", false, 1, 1); }

void LogoPlayController::LoadNextScene() { StartRoutine(IE_LoadNextScene(), "IE_LoadNextScene"); }

void LogoPlayController::OnTap(Vector2, int) {
    if (!canSkip) return;
    // Cleared before loading so that further taps do not request the scene again.
    canSkip = false;
    App::Level()->LoadScene("title", 0.5f, LoadMode::StreamFadeAsync);
}

Routine LogoPlayController::IE_LoadNextScene() {
    co_await Wait(0.5f);
    App::Level()->LoadScene("title", 0, LoadMode::StreamFadeAsync);
}

}  // namespace dw
