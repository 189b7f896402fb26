#pragma once
// The behaviour of the privacy and contact views: the close button and a tap
// on the background close the view; the optional link button opens `_Url`
// (behind the parental gate on the Apple flavour).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace dw {

class PrivacyPolicy : public Component {
public:
    PrivacyPolicy() { callbacks_ = 0; }

    Ref<GameObject> _CloseButton;
    Ref<GameObject> _Mask;       // the background around the note; a tap on it closes the view
    Ref<GameObject> _UrlButton;  // optional
    // The address behind the link button; empty: the privacy policy in settings.json "links".
    std::string _Url;

    void Start() override;
    void OnCloseClicked();
    void OnMaskClicked();
    void OnUrlPress(bool pressed);

    template <class S> static void Reflect(S& s) {
        s.Field("_CloseButton", &PrivacyPolicy::_CloseButton);
        s.Field("_Mask", &PrivacyPolicy::_Mask);
        s.Field("_UrlButton", &PrivacyPolicy::_UrlButton);
        s.Field("_Url", &PrivacyPolicy::_Url);
        s.Method("OnCloseClicked", &PrivacyPolicy::OnCloseClicked);
        s.Method("OnMaskClicked", &PrivacyPolicy::OnMaskClicked);
    }

private:
    void OpenUrl();
    Ref<GameObject> gate_;          // the gate the link button opened, while it is open
    float lastOpen_ = -1000;        // unscaled seconds of the last link opened
};

}  // namespace dw
