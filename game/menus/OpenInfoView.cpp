/*
 * Loads a view template and checks for a UI root before creating anything, so either failure
 * leaves the scene as it was.
 */
#include "game/menus/OpenInfoView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/UIRoot.h"
#include "game/core/App.h"
#include "game/menus/QuitApp.h"

namespace dw {

GameObject* OpenInfoView(const std::string& name) {
    auto view = Resources::Load<Template>(name);
    if (!view || !view->root()) {
        App::LogError("OpenInfoView: the view \"" + name + "\" cannot be loaded; nothing opens");
        return nullptr;
    }
    if (!UIRoot::Instance()) {
        App::LogError("OpenInfoView: the scene has no UI root for \"" + name + "\"; nothing opens");
        return nullptr;
    }
    GameObject* made = UIRoot::AddChild(nullptr, view);
    // Registration needs a real object, so it is skipped when AddChild returns null, and the
    // caller gets that null.
    if (made) QuitApp::RegisterInScene(made);
    return made;
}

}  // namespace dw
