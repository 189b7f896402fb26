#pragma once
// The game's own logo animation: its events play the logo sounds and, at the
// end, ask for "title"; a tap skips to "title" once half a second has passed.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Signal.h"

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
        DW_METHODS(s, Logo_braking, Logo_changetire_1, Logo_changetire_2, Logo_stars, Logo_horn, Logo_digger_out,
                   LoadNextScene);
    }

private:
    Routine IE_LoadNextScene();
    Connection tap_;
};

}  // namespace dw
