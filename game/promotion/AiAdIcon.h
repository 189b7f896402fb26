#pragma once
// One icon of the top promotion panel: it loads its app's icon (cache first,
// three retries), wiggles when the panel asks once it has a picture, and opens
// the app's store page when pressed.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/promotion/AdUnitMessage.h"

namespace dw {

class AiAdIcon : public Component {
public:
    AiAdIcon() { callbacks_ = 0; }

    Ref<GameObject> _Empty;
    Ref<GameObject> _Loading;
    AdUnitMessage unitMessage;
    bool hasMessage = false;
    int retryCount = 0;

    Routine LoadIconRoutine(AdUnitMessage unit);
    // Plays the animator state "Rotetion" unless the placeholder is still there.
    void Wiggle();
    void OnItemClicked();

    template <class S> static void Reflect(S& s) {
        s.Field("_Empty", &AiAdIcon::_Empty);
        s.Field("_Loading", &AiAdIcon::_Loading);
        s.Method("Wiggle", &AiAdIcon::Wiggle);
        s.Method("OnItemClicked", &AiAdIcon::OnItemClicked);
    }
};

}  // namespace dw
