#pragma once
// The rate button of the home page: opens this build's rating page. On the
// Apple flavour the page opens only behind the parental gate; elsewhere at
// once. Every click bounces and clicks; a click within 0.5 s of an accepted
// one does nothing more.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace dw {

class Rate : public Component {
public:
    Rate() { callbacks_ = 0; }

    Ref<GameObject> OK;
    Ref<GameObject> _Chinese, _English;
    bool isReady = true;

    void Start() override;
    void OnRateClicked();

    template <class S> static void Reflect(S& s) {
        s.Field("OK", &Rate::OK);
        s.Field("_Chinese", &Rate::_Chinese);
        s.Field("_English", &Rate::_English);
        s.Method("OnRateClicked", &Rate::OnRateClicked);
    }
};

}  // namespace dw
