#pragma once
// The first scene: the maker's brand logo appears with five brand sounds,
// slides down, and the "logo" scene is requested.
#include "engine/core/Component.h"

namespace dw {

class SplashScreen : public Component {
public:
    SplashScreen() { callbacks_ = 0; }
    Ref<GameObject> _Brum;

    void Start() override;

    template <class S> static void Reflect(S& s) { s.Field("_Brum", &SplashScreen::_Brum); }

private:
    Routine Sequence();
};

}  // namespace dw
