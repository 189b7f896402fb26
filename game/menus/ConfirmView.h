#pragma once
// The exit confirmation over a scene ("Confirm/ConfirmView"): the scene behind
// freezes while it is open (the view holds a pause, released when it goes,
// however it goes); close goes back to the scene, confirm loads
// `_BackLevelName`. Chinese players see the Chinese text, everyone else English.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace dw {

class ConfirmView : public Component {
public:
    ConfirmView() { callbacks_ = 0; }

    Ref<GameObject> _Chinese, _English;
    // Variants the view carries for later; they stay hidden.
    Ref<GameObject> _Japanese, _Korean, _ChineseTr, _Russian, _Spanish, _French, _German, _Danish;
    Ref<GameObject> closeButton, trueButton;
    std::string _BackLevelName = "title";

    void Start() override;
    void OnCloseClicked();
    void OnConfirmClicked();

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, _Chinese, _English, _Japanese, _Korean, _ChineseTr, _Russian, _Spanish, _French, _German, _Danish,
                  closeButton, trueButton, _BackLevelName);
        DW_METHODS(s, OnCloseClicked, OnConfirmClicked);
    }

private:
    PauseToken pause_;
};

}  // namespace dw
