#pragma once
// The contact button of the home page: opens the contact note
// ("contactus_cn" for Chinese players, "contactus_en" for everyone else).
// A second click within 0.5 s is ignored.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace dw {

class ContactUs : public Component {
public:
    ContactUs() { callbacks_ = 0; }

    Ref<GameObject> _Chinese, _English;
    Ref<GameObject> _Button;  // takes the click
    Ref<GameObject> _OK;      // moved in from the edge on wide screens
    Ref<GameObject> _Center;  // bounced on a click
    bool isReady = true;

    void Start() override;
    void OnContactClicked();

    template <class S> static void Reflect(S& s) {
        s.Field("_Chinese", &ContactUs::_Chinese);
        s.Field("_English", &ContactUs::_English);
        s.Field("_Button", &ContactUs::_Button);
        s.Field("_OK", &ContactUs::_OK);
        s.Field("_Center", &ContactUs::_Center);
        s.Method("OnContactClicked", &ContactUs::OnContactClicked);
    }
};

}  // namespace dw
