#pragma once
// One app icon of the promotion view's grid, with its caption. It loads the
// icon picture (from the cache when it is there, else the server), retrying
// three times, and opens the app's store page when pressed.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/promotion/AdItemMessage.h"

namespace dw {

class UILabel;

class AdItem : public Component {
public:
    AdItem() { callbacks_ = 0; }

    Ref<GameObject> _Empty;    // placeholder until the picture arrives
    Ref<GameObject> _Loading;  // empty once the picture is shown
    Ref<UILabel> _IconName;
    AdItemMessage itemMessage;
    bool hasMessage = false;
    int retryCount = 0;

    Routine LoadIconRoutine(AdItemMessage item);
    void OnItemClicked();

    template <class S> static void Reflect(S& s) {
        s.Field("_Empty", &AdItem::_Empty);
        s.Field("_Loading", &AdItem::_Loading);
        s.Field("_IconName", &AdItem::_IconName);
        s.Method("OnItemClicked", &AdItem::OnItemClicked);
    }
};

}  // namespace dw
