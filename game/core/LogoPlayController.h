#pragma once
// The game's own logo animation: its events play the logo sounds and, at the
// end, ask for "title"; a tap skips to "title" once half a second has passed.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace dw {

class LogoPlayController : public Component {
public:
    LogoPlayController() { callbacks_ = 0; }
    bool canSkip = false;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void Logo_braking();
    void Logo_changetire_1();
    void Logo_changetire_2();
    void Logo_stars();
    void Logo_horn();
    void Logo_digger_out();
    void LoadNextScene();
    void OnTap(Vector2 position, int tapCount);

    template <class S> static void Reflect(S& s) {
        s.Method("Logo_braking", &LogoPlayController::Logo_braking);
        s.Method("Logo_changetire_1", &LogoPlayController::Logo_changetire_1);
        s.Method("Logo_changetire_2", &LogoPlayController::Logo_changetire_2);
        s.Method("Logo_stars", &LogoPlayController::Logo_stars);
        s.Method("Logo_horn", &LogoPlayController::Logo_horn);
        s.Method("Logo_digger_out", &LogoPlayController::Logo_digger_out);
        s.Method("LoadNextScene", &LogoPlayController::LoadNextScene);
    }

private:
    Routine IE_LoadNextScene();
    int tapListener_ = 0;
};

}  // namespace dw
