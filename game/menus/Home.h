#pragma once
// The lock/unlock button: shows a closed lock; the first accepted click opens
// it and loads `_NextLevel`. The shown sprite grows while pressed. Clicks are
// ignored in its first second and for 0.5 s after each accepted click.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEventHandler.h"

namespace dw {

class Home : public Component, public UIEventHandler {
public:
    Home() { callbacks_ = 0; }

    Ref<GameObject> _LockSprite, _UnlockSprite;
    std::string _NextLevel;
    bool isLocked = true;
    bool isBusy = true;

    bool IsLocked() const { return isLocked; }
    // Shows the lock (true) or the open lock (false) with a 0.3 s swap and a bounce.
    void SetLocked(bool value);
    void ClearBusy() { isBusy = false; }

    void Start() override;
    void OnPress(bool pressed) override;
    void OnClick() override;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, _LockSprite, _UnlockSprite, _NextLevel);
        DW_METHODS(s, SetLocked);
    }
};

}  // namespace dw
