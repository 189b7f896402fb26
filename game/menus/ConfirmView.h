#pragma once
// The exit confirmation over a scene ("Confirm/ConfirmView"): the scene behind
// freezes while it is open; close goes back to the scene, confirm loads
// `_BackLevelName`. Chinese players see the Chinese text, everyone else English.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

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
        s.Field("_Chinese", &ConfirmView::_Chinese);
        s.Field("_English", &ConfirmView::_English);
        s.Field("_Japanese", &ConfirmView::_Japanese);
        s.Field("_Korean", &ConfirmView::_Korean);
        s.Field("_ChineseTr", &ConfirmView::_ChineseTr);
        s.Field("_Russian", &ConfirmView::_Russian);
        s.Field("_Spanish", &ConfirmView::_Spanish);
        s.Field("_French", &ConfirmView::_French);
        s.Field("_German", &ConfirmView::_German);
        s.Field("_Danish", &ConfirmView::_Danish);
        s.Field("closeButton", &ConfirmView::closeButton);
        s.Field("trueButton", &ConfirmView::trueButton);
        s.Field("_BackLevelName", &ConfirmView::_BackLevelName);
        s.Method("OnCloseClicked", &ConfirmView::OnCloseClicked);
        s.Method("OnConfirmClicked", &ConfirmView::OnConfirmClicked);
    }
};

}  // namespace dw
