/*
 * Picks the visible picture once, in Awake; a missing language service counts as not Chinese.
 */
#include "game/menus/LanguagePicture.h"

#include "engine/core/GameObject.h"
#include "game/core/App.h"
#include "game/services/MgrLanguage.h"

namespace dw {

void LanguagePicture::Awake() {
    MgrLanguage* language = App::Language();
    const bool chinese = language && language->CurrentLanguage() == LanguageType::Chinese;
    if (_Chinese) _Chinese->SetActive(chinese);
    // English also shows for a Chinese player when _Chinese is not set, so the place is not left
    // blank.
    if (_English) _English->SetActive(!chinese || !_Chinese);
}

}  // namespace dw
