#pragma once
// The rating prompt in the middle of the home page, on the Amazon and HuaWei
// flavours: every start of its screen counts in the preference
// "CenterRateInterval"; once the count passes `_Num` the prompt shows (with
// the logo of this build's store family) until OK or Later is pressed, which
// sets the count back to -7. OK opens the rating page, behind the parental
// gate when the hub asks for it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace dw {

class CenterRate : public Component {
public:
    CenterRate() { callbacks_ = 0; }

    static constexpr const char* kCounterKey = "CenterRateInterval";

    Ref<GameObject> _All;
    Ref<GameObject> _OK, _Late;
    // Store logos in the order Google, Amazon, HuaWei.
    std::vector<Ref<GameObject>> _Platforms;
    std::vector<Ref<GameObject>> _Chinese, _ChineseTr, _English;
    // The prompt shows when the counter is above this.
    int _Num = 2;

    void Start() override;
    void ShowPlatformLogo();
    void AttachButtons();
    void OnOk();
    void OpenRatePage();
    void OnLate();

    template <class S> static void Reflect(S& s) {
        s.Field("_All", &CenterRate::_All);
        s.Field("_OK", &CenterRate::_OK);
        s.Field("_Late", &CenterRate::_Late);
        s.Field("_Platforms", &CenterRate::_Platforms);
        s.Field("_Chinese", &CenterRate::_Chinese);
        s.Field("_ChineseTr", &CenterRate::_ChineseTr);
        s.Field("_English", &CenterRate::_English);
        s.Field("_Num", &CenterRate::_Num);
    }

private:
    void Close();
    Ref<GameObject> gate_;  // the gate OK opened, while it is open
    bool closed_ = false;
};

}  // namespace dw
