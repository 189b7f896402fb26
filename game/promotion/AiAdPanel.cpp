/*
 * Runs the top panel as one sequence: fetch the document, pick app ids, turn ids into units, then
 * hand one unit to each icon. Each stage may end the sequence early, and the slide-in comes last,
 * so the panel moves only when three units were found. A separate endless routine makes the icons
 * wiggle.
 */
#include "game/promotion/AiAdPanel.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Platform.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UITexture.h"
#include "game/core/App.h"
#include "game/core/MgrData.h"
#include "game/menus/Detection.h"
#include "game/promotion/AdSelection.h"
#include "game/promotion/AiAdIcon.h"
#include "game/promotion/PromotionRequests.h"
#include "game/promotion/StoreColumn.h"
#include "game/services/MgrTool.h"

namespace dw {
void AiAdPanel::Start() { StartRoutine(AdTopShow(), "AdTopShow"); }

Routine AiAdPanel::AdTopShow() {
    std::shared_ptr<WebRequest> request;
    // 1.
    Detection::RunOnWideScreen([this] {
        if (_Ad) _Ad->transform()->setLocalPosition({240, -61.1f, 0});
    });

    // 2.
    if (!Platform::IsNetworkReachable()) co_return;

    // 3.
    MgrData* data = App::Data();
    // Stored in shared state rather than a local, because the icons build their picture addresses
    // from it later.
    AdUrl = data ? data->AdTopServerUrl() : std::string();
    co_await Wait(0.1f);

    // 4.
    request = PromotionRequests::Document(AdUrl + "AdTopConfig.json");
    co_await request;
    const std::string address = request->url();
    _AiAdMessage = PromotionRequests::Read<AiAdMessage>(*request);
    App::Log("AIAD :" + address);

    // 5.
    if (!_AiAdMessage) co_return;
    // A reference into the member is enough here, as the routine does not wait again after this
    // point.
    const AiAdMessage& message = *_AiAdMessage;
    MaxNum = message.MaxNum;
    if (UITexture* bg = _BG ? _BG->GetComponent<UITexture>() : nullptr) bg->color = message.BGColor.ToColor();

    // 6.
    App* app = App::Instance();
    const int own = app ? app->_AppID : 0;
    appIds.clear();
    bool shuffle = false;
    if (message._GeneralMode) {
        appIds = message._GeneralAdType != 0 ? message._GeneralFixedAdList : message._GeneralSmartAdList;
        AdSelection::Remove(appIds, own);
        shuffle = message._GeneralAdType == 0;
    } else {
        // Without a unit for the game itself the id list stays empty, and a positive MaxNum then
        // yields no units.
        const auto unit = std::find_if(message.ADUnitMessages.begin(), message.ADUnitMessages.end(),
                                       [own](const AdUnitMessage& u) { return u.AppID == own; });
        if (unit != message.ADUnitMessages.end()) {
            appIds = StoreColumn::UnitList(*unit, StoreColumn::Current(), message.Type != 0);
            shuffle = message.Type == 0;
        }
    }
    // One random move to the front per id mixes the whole list: [1, 2, 3] with picks 2, 0, 1
    // becomes [3, 1, 2], stays so, then becomes [1, 3, 2].
    if (shuffle) AdSelection::MoveRandomToFront(appIds, int(appIds.size()));

    // 7.
    UnitList.clear();
    // The size test keeps appIds[i] in range below. Ids without a unit add nothing, so UnitList
    // can still end up shorter than MaxNum.
    if (int(appIds.size()) >= MaxNum) {
        for (int i = 0; i < MaxNum; ++i)
            for (const AdUnitMessage& u : message.ADUnitMessages)
                if (u.AppID == appIds[i]) UnitList.push_back(u);
        App::Log("AIAD :" + std::to_string(UnitList.size()));
    }

    // 8.
    if (UnitList.size() != 3) co_return;
    for (size_t i = 0; i < 3; ++i) {
        // A missing icon is reported and skipped; the others still load and the panel still slides
        // in.
        if (i >= _Icons.size() || !_Icons[i]) {
            App::LogWarning("AiAdPanel: \"" + name() + "\" needs three _Icons; icon " + std::to_string(i) + " is missing");
            continue;
        }
        AiAdIcon* icon = _Icons[i].get();
        icon->StartRoutine(icon->LoadIconRoutine(UnitList[i]), "LoadIconRoutine");
    }
    Ref<AiAdPanel> self(this);
    // The delay gives the pictures time to arrive, but nothing depends on it: an icon that still
    // has its placeholder skips its wiggle.
    App::Tool()->DelayCall(1.5f, [self] { if (self) self->StartRoutine(self->IE_ShakeAni(), "IE_ShakeAni"); });
    if (_TweenPosition) {
        _TweenPosition->setEnabled(true);
        _TweenPosition->PlayForward();
    }
}

Routine AiAdPanel::IE_ShakeAni() {
    for (;;) {
        for (size_t i = 0; i < _Icons.size(); ++i) {
            if (AiAdIcon* icon = _Icons[i].get()) icon->Wiggle();
            // The wait also follows an empty entry, so the rhythm stays the same: three icons take
            // 1.8 seconds, plus the pause of 2.
            co_await Wait(0.6f);
        }
        co_await Wait(2);
        // Every icon gone would make this a busy loop.
        if (_Icons.empty()) co_return;
    }
}


}  // namespace dw
