/*
 * Turns each back-key press into one action. Update polls the key and OnBackKey closes the newest
 * live entry of _ViewLists, or acts on _BackType when none is left. Views join the list through
 * RegisterInScene, and the confirmation that OpenConfirmView makes is registered too, so the next
 * press closes it.
 */
#include "game/menus/QuitApp.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/ui/UIRoot.h"
#include "game/core/App.h"
#include "game/core/MgrLevel.h"
#include "game/menus/ConfirmView.h"

namespace dw {

namespace {
const char* const kConfirmViewPath = "Confirm/ConfirmView";
}

QuitApp* QuitApp::Find() { return GameObject::FindObjectOfType<QuitApp>(); }

void QuitApp::RegisterInScene(GameObject* view) {
    // Without a handler in the scene the view still opens; it is just not tracked.
    if (QuitApp* quit = Find()) quit->RegisterView(view);
}

void QuitApp::RegisterView(GameObject* view) {
    if (!dw::IsAlive(view)) return;
    // Duplicates are not filtered: once the object is destroyed, its other entry is purged like
    // any dead one.
    _ViewLists.emplace_back(view);
}

void QuitApp::PurgeClosedViews() {
    // A Ref tests false once its object is destroyed. Views that closed by themselves are dropped
    // here, wherever they stand in the list, so they do not use up a key press.
    std::erase_if(_ViewLists, [](const Ref<GameObject>& v) { return !v; });
}

void QuitApp::Update() {
    if (Input::GetBackKeyDown()) OnBackKey();
}

void QuitApp::OnBackKey() {
    // A load that started earlier in this frame has not removed this handler yet;
    // opening the confirmation now would freeze the fade halfway.
    if (MgrLevel* level = App::Level(); level && level->Busy()) return;
    App::Log("back");
    PurgeClosedViews();
    if (!_ViewLists.empty() && _ViewLists.back()) {
        // The pointer is taken before pop_back, which destroys the Ref it comes from.
        GameObject* view = _ViewLists.back().get();
        _ViewLists.pop_back();
        CloseView(view);
        return;
    }
    switch (_BackType) {
        case QuitKind::Quit:
            Platform::Quit();
            break;
        case QuitKind::EXP:
            // A registered confirmation was already closed above; this check covers one that is
            // open but not in the list.
            if (!GameObject::FindObjectOfType<ConfirmView>()) OpenConfirmView();
            break;
        case QuitKind::Title:
        case QuitKind::Defult:
            if (!_Event.empty()) {
                _Event.Invoke();
            } else if (MgrLevel* level = App::Level()) {
                level->LoadScene(LevelName, 0, _LoadType);
            }
            break;
    }
}

void QuitApp::CloseView(GameObject* view) {
    // The promotion view tidies up (gestures back on, its button's cycle) before it goes.
    if (Component* ad = view->GetComponent("AdView")) ad->Invoke("CloseView", MethodArg::None());
    Destroy(view);
}

void QuitApp::OpenConfirmView() {
    auto view = Resources::Load<Template>(kConfirmViewPath);
    if (!view) {
        App::LogError(std::string("QuitApp: the view \"") + kConfirmViewPath + "\" cannot be loaded; nothing opens");
        return;
    }
    GameObject* made = UIRoot::AddChild(nullptr, view);
    if (!made) return;
    if (ConfirmView* confirm = made->GetComponent<ConfirmView>()) {
        confirm->_BackLevelName = LevelName;
    } else {
        App::LogWarning(std::string("QuitApp: \"") + kConfirmViewPath + "\" has no ConfirmView component");
    }
    // Registered even without a ConfirmView component, so the back key can still remove it.
    RegisterView(made);
}

}  // namespace dw
