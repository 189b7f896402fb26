/*
 * Fills one promotion icon and makes it pressable. LoadIconRoutine keeps the message, sets the
 * caption and waits for the picture; on success it shows the picture and connects OnItemClicked,
 * on failure it starts itself again. A press then opens the store link taken from the kept
 * message.
 */
#include "game/promotion/AdItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "game/core/App.h"
#include "game/core/MgrData.h"
#include "game/promotion/AdView.h"
#include "game/promotion/PromotionLinks.h"
#include "game/promotion/PromotionRequests.h"
#include "game/promotion/StoreColumn.h"
#include "game/services/MgrAudio.h"
#include "game/services/MgrLanguage.h"

namespace dw {
namespace {
constexpr int kIconSize = 100;  // design units of the view
}

// The item is taken by value because the routine still needs it for a retry after the wait, when
// the caller's own may be gone.
Routine AdItem::LoadIconRoutine(AdItemMessage item) {
    // 1.
    itemMessage = item;
    hasMessage = true;
    MgrData* data = App::Data();
    const std::string address = data ? data->TextureAddress(AdKind::AD, AdView::AdUrlRoot(), item.IconAdTexName + ".png") : "";
    MgrLanguage* language = App::Language();
    const bool chinese = language && language->CurrentLanguage() == LanguageType::Chinese;
    if (_IconName) _IconName->setText(chinese ? item.IconChineseName : item.IconEnglishName);
    auto request = PromotionRequests::Picture(address);
    co_await request;
    std::string error;
    auto texture = PromotionRequests::TextureOf(*request, &error);

    // 2.
    if (texture) {
        PromotionRequests::ShowIcon(*this, texture, kIconSize, _Empty, _Loading);
        Ref<AdItem> self(this);
        // Connected only on success, and this path starts no further run, so retries do not add
        // handlers.
        UIEventListener::Get(gameObject())->onClick.Connect(this, [self](GameObject*) {
            if (self) self->OnItemClicked();
        });
        co_return;
    }

    // 3. Three more tries, then the placeholder stays.
    App::LogWarning(error);
    // Failures 1 to 3 each start another run; the fourth raises the count to 4 and ends the
    // attempts, four requests in all.
    ++retryCount;
    if (retryCount <= 3) StartRoutine(LoadIconRoutine(item), "LoadIconRoutine");
}

void AdItem::OnItemClicked() {
    // While _Loading is still set the picture has not been shown, and a press does nothing.
    if (!hasMessage || _Loading) return;
    App::Audio()->PlaySound("button_press", 1, 1);
    PromotionLinks::Open(StoreColumn::Link(itemMessage, StoreColumn::Current()), itemMessage.AppID);
}


}  // namespace dw
