#pragma once
// The privacy button of the home page: opens the privacy notes
// ("privacy_chinese" for Chinese players, "privacy_english" for everyone
// else). Its caption in the player's language is what takes the click; a
// second click within 0.2 s is ignored.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace dw {

class PrivacyButton : public Component {
public:
    PrivacyButton() { callbacks_ = 0; }

    Ref<GameObject> _OK;      // moved in from the edge on wide screens
    Ref<GameObject> _Center;  // bounced on a click
    Ref<GameObject> _Chinese, _English;
    // Captions the button carries for later; they stay hidden.
    Ref<GameObject> _ChineseTr, _Korean, _Japanese, _French, _Russian, _Spanish, _German;
    bool isReady = true;

    void Start() override;
    void OnPrivacyClicked();

    template <class S> static void Reflect(S& s) {
        s.Field("_OK", &PrivacyButton::_OK);
        s.Field("_Center", &PrivacyButton::_Center);
        s.Field("_Chinese", &PrivacyButton::_Chinese);
        s.Field("_English", &PrivacyButton::_English);
        s.Field("_ChineseTr", &PrivacyButton::_ChineseTr);
        s.Field("_Korean", &PrivacyButton::_Korean);
        s.Field("_Japanese", &PrivacyButton::_Japanese);
        s.Field("_French", &PrivacyButton::_French);
        s.Field("_Russian", &PrivacyButton::_Russian);
        s.Field("_Spanish", &PrivacyButton::_Spanish);
        s.Field("_German", &PrivacyButton::_German);
        s.Method("OnPrivacyClicked", &PrivacyButton::OnPrivacyClicked);
    }
};

}  // namespace dw
