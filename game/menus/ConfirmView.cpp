/*
 * Shows a confirmation in one of two languages and holds the game paused while the player decides.
 * Start takes the pause and connects both buttons. Either handler plays the click sound, releases
 * the pause and destroys the view; confirming also requests the scene load in between.
 */
#include "game/menus/ConfirmView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIEventListener.h"
#include "game/core/App.h"
#include "game/core/MgrLevel.h"
#include "game/services/MgrAudio.h"
#include "game/services/MgrLanguage.h"

namespace dw {

void ConfirmView::Start() {
    MgrLanguage* language = App::Language();
    // Only LanguageType::Chinese counts, so Traditional Chinese players get the English text, as
    // does a game without a language service.
    const bool chinese = language && language->CurrentLanguage() == LanguageType::Chinese;
    for (const Ref<GameObject>* text : {&_Japanese, &_Korean, &_ChineseTr, &_Russian, &_Spanish, &_French, &_German, &_Danish})
        if (*text) (*text)->SetActive(false);
    if (_Chinese) _Chinese->SetActive(chinese);
    if (_English) _English->SetActive(!chinese);

    pause_ = Time::Pause();

    if (UIEventListener* close = UIEventListener::Get(closeButton.get()))
        close->onClick.Connect(this, [this](GameObject*) { OnCloseClicked(); });
    else
        App::LogWarning("ConfirmView: closeButton is not set; the view can only be closed with the back key");
    if (UIEventListener* confirm = UIEventListener::Get(trueButton.get()))
        confirm->onClick.Connect(this, [this](GameObject*) { OnConfirmClicked(); });
    else
        App::LogWarning("ConfirmView: trueButton is not set");
}

void ConfirmView::OnCloseClicked() {
    // A click that reaches the view when its object is no longer alive does nothing.
    if (!dw::IsAlive(gameObject())) return;
    if (MgrAudio* audio = App::Audio()) audio->PlaySound("button_press", 1, 1);
    pause_.reset();
    Destroy(gameObject());
}

void ConfirmView::OnConfirmClicked() {
    if (!dw::IsAlive(gameObject())) return;
    if (MgrAudio* audio = App::Audio()) audio->PlaySound("button_press", 1, 1);
    // Lets go of the pause before asking for the load, so this view's freeze does not reach into
    // the scene change.
    pause_.reset();
    if (MgrLevel* level = App::Level()) level->LoadScene(_BackLevelName, 0, LoadMode::LoadingCacheStreamFadeAsync);
    Destroy(gameObject());
}

}  // namespace dw
