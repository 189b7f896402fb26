#pragma once
// The privacy consent asked at the start of the HuaWeiFree build, for Chinese
// players: until "PrivacyView" is stored the dialog shows over a paused game;
// agreeing stores it and lets the game go on, refusing leaves the game (and
// stores nothing, so the question comes back next time). Other languages are
// not asked. Once settled, the promotion caches start (ConsentSettled).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace dw {

class PrivacyView : public Component {
public:
    PrivacyView() { callbacks_ = 0; }

    static constexpr const char* kAgreedKey = "PrivacyView";

    Ref<GameObject> _View;
    Ref<GameObject> _Agree, _Refuse, _Url;
    // The privacy policy's address; empty: the one in settings.json "links".
    std::string m_url;

    void Start() override;
    void ShowConsentIfNeeded();
    void OnAgree();
    void CloseConsent();
    void OnRefuse();
    void OnOpenPolicy();
    // The pause ends with the dialog, however it goes.

    template <class S> static void Reflect(S& s) {
        s.Field("_View", &PrivacyView::_View);
        s.Field("_Agree", &PrivacyView::_Agree);
        s.Field("_Refuse", &PrivacyView::_Refuse);
        s.Field("_Url", &PrivacyView::_Url);
        s.Field("m_url", &PrivacyView::m_url);
    }

private:
    PauseToken pause_;  // while the consent is asked; ends with the view however it goes
    float lastPolicyOpen_ = -1000;  // unscaled seconds
};

}  // namespace dw
