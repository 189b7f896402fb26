/*
 * Runs a lock button with two sprites, one shown and one shrunk to nothing. Press and release
 * scale the shown sprite, and a click swaps the sprites through SetLocked and loads the next
 * scene. isBusy gates both inputs and is cleared by delayed calls.
 */
#include "game/menus/Home.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"
#include "game/core/App.h"
#include "game/core/MgrLevel.h"
#include "game/menus/Detection.h"
#include "game/services/MgrAudio.h"
#include "game/services/MgrTool.h"

namespace dw {

void Home::Start() {
    // Starts at zero scale, so the first unlock grows the sprite from nothing.
    if (_UnlockSprite) _UnlockSprite->transform()->setLocalScale({0, 0, 0});
    Detection::PlaceForWideScreen(gameObject(), DetectionKind::Home);
    Ref<Home> self(this);
    App::Tool()->DelayCall(1, [self] { if (self) self->ClearBusy(); });
}

void Home::OnPress(bool pressed) {
    if (isBusy) return;
    GameObject* shown = (isLocked ? _LockSprite : _UnlockSprite).get();
    const float s = pressed ? 1.2f : 1.0f;
    TweenScale::Begin(shown, 0.2f, {s, s, s});
}

void Home::OnClick() {
    if (isBusy) return;
    isBusy = true;
    Ref<Home> self(this);
    App::Tool()->DelayCall(0.5f, [self] { if (self) self->ClearBusy(); });
    // An open lock still takes the click and the half-second busy time, but loads nothing.
    if (!isLocked) return;
    SetLocked(false);
    App::Audio()->Play("button_press", false, 1, 1);
    App::Level()->LoadScene(_NextLevel, 0.5f, LoadMode::LoadingCacheStreamFadeAsync);
}

void Home::SetLocked(bool value) {
    isLocked = value;
    GameObject* shown = (value ? _LockSprite : _UnlockSprite).get();
    GameObject* hidden = (value ? _UnlockSprite : _LockSprite).get();
    // The open lock may start inactive, so it is switched on before its tweens begin. The hidden
    // sprite is never switched off; it ends at scale 0 and alpha 0.
    if (!value && shown) shown->SetActive(true);
    if (shown) {
        TweenScale::Begin(shown, 0.3f, {1, 1, 1});
        TweenAlpha::Begin(shown, 0.3f, 1);
        App::Tool()->BounceScale(shown, 0.3f, false);
    }
    if (hidden) {
        TweenScale::Begin(hidden, 0.3f, {0, 0, 0});
        TweenAlpha::Begin(hidden, 0.3f, 0);
    }
}

}  // namespace dw
