/*
 * Prepares the rate button and answers its presses. Start moves the button on wide screens, shows
 * the picture for the language and connects OnRateClicked. Each press gives sound and bounce, then
 * isReady decides whether it goes on to the rating page.
 */
#include "game/menus/Rate.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIEventListener.h"
#include "game/core/App.h"
#include "game/core/MgrPrefab.h"
#include "game/menus/Detection.h"
#include "game/menus/MenuLinks.h"
#include "game/services/MgrAudio.h"
#include "game/services/MgrLanguage.h"
#include "game/services/MgrTool.h"

namespace dw {

void Rate::Start() {
    Ref<Rate> self(this);
    Detection::RunOnWideScreen([self] {
        if (self && self->OK) self->OK->transform()->setLocalPosition({-325, -49, 0});
    });
    MgrLanguage* language = App::Language();
    const bool chinese = language && language->CurrentLanguage() == LanguageType::Chinese;
    // Both pictures are hidden first, so at most one shows whatever the scene had active.
    // ChineseTraditional, or no language service, gets the English one.
    if (_Chinese) _Chinese->SetActive(false);
    if (_English) _English->SetActive(false);
    if (chinese && _Chinese) _Chinese->SetActive(true);
    if (!chinese && _English) _English->SetActive(true);
    if (UIEventListener* l = UIEventListener::Get(OK.get()))
        l->onClick.Connect(this, [self](GameObject*) { if (self) self->OnRateClicked(); });
    else
        App::LogWarning("Rate: OK is not set on \"" + name() + "\"; the rate button cannot be pressed");
}

void Rate::OnRateClicked() {
    App::Audio()->PlaySound("button_press", 1, 1);
    App::Tool()->BounceScale(OK.get(), 0, false);
    if (!isReady) return;
    // After a press accepted at 0 s, one at 0.3 s stops at the check above without extending the
    // wait, and one at 0.6 s is accepted.
    isReady = false;
    Ref<Rate> self(this);
    App::Tool()->DelayCall(0.5f, [self] { if (self) self->isReady = true; });
    App* app = App::Instance();
    const ExportType flavour = app ? app->_ExportType : ExportType::GoogleFree;
    if (flavour == ExportType::ApplePay) {
        // Opening is left to the callback, so the page waits until the lock calls it.
        App::Prefab()->ShowKidLock([] { MenuLinks::Open(MenuLinks::RateUrl(ExportType::ApplePay), "rate page"); });
        return;
    }
    MenuLinks::Open(MenuLinks::RateUrl(flavour), "rate page");
}


}  // namespace dw
