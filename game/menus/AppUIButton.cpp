/*
 * Lays out a button around a screen corner and turns a click into bound calls or a scene load.
 * Start places the hit area, picture and object for the chosen side, then schedules the end of the
 * initial busy state. OnClick raises the same flag again before it does its work.
 */
#include "game/menus/AppUIButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/core/App.h"
#include "game/core/MgrLevel.h"
#include "game/menus/Detection.h"
#include "game/services/MgrAudio.h"
#include "game/services/MgrTool.h"

namespace dw {

namespace {
// Half a button: the picture and the hit area sit this far in from the corner.
constexpr float kHalfButton = 57;
}  // namespace

void AppUIButton::Start() {
    hitCollider.reset(GetComponent<Collider2D>());
    if (!hitCollider) App::LogWarning("AppUIButton: \"" + name() + "\" has no 2D collider; it cannot be pressed");
    if (_Side == ButtonSide::TopRight) {
        if (hitCollider) hitCollider->setOffset({-kHalfButton, -kHalfButton});
        transform()->setLocalPosition({0, 0, 0});
        if (back) back->transform()->setLocalPosition({-kHalfButton, -kHalfButton, 0});
        Ref<AppUIButton> self(this);
        // Has to follow the reset to zero above, which would otherwise wipe out the wide-screen
        // shift.
        Detection::RunOnWideScreen([self] { if (self) self->ApplyWideScreenOffset(); });
    } else {
        // The picture gets the same offset (57, -57) below, so what the player sees and what takes
        // the press stay together.
        if (hitCollider) hitCollider->setOffset({kHalfButton, -kHalfButton});
        Detection::PlaceForWideScreen(gameObject(), DetectionKind::Home);
        if (back) back->transform()->setLocalPosition({kHalfButton, -kHalfButton, 0});
    }
    Ref<AppUIButton> self(this);
    App::Tool()->DelayCall(1, [self] { if (self) self->ClearBusy(); });
}

void AppUIButton::ApplyWideScreenOffset() { transform()->setLocalPosition({-50, 0, 0}); }

void AppUIButton::OnClick() {
    if (isBusy) return;
    isBusy = true;
    Ref<AppUIButton> self(this);
    App::Tool()->DelayCall(0.5f, [self] { if (self) self->ClearBusy(); });
    App::Tool()->BounceScaleSoft(back.get(), 0, true);
    App::Audio()->Play("button_press", false, 1, 1);
    // Bound calls replace the scene load; one click never does both.
    if (_Event.GetPersistentEventCount() > 0)
        _Event.Invoke();
    else
        App::Level()->LoadScene(_NextLevel, 0.5f, LoadMode::LoadingCacheStreamFadeAsync);
}

}  // namespace dw
