/*
 * Connects the view's buttons in Start and routes them to closing or to the policy link. Closing
 * goes through the prefab manager. The link goes through OnUrlPress, which may put the parental
 * gate in between, and ends in OpenUrl, where repeated opens are held back.
 */
#include "game/menus/PrivacyPolicy.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIEventListener.h"
#include "game/core/App.h"
#include "game/core/MgrPrefab.h"
#include "game/menus/MenuLinks.h"
#include "game/services/MgrTool.h"

namespace dw {

void PrivacyPolicy::Start() {
    Ref<PrivacyPolicy> self(this);
    if (UIEventListener* l = UIEventListener::Get(_CloseButton.get()))
        l->onClick.Connect(this, [self](GameObject*) { if (self) self->OnCloseClicked(); });
    else
        App::LogWarning("PrivacyPolicy: _CloseButton is not set on \"" + name() + "\"");
    // A missing mask or link button is skipped without a warning, unlike the close button.
    if (UIEventListener* l = UIEventListener::Get(_Mask.get()))
        l->onClick.Connect(this, [self](GameObject*) { if (self) self->OnMaskClicked(); });
    if (UIEventListener* l = UIEventListener::Get(_UrlButton.get()))
        l->onPress.Connect(this, [self](GameObject*, bool pressed) { if (self) self->OnUrlPress(pressed); });
}

void PrivacyPolicy::OnCloseClicked() {
    MgrPrefab* prefab = App::Prefab();
    prefab->DestroyAfter(gameObject(), 0);
    App::Tool()->BounceScaleSoft(_CloseButton.get(), 0, false);
    // Clearing both click handlers keeps another tap on the button or the mask from starting a
    // second close.
    if (UIEventListener* l = UIEventListener::Get(_CloseButton.get())) l->onClick.Clear();
    if (UIEventListener* l = UIEventListener::Get(_Mask.get())) l->onClick.Clear();
    Ref<GameObject> view(gameObject());
    // The delayed call holds a Ref and acts only if the view still exists after 0.6 s.
    App::Tool()->DelayCall(0.6f, [view] {
        if (view) App::Prefab()->DestroyAfter(view.get(), 0);
    });
}

void PrivacyPolicy::OnMaskClicked() { App::Prefab()->DestroyAfter(gameObject(), 0); }

void PrivacyPolicy::OnUrlPress(bool pressed) {
    // While gate_ refers to an open gate, further presses are ignored, so gates do not stack up.
    if (!pressed || gate_) return;
    App* app = App::Instance();
    if (app && app->_ExportType == ExportType::ApplePay) {
        Ref<PrivacyPolicy> self(this);
        // The gate can outlive this view, so its success callback tests self before opening the
        // link.
        gate_.reset(App::Prefab()->ShowKidLock([self] { if (self) self->OpenUrl(); }));
        return;
    }
    OpenUrl();
}

void PrivacyPolicy::OpenUrl() {
    // A double tap would open the browser twice.
    if (Time::unscaledTime() - lastOpen_ < 1) return;
    // The time is noted before the attempt, so an empty or refused address also starts the
    // one-second pause.
    lastOpen_ = Time::unscaledTime();
    MenuLinks::Open(_Url.empty() ? MenuLinks::PrivacyPolicy() : _Url, "privacy policy");
}


}  // namespace dw
