#pragma once
// The promotion view, opened by the corner button (AdButton): a carousel of
// posters above a scrolling grid of app icons with captions. Which apps it
// shows comes from the document the button fetched (Message), fixed or as the
// button's random selection. Pressing a poster or an icon opens that app's
// store page (AdItem, AdPoster). While the view is open the scene's gesture
// recognizer is off; the close button or the back key closes it.
//
// Positions are in the view's design space, 1024 units wide (AdViewFit).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "game/promotion/AdMessage.h"
#include "game/promotion/PromotionState.h"

namespace dw {

class AdButton;
class PosterMove;
class UIPanel;

class AdView : public Component {
public:
    AdView() { callbacks_ = 0; }

    // Shared by the button and the view for the whole run.
    // The server base address in use: the settings' fallback until a button asks the server.
    static std::string& AdUrlRoot();
    static std::optional<AdMessage>& Message();
    static inline int& _MaxNum = PromotionState::Get()._MaxNum;
    static inline int& _PosterMaxNum = PromotionState::Get()._PosterMaxNum;
    static inline std::vector<int>& RandomList = PromotionState::Get().RandomList;
    static inline std::vector<int>& RandomPosterList = PromotionState::Get().RandomPosterList;

    std::shared_ptr<Template> _AdItem;
    std::shared_ptr<Template> _AdPoster;
    Ref<GameObject> _MoveView;
    Ref<GameObject> _PosterMove;
    Ref<GameObject> _Close;
    Ref<Transform> _Down;
    Ref<AdButton> _AdButton;
    int posterSpacing = 570;
    Vector3 gridOrigin{-310, -345, 0};
    Vector2 cellSize{122, 128};

    void Start() override;
    // Closes the view: the button's cycle resumes, gestures come back, the view goes.
    // The back key runs it too, before it destroys the view.
    void CloseView();

    UIPanel* scrollPanel() const;
    PosterMove* posterMove() const;

    template <class S> static void Reflect(S& s) {
        s.Field("_AdItem", &AdView::_AdItem);
        s.Field("_AdPoster", &AdView::_AdPoster);
        s.Field("_MoveView", &AdView::_MoveView);
        s.Field("_PosterMove", &AdView::_PosterMove);
        s.Field("_Close", &AdView::_Close);
        s.Field("_Down", &AdView::_Down);
        s.Field("posterSpacing", &AdView::posterSpacing);
        s.Field("gridOrigin", &AdView::gridOrigin);
        s.Field("cellSize", &AdView::cellSize);
        s.Method("CloseView", &AdView::CloseView);
    }

private:
    void ShowPosters(std::vector<int> list);
    Routine PosterRoutine(std::vector<int> list);
    Routine GridRoutine(std::vector<int> list);
    void OnCloseClicked();
    float ViewHeight() const;

    Ref<UIPanel> scrollPanel_;
    Ref<PosterMove> posterMove_;
    bool closing_ = false;
};

}  // namespace dw
