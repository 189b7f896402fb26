/*
 * Walks the player from Start to one call of ConsentSettled. On the HuaWeiFree build, Start hides
 * the dialog and then either settles after 2 s, when the language is neither of the two Chinese
 * ones, or runs ShowConsentIfNeeded after 3 s. That settles at once when an answer is stored;
 * otherwise it pauses the game and connects the buttons. OnAgree stores the answer and
 * CloseConsent, a second later, ends the pause and settles.
 */
#include "game/menus/PrivacyView.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/core/Platform.h"
#include "engine/ui/UIEventListener.h"
#include "game/core/App.h"
#include "game/menus/ConsentSettled.h"
#include "game/menus/MenuLinks.h"
#include "game/services/MgrLanguage.h"
#include "game/services/MgrTool.h"

namespace dw {

void PrivacyView::Start() {
    if (_View) _View->SetActive(false);
    App* app = App::Instance();
    if (!app || app->_ExportType != ExportType::HuaWeiFree) return;
    MgrLanguage* language = App::Language();
    const LanguageType lang = language ? language->CurrentLanguage() : LanguageType::English;
    if (lang != LanguageType::Chinese && lang != LanguageType::ChineseTraditional) {
        // This callback captures nothing, so unlike the one below it needs no check that the view
        // still exists.
        App::Tool()->DelayCall(2, [] {
            App::Log("其他语言");
            ConsentSettled();
        });
        return;
    }
    Ref<PrivacyView> self(this);
    App::Tool()->DelayCall(3, [self] { if (self) self->ShowConsentIfNeeded(); });
}

void PrivacyView::ShowConsentIfNeeded() {
    const bool ask = !Prefs::HasKey(kAgreedKey);
    // Tested before the pause is taken: with no dialog to answer, nothing would end the pause.
    if (ask && !_View) {
        App::LogError("PrivacyView: _View is not set on \"" + name() + "\"; the privacy question cannot be asked");
        return;
    }
    if (_View) _View->SetActive(ask);
    if (!ask) {
        ConsentSettled();
        return;
    }
    pause_ = Time::Pause();
    Ref<PrivacyView> self(this);
    if (UIEventListener* l = UIEventListener::Get(_Agree.get())) l->onClick.Connect(this, [self](GameObject*) { if (self) self->OnAgree(); });
    if (UIEventListener* l = UIEventListener::Get(_Refuse.get())) l->onClick.Connect(this, [self](GameObject*) { if (self) self->OnRefuse(); });
    if (UIEventListener* l = UIEventListener::Get(_Url.get())) l->onClick.Connect(this, [self](GameObject*) { if (self) self->OnOpenPolicy(); });
}

void PrivacyView::OnAgree() {
    App::Log("同意");
    // Both handlers go first, so a press during the closing second can neither agree twice nor
    // quit after agreeing.
    if (UIEventListener* l = UIEventListener::Get(_Refuse.get())) l->onClick.Clear();
    if (UIEventListener* l = UIEventListener::Get(_Agree.get())) l->onClick.Clear();
    Prefs::SetString(kAgreedKey, "true");
    App::Tool()->BounceScaleSoft(_Agree.get(), 0, true);
    Ref<PrivacyView> self(this);
    App::Tool()->DelayCall(1, [self] { if (self) self->CloseConsent(); }, true);
}

void PrivacyView::CloseConsent() {
    // The pause ends before ConsentSettled runs, and is released even when _View is already gone.
    pause_.reset();
    ConsentSettled();
    if (_View) Destroy(_View.get());
}

void PrivacyView::OnRefuse() {
    App::Log("拒绝");
    Platform::Quit();
}

void PrivacyView::OnOpenPolicy() {
    App::Log("跳转");
    // A double tap would open the browser twice.
    if (Time::unscaledTime() - lastPolicyOpen_ < 1) return;
    // Unscaled time, because the dialog stands over a paused game. After an opening at 10.0 s, a
    // tap at 10.6 s is ignored and does not move this mark, so one at 11.0 s opens the page again.
    lastPolicyOpen_ = Time::unscaledTime();
    MenuLinks::Open(m_url.empty() ? MenuLinks::PrivacyPolicy() : m_url, "privacy policy");
}


}  // namespace dw
