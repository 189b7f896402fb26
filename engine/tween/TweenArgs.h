#pragma once
// The named-argument form of a value tween, for calls that read better with
// the options spelled out:
//
//     Tween::MoveTo(go, Tween::Args().position({0, 2, 0}).time(0.6f).ease(Ease::Linear).isLocal(true));
//
// Which target a call reads: MoveTo `position`, ScaleTo `scale`, RotateTo
// `rotation`, MoveBy and RotateAdd `amount`.
#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "engine/tween/Easing.h"

namespace dw {

struct TweenArgs {
    std::optional<Vector3> position_, scale_, rotation_, amount_;
    float time_ = 1;       // seconds
    float delay_ = 0;      // seconds before the tween starts and reads its start value
    Ease ease_ = Ease::EaseInOutCubic;
    bool isLocal_ = false;  // MoveTo / MoveBy / RotateTo: parent space instead of world space
    bool ignoreTimeScale_ = false;  // run on the unscaled clock (menus while the game is paused)
    std::function<void()> onComplete_;  // after the last value is written; not called when stopped

    TweenArgs& position(Vector3 v) { position_ = v; return *this; }  // world units
    TweenArgs& scale(Vector3 v) { scale_ = v; return *this; }
    TweenArgs& rotation(Vector3 degrees) { rotation_ = degrees; return *this; }
    TweenArgs& amount(Vector3 v) { amount_ = v; return *this; }  // units for MoveBy, degrees for RotateAdd
    TweenArgs& time(float seconds) { time_ = seconds; return *this; }
    TweenArgs& delay(float seconds) { delay_ = seconds; return *this; }
    TweenArgs& ease(Ease e) { ease_ = e; return *this; }
    TweenArgs& isLocal(bool local) { isLocal_ = local; return *this; }
    TweenArgs& ignoreTimeScale(bool ignore) { ignoreTimeScale_ = ignore; return *this; }
    TweenArgs& onComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return *this; }
};

}  // namespace dw
