#pragma once
// The menus fixture with what the parents' screens need: a camera, a UI root
// and a back-key handler, the hub's flavour and language at hand, and presses
// on UI objects by finger. Links come from data/settings.json (HuaWeiPaid's
// rating page is left out on purpose).
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "MenusFixture.h"
#include "engine/core/Time.h"
#include "engine/net/Links.h"
#include "engine/core/Platform.h"
#include "engine/core/Trace.h"
#include "engine/ui/UIRoot.h"
#include "game/core/App.h"
#include "game/menus/QuitApp.h"
#include "game/services/MgrLanguage.h"

namespace dwtest {

class ParentsFixture : public MenusFixture {
protected:
    explicit ParentsFixture(int width = 1280, int height = 720) : MenusFixture(width, height) {}

    void SetUp() override {
        dw::Links::ClearOpened();
        tracePath = h->dataDir() + "/trace.jsonl";
        dw::Trace::Open(tracePath);
        BuildScene();
    }
    void TearDown() override {
        dw::Trace::Close();
        dw::Time::setTimeScale(1);
        dw::Platform::ResetQuit();
        dw::Links::ClearOpened();
    }
    // What a scene of the menus has: camera, UI root, back key. Again after a restart.
    void BuildScene() {
        MakeCamera();
        MakeUIRoot();
        quit = dw::GameObject::Create("QuitApp")->AddComponent<dw::QuitApp>();
        quit->_BackType = dw::QuitKind::Quit;
        h->Step();
    }
    static void SetFlavour(dw::ExportType flavour) { dw::App::Instance()->_ExportType = flavour; }
    static void SetLanguage(dw::LanguageType language) { dw::App::Language()->SetLanguage(language); }

    // Instantiates a template of the game under the UI root.
    static dw::GameObject* AddToRoot(const std::string& templatePath) {
        return dw::UIRoot::AddChild(nullptr, dw::Resources::Load<dw::Template>(templatePath));
    }
    static dw::Vector2 ScreenOf(dw::GameObject* go) {
        return dw::UIRoot::Instance()->WorldToScreen(go->transform()->position());
    }
    void Down(dw::GameObject* go, int finger = 0) { dw::Input::InjectFingerDown(finger, ScreenOf(go)); }
    void Up(int finger = 0) { dw::Input::InjectFingerUp(finger); }
    // A press and release on the object, one frame each.
    void Tap(dw::GameObject* go, int finger = 0) {
        Down(go, finger);
        h->Step();
        Up(finger);
        h->Step();
    }
    // Trace events of kind `ev` so far (sounds, prefs, urls).
    std::vector<nlohmann::json> Traced(const std::string& ev) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(tracePath);
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded() && j.value("ev", "") == ev) out.push_back(j);
        }
        return out;
    }
    int Sounds(const std::string& clip) const {
        int n = 0;
        for (const auto& e : Traced("sound")) n += e.value("clip", "") == clip;
        return n;
    }
    static const std::vector<std::string>& Opened() { return dw::Links::Opened(); }

    dw::QuitApp* quit = nullptr;
    std::string tracePath;
};

}  // namespace dwtest
