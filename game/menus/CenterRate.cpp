/*
 * Counts the starts of its screen in a stored preference and shows a rating prompt once the count
 * is high enough. Start decides and, when the prompt shows, connects the buttons a second later.
 * OK leads to OpenRatePage, directly or through the parental gate, and Later skips the page; both
 * end in Close, which resets the count and destroys the object.
 */
#include "game/menus/CenterRate.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/ui/UIEventListener.h"
#include "game/core/App.h"
#include "game/core/MgrPrefab.h"
#include "game/menus/MenuLinks.h"
#include "game/services/MgrLanguage.h"
#include "game/services/MgrTool.h"

namespace dw {

namespace {
ExportType Flavour() {
    // Without a hub the answer is GoogleFree, one of the flavours for which Start leaves the
    // prompt hidden.
    App* app = App::Instance();
    return app ? app->_ExportType : ExportType::GoogleFree;
}

void ShowAll(const std::vector<Ref<GameObject>>& objects, bool show) {
    for (const Ref<GameObject>& o : objects)
        if (o) o->SetActive(show);
}
}  // namespace

void CenterRate::Start() {
    if (_All) _All->SetActive(false);
    const ExportType flavour = Flavour();
    if (flavour == ExportType::GoogleFree || flavour == ExportType::GooglePaid || flavour == ExportType::ApplePay) return;
    ShowPlatformLogo();

    const int counter = Prefs::GetInt(kCounterKey, 0);
    App::Log(std::string(kCounterKey) + ": " + std::to_string(counter));
    // Compares the count from before this start. With _Num at 2, the first three starts read 0, 1
    // and 2 and stay hidden; the fourth reads 3 and shows the prompt.
    if (_Num < counter) {
        if (_All) _All->SetActive(true);
        MgrLanguage* language = App::Language();
        const LanguageType lang = language ? language->CurrentLanguage() : LanguageType::English;
        ShowAll(_Chinese, lang == LanguageType::Chinese);
        ShowAll(_ChineseTr, lang == LanguageType::ChineseTraditional);
        ShowAll(_English, lang != LanguageType::Chinese && lang != LanguageType::ChineseTraditional);
        Ref<CenterRate> self(this);
        App::Tool()->DelayCall(1, [self] { if (self) self->AttachButtons(); });
    }
    // Counts shown starts too, so a prompt left unanswered comes back on the next start.
    Prefs::SetInt(kCounterKey, counter + 1);
}

void CenterRate::ShowPlatformLogo() {
    // No list index equals -1, so a family without a logo hides them all.
    int shown = -1;
    switch (FamilyOf(Flavour())) {
        case StoreFamily::Google: shown = 0; break;
        case StoreFamily::Amazon: shown = 1; break;
        case StoreFamily::HuaWei: shown = 2; break;
        case StoreFamily::Apple: break;
    }
    for (int i = 0; i < int(_Platforms.size()); ++i)
        if (_Platforms[i]) _Platforms[i]->SetActive(i == shown);
}

void CenterRate::AttachButtons() {
    Ref<CenterRate> self(this);
    if (UIEventListener* ok = UIEventListener::Get(_OK.get())) ok->onClick.Connect(this, [self](GameObject*) { if (self) self->OnOk(); });
    if (UIEventListener* late = UIEventListener::Get(_Late.get()))
        late->onClick.Connect(this, [self](GameObject*) { if (self) self->OnLate(); });
}

void CenterRate::OnOk() {
    // Two fingers lifted together would otherwise stack two gates.
    if (closed_ || gate_) return;
    App* app = App::Instance();
    if (app && app->_UseKidLock) {
        Ref<CenterRate> self(this);
        gate_.reset(App::Prefab()->ShowKidLock([self] { if (self) self->OpenRatePage(); }));
        return;
    }
    OpenRatePage();
}

void CenterRate::OpenRatePage() {
    // The gate may call back after Later has already closed the prompt; closed_ keeps the page
    // from opening then.
    if (closed_) return;
    const ExportType flavour = Flavour();
    if (flavour != ExportType::ApplePay) MenuLinks::Open(MenuLinks::RateUrl(flavour), "rate page");
    Close();
}

void CenterRate::OnLate() {
    if (closed_) return;
    Close();
}

void CenterRate::Close() {
    closed_ = true;
    // Overwrites the value Start stored. With _Num at 2, the next ten starts read -7 to 2 and stay
    // hidden; the eleventh reads 3.
    Prefs::SetInt(kCounterKey, -7);
    Destroy(gameObject());
}


}  // namespace dw
