/*
 * Sets up the captions once in Start and opens the matching privacy view on a click. Only the
 * caption for the current language gets a click handler, which leads to OnPrivacyClicked, and
 * isReady spaces the clicks out.
 */
#include "game/menus/PrivacyButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIEventListener.h"
#include "game/core/App.h"
#include "game/menus/Detection.h"
#include "game/menus/OpenInfoView.h"
#include "game/services/MgrAudio.h"
#include "game/services/MgrLanguage.h"
#include "game/services/MgrTool.h"

namespace dw {

namespace {
// A missing language service counts as not Chinese, so English is the fallback for both the
// caption and the view.
bool IsChinese() {
    MgrLanguage* language = App::Language();
    return language && language->CurrentLanguage() == LanguageType::Chinese;
}
}  // namespace

void PrivacyButton::Start() {
    Ref<PrivacyButton> self(this);
    // The callback tests self and _OK when it runs, so it does not depend on this button still
    // existing by then.
    Detection::RunOnWideScreen([self] {
        if (self && self->_OK) self->_OK->transform()->setLocalPosition({-225, -49, 0});
    });
    for (const Ref<GameObject>* hidden : {&_ChineseTr, &_Korean, &_Japanese, &_French, &_Russian, &_Spanish, &_German})
        if (*hidden) (*hidden)->SetActive(false);
    const bool chinese = IsChinese();
    if (_Chinese) _Chinese->SetActive(chinese);
    if (_English) _English->SetActive(!chinese);
    GameObject* shown = (chinese ? _Chinese : _English).get();
    if (UIEventListener* l = UIEventListener::Get(shown))
        l->onClick.Connect(this, [self](GameObject*) { if (self) self->OnPrivacyClicked(); });
    else
        App::LogWarning("PrivacyButton: \"" + name() + "\" has no caption for this language; it cannot be pressed");
}

void PrivacyButton::OnPrivacyClicked() {
    if (!isReady) return;
    // Cleared before any feedback and set again by the delayed call: a click 0.1 s later is
    // dropped, one after 0.3 s goes through. The delay is scheduled before the view opens, so a
    // view that fails to load does not leave the button dead.
    isReady = false;
    App::Tool()->BounceScaleSoft(_Center.get(), 0, false);
    App::Audio()->PlaySound("button_press", 1, 1);
    Ref<PrivacyButton> self(this);
    App::Tool()->DelayCall(0.2f, [self] { if (self) self->isReady = true; });
    // The language is read again here, so the view follows the language at the click, not the one
    // at Start.
    OpenInfoView(IsChinese() ? "privacy_chinese" : "privacy_english");
}


}  // namespace dw
