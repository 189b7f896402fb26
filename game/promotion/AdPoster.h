#pragma once
// One poster of the promotion view's carousel. It loads the poster picture
// like an icon (cache first, three retries), opens the app's store page when
// pressed, and a sideways drag on it nudges the carousel one poster along.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEventHandler.h"
#include "game/promotion/AdItemMessage.h"

namespace dw {

class PosterMove;

class AdPoster : public Component, public UIEventHandler {
public:
    AdPoster() { callbacks_ = 0; }

    Ref<GameObject> _Empty;
    Ref<GameObject> _Loading;
    AdItemMessage itemMessage;
    bool hasMessage = false;
    Ref<PosterMove> posterMove;  // the carousel of its parent, taken at start
    int retryCount = 0;

    void Start() override;
    Routine LoadPosterRoutine(AdItemMessage item);
    void OnItemClicked();
    // Screen pixels: beyond 20 to either side moves the carousel that way.
    void OnDrag(Vector2 deltaPx) override;

    template <class S> static void Reflect(S& s) {
        s.Field("_Empty", &AdPoster::_Empty);
        s.Field("_Loading", &AdPoster::_Loading);
        s.Method("OnItemClicked", &AdPoster::OnItemClicked);
    }
};

}  // namespace dw
