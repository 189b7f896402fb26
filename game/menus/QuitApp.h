#pragma once
// The scene's back-key handler: the back key first closes the view opened
// last over the scene; with no view open it quits, asks for confirmation, or
// goes to a scene (or runs a content-bound action), as the scene is set up.
// One per scene, alone on its own object: the scene loader destroys that
// object when a load starts, so the key does nothing during a scene change.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Reflect.h"
#include "engine/core/Object.h"
#include "game/core/LoadMode.h"

namespace dw {

enum class QuitKind { Defult = 0, Quit = 1, Title = 2, EXP = 3 };

class QuitApp : public Component {
public:
    QuitApp() { callbacks_ = kUpdate; }

    QuitKind _BackType = QuitKind::Title;
    LoadMode _LoadType = LoadMode::LoadingCacheStreamFadeAsync;
    std::string LevelName = "title";
    // Views opened over the scene, the last opened last.
    std::vector<Ref<GameObject>> _ViewLists;
    // Run by the back key (Title, Defult) instead of loading LevelName when it has a listener.
    EventList _Event;

    // The back-key handler of the scene; nullptr when the scene has none.
    static QuitApp* Find();
    // Registers a view with the scene's handler when there is one.
    static void RegisterInScene(GameObject* view);

    void RegisterView(GameObject* view);
    // Drops entries whose view has been destroyed.
    void PurgeClosedViews();
    // What one back-key press does.
    void OnBackKey();

    void Update() override;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, _BackType, _LoadType, LevelName, _ViewLists, _Event);
        DW_METHODS(s, OnBackKey);
    }

private:
    void CloseView(GameObject* view);
    void OpenConfirmView();
};

}  // namespace dw

DW_ENUM_NAMES(dw::QuitKind, "Defult", "Quit", "Title", "EXP")
