/*
 * Runs a button that opens a contact note in the player's language. Start shifts the _OK object on
 * wide screens, picks the label and connects the click. OnContactClicked uses isReady as a short
 * lock, dropped at the click and raised again by a delayed call.
 */
#include "game/menus/ContactUs.h"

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
bool IsChinese() {
    MgrLanguage* language = App::Language();
    return language && language->CurrentLanguage() == LanguageType::Chinese;
}
}  // namespace

void ContactUs::Start() {
    Ref<ContactUs> self(this);
    // RunOnWideScreen calls this at once or not at all, so nothing stays registered.
    Detection::RunOnWideScreen([self] {
        if (self && self->_OK) self->_OK->transform()->setLocalPosition({-125, -49, 0});
    });
    const bool chinese = IsChinese();
    if (_Chinese) _Chinese->SetActive(chinese);
    if (_English) _English->SetActive(!chinese);
    if (UIEventListener* l = UIEventListener::Get(_Button.get()))
        l->onClick.Connect(this, [self](GameObject*) { if (self) self->OnContactClicked(); });
    else
        App::LogWarning("ContactUs: _Button is not set on \"" + name() + "\"; it cannot be pressed");
}

void ContactUs::OnContactClicked() {
    if (!isReady) return;
    isReady = false;
    App::Tool()->BounceScaleSoft(_Center.get(), 0, false);
    App::Audio()->PlaySound("button_press", 1, 1);
    Ref<ContactUs> self(this);
    App::Tool()->DelayCall(0.5f, [self] { if (self) self->isReady = true; });
    // The language is read again here, so the note follows the current setting even if the label
    // was chosen under another one.
    OpenInfoView(IsChinese() ? "contactus_cn" : "contactus_en");
}


}  // namespace dw
