#pragma once
// The promotion corner button of the menu screens: it shows the corner-button
// picture of one of the maker's other apps and slides in; in loop mode it
// slides away every 5.6 s and comes back with the next app. Pressing it opens
// the promotion view ("Ad/AdView"), which pauses the cycle until it closes.
// The first show fetches "AdConfig.json" from the promotion server and makes
// the random selection of posters and icons the view will show.
#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace dw {

class TweenPosition;

class AdButton : public Component {
public:
    AdButton() { callbacks_ = kUpdate; }

    Ref<GameObject> _Button;  // a UI texture with a 2D collider
    Ref<GameObject> _Ad;
    Ref<TweenPosition> _Tween;  // forward slides the button in, reverse slides it away
    AnimationCurve _UpAni;
    AnimationCurve _DownAni;
    bool _LoopShow = true;
    bool isShow = false;
    float showDuration = 5.6f;
    float showTimer = 0;
    bool needFetch = true;

    void Start() override;
    void Update() override;
    void OnClick();
    // Shows the next app: fetches the document when needed, picks the app, loads its picture.
    Routine ShowRoutine();

    template <class S> static void Reflect(S& s) {
        s.Field("_Button", &AdButton::_Button);
        s.Field("_Ad", &AdButton::_Ad);
        s.Field("_Tween", &AdButton::_Tween);
        s.Field("_UpAni", &AdButton::_UpAni);
        s.Field("_DownAni", &AdButton::_DownAni);
        s.Field("_LoopShow", &AdButton::_LoopShow);
        s.Field("showDuration", &AdButton::showDuration);
        s.Method("OnClick", &AdButton::OnClick);
    }

private:
    void AttachClick();
    void ResumeShow();
    Routine RearmClick();
    // The random selection of posters and icons; returns the app the button shows (0: none).
    int SelectAtRandom();
};

}  // namespace dw
