#pragma once
// A headless game whose promotion servers are the shared test HTTP server on
// 127.0.0.1: settings.json in a temporary content folder points every host
// at it ("/us/", "/us2/", "/us3/", "/cn/", "/cn2/"), the hub and its managers
// come from the game's own resources, and the data folder is the harness's
// (kept across Restart, like a device between runs).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/core/Files.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRoot.h"
#include "engine/core/Resources.h"
#include "engine/net/WebRequest.h"
#include "engine/core/GameSettings.h"
#include "engine/app/Harness.h"
#include "game/GameWiring.h"
#include "engine/core/Paths.h"
#include "game/core/App.h"
#include "game/core/MgrData.h"
#include "game/menus/NumLockView.h"
#include "tests/support/TestHttpServer.h"
#include "tests/support/TempDir.h"

namespace dwtest {

using nlohmann::json;
using Response = TestHttpServer::Response;

inline Response Ok(std::string body) {
    Response r;
    r.body = std::move(body);
    return r;
}

inline Response Status(int status, std::string reason) {
    Response r;
    r.status = status;
    r.reason = std::move(reason);
    r.body = reason;
    return r;
}

// A promoted app of "AdConfig.json" whose pictures are called btn_en_<tag>, btn_cn_<tag>,
// icon_<tag> and poster_<tag>.
inline json Item(int id, int version, const std::string& tag, bool icon = true, bool poster = true) {
    return {{"AppID", id},
            {"Version", version},
            {"RandomAd", icon},
            {"RandomAdPoster", poster},
            {"IconChineseName", "应用" + tag},
            {"IconEnglishName", "App " + tag},
            {"GoogleAdd", "https://apps.example.com/google/" + tag},
            {"AmazonAdd", "https://apps.example.com/amazon/" + tag},
            {"HuaWeiAdd", "https://apps.example.com/huawei/" + tag},
            {"AppleAdd", "https://apps.example.com/apple/" + tag},
            {"TitleButtonTexNameEn", "btn_en_" + tag},
            {"TitleButtonTexNameCn", "btn_cn_" + tag},
            {"BigAdTexName", "poster_" + tag},
            {"IconAdTexName", "icon_" + tag}};
}

// A unit of "AdTopConfig.json" with the icon top_<tag>.
inline json Unit(int id, int version, const std::string& tag) {
    return {{"AppID", id},
            {"Version", version},
            {"iconName", "top_" + tag},
            {"GoogleAdd", "https://apps.example.com/google/" + tag},
            {"AmazonAdd", "https://apps.example.com/amazon/" + tag},
            {"HuaWeiAdd", "https://apps.example.com/huawei/" + tag},
            {"AppleAdd", "https://apps.example.com/apple/" + tag}};
}

class PromotionFixture : public ::testing::Test {
protected:
    explicit PromotionFixture(std::map<std::string, std::string> overrides = {{"export-model", "Debug"},
                                                                             {"export-type", "GooglePaid"}})
        : overrides_(std::move(overrides)) {}

    void SetUp() override {
        WriteSettings(json::object());
        Start();
    }

    void TearDown() override {
        h.reset();
        dw::Paths::SetContentPath("");
        dw::Resources::SetSearchRoots({});
        dw::GameSettings::SetOverrides({});
        dw::GameSettings::Reload();
    }

    // settings.json of the test content folder: every host on the test server, short
    // timeouts and small size caps, plus `extra` members over them.
    void WriteSettings(const json& extra) {
        json settings = {{"promotion",
                          {{"usServer", server.Url("/us/")},
                           {"usSecondMirror", server.Url("/us2/")},
                           {"usThirdMirror", server.Url("/us3/")},
                           {"chinaServer", server.Url("/cn/")},
                           {"chinaSecondMirror", server.Url("/cn2/")},
                           {"fallbackAdUrl", server.Url("/fallback/ad2/")}}},
                         {"net",
                          {{"connectTimeoutSeconds", 2},
                           {"totalTimeoutSeconds", 3},
                           {"stallTimeoutSeconds", 1},
                           {"maxDocumentBytes", 64 * 1024},
                           {"maxPictureBytes", 64 * 1024}}}};
        settings.merge_patch(extra);
        std::ofstream(content / "settings.json") << settings.dump(2);
        if (dw::Paths::ContentPath() == content.path()) dw::GameSettings::Reload();
    }

    void Start(dw::EngineOptions options = {}) {
        dw::GameSettings::SetOverrides(overrides_);
        dw::Paths::SetContentPath(content.path());
        dw::GameSettings::Reload();
        dw::Resources::SetSearchRoots({std::string(DIGWORKS_TEST_DATA) + "/Resources",
                                       std::string(DIGWORKS_CONTENT_DIR) + "/Resources",
                                       dw::Paths::GeneratedPath() + "/Resources"});
        options.modules = {&dw::GameWiring()};
        h = std::make_unique<dw::Harness>(options);
        StartHub();
    }

    // What the first scene of a run does: the hub and its managers come up, then a frame runs their Start.
    void StartHub() {
        dw::App::HasInstance();
        h->Step();
    }

    dw::MgrData* Data() { return dw::App::Data(); }

    // Steps frames, letting curl work between them, until `done` holds (bounded).
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 6000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            h->Step();
            if (dw::WebRequest::PendingCount() > 0) dw::WebRequest::WaitForActivity(5);
        }
        return done();
    }

    // One run of a cache routine, to its end.
    void RunCache(dw::AdKind kind) {
        dw::MgrData* data = Data();
        kind == dw::AdKind::AD ? data->StartAdCache() : data->StartAdTopCache();
        const dw::RoutineHandle run = kind == dw::AdKind::AD ? data->adCacheRun : data->adTopCacheRun;
        ASSERT_TRUE(StepUntil([&] { return !run.running(); })) << "the cache routine did not end";
    }

    // The next run of the game on the same data folder.
    void Restart() {
        h->ClearLog();
        h->Restart();
        StartHub();
    }

    // The test server's promotion folders.
    static std::string Ad(const std::string& name) { return "/us/ad2/" + name; }
    static std::string Top(const std::string& name) { return "/us/adtop/" + name; }
    static std::string AdPicture(const std::string& name) { return Ad("Texture/" + name); }
    static std::string TopPicture(const std::string& name) { return Top("Texture/" + name); }

    void Serve(const std::string& path, Response response) {
        server.Route(path, [response](const TestHttpServer::Request&) { return response; });
    }
    void Serve(const std::string& path, const std::string& body) { Serve(path, Ok(body)); }

    // Real pictures of the shipped catalogue, for the views that decode what they get.
    static std::string ShippedPicture(const std::string& extension) {
        const std::string file = dw::Paths::StreamingAssetsPath() + "/Promotion/ad2/Texture/" +
                                 (extension == ".jpg" ? "poster_whale.jpg" : "icon_whale.png");
        const auto bytes = dw::Files::ReadAllBytes(file);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }
    std::string PictureBytes(const std::string& name, int version) const {
        if (!realPictures) return name + " v" + std::to_string(version);
        return ShippedPicture(name.size() > 4 && name.substr(name.size() - 4) == ".jpg" ? ".jpg" : ".png");
    }

    // The document and a picture for each of its names (bytes "<name> v<version>", or real
    // pictures with realPictures).
    void ServeAd(const json& document) {
        adDocument = document.dump();
        Serve(Ad("AdConfig.json"), adDocument);
        for (const auto& item : document.value("ADItemMessages", json::array())) {
            const int v = item.value("Version", 0);
            for (const char* field : {"TitleButtonTexNameEn", "TitleButtonTexNameCn", "IconAdTexName"})
                if (item.contains(field)) {
                    const std::string name = item[field].get<std::string>() + ".png";
                    Serve(AdPicture(name), PictureBytes(name, v));
                }
            if (item.contains("BigAdTexName")) {
                const std::string name = item["BigAdTexName"].get<std::string>() + ".jpg";
                Serve(AdPicture(name), PictureBytes(name, v));
            }
        }
    }
    void ServeTop(const json& document) {
        topDocument = document.dump();
        Serve(Top("AdTopConfig.json"), topDocument);
        for (const auto& unit : document.value("ADUnitMessages", json::array()))
            if (unit.contains("iconName")) {
                const std::string name = unit["iconName"].get<std::string>() + ".png";
                Serve(TopPicture(name), PictureBytes(name, unit.value("Version", 0)));
            }
    }

    // Requests that reached the server whose target contains `fragment`.
    int Requests(const std::string& fragment) const {
        int n = 0;
        for (const auto& r : server.Received())
            if (r.target.find(fragment) != std::string::npos) ++n;
        return n;
    }

    std::string DataPath(const std::string& relative) const { return h->dataDir() + "/" + relative; }
    bool Has(const std::string& relative) const { return std::filesystem::is_regular_file(DataPath(relative)); }
    std::string Read(const std::string& relative) const {
        std::ifstream in(DataPath(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const std::string& relative, const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(DataPath(relative)).parent_path());
        std::ofstream(DataPath(relative), std::ios::binary) << bytes;
    }
    // File names in a folder of the data folder, sorted.
    std::vector<std::string> Files(const std::string& relative) const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(DataPath(relative), ec)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Every file below the data folder except the preference store, with its bytes.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(h->dataDir())) {
            const std::string rel = std::filesystem::relative(e.path(), h->dataDir()).string();
            if (e.is_regular_file() && rel.rfind("prefs.db", 0) != 0) files[rel] = Read(rel);
        }
        return files;
    }

    static std::string Missing(dw::AdKind kind) { return dw::Prefs::GetString(dw::MgrData::MissingTextureKey(kind)); }

    // A main camera and a UI root, as a menu scene has them; optionally its back-key handler.
    dw::UIRoot* MakeScreen(bool withBackKey = true) {
        auto* camera = dw::GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->transform()->setPosition({0, 0, -10});
        camera->AddComponent<dw::Camera>();
        if (withBackKey) dw::GameObject::Create("QuitApp")->AddComponent("QuitApp");
        root = dw::GameObject::Create("UI Root")->AddComponent<dw::UIRoot>();
        h->Step();
        return root;
    }
    // A template of the game's content placed under the UI root as a scene file places it.
    dw::GameObject* Place(const std::string& path) {
        auto tmpl = dw::Resources::Load<dw::Template>(path);
        EXPECT_TRUE(tmpl) << path;
        return tmpl ? dw::Instantiate(tmpl->root(), root->transform()) : nullptr;
    }
    // Screen pixels (origin bottom-left) of the centre of an object's 2D collider.
    dw::Vector2 ScreenPoint(dw::GameObject* go) const {
        dw::Vector3 world = go->transform()->position();
        if (auto* collider = go->GetComponent<dw::Collider2D>()) {
            const dw::Vector3 scale = go->transform()->lossyScale();
            world += dw::Vector3{collider->offset().x * scale.x, collider->offset().y * scale.y, 0};
        }
        return root->WorldToScreen(world);
    }
    void Tap(dw::GameObject* go) {
        const dw::Vector2 at = ScreenPoint(go);
        dw::Input::InjectFingerDown(0, at);
        h->Step();
        dw::Input::InjectFingerUp(0);
        h->Step();
    }
    // A finger put down on the object and moved by `deltaPx` screen pixels in `moves` steps.
    void Drag(dw::GameObject* go, dw::Vector2 deltaPx, int moves = 3) {
        const dw::Vector2 at = ScreenPoint(go);
        dw::Input::InjectFingerDown(0, at);
        h->Step();
        for (int i = 1; i <= moves; ++i) {
            dw::Input::InjectFingerMove(0, at + deltaPx * (float(i) / float(moves)));
            h->Step();
        }
        dw::Input::InjectFingerUp(0);
        h->Step();
    }
    // The parental gate now open, or nullptr.
    static dw::NumLockView* Gate() { return dw::GameObject::FindObjectOfType<dw::NumLockView>(); }
    // Presses the gate's right (or a wrong) answer and waits for the gate to finish.
    void AnswerGate(bool right) {
        dw::NumLockView* gate = Gate();
        ASSERT_TRUE(gate) << "a parental gate is open";
        const int slot = right ? gate->correctSlot : (gate->correctSlot + 1) % 3;
        Tap(gate->_Anses[slot].get());
        StepSeconds(0.7f);
    }
    void StepSeconds(float seconds) {
        const int frames = int(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            h->Step();
            if (dw::WebRequest::PendingCount() > 0) dw::WebRequest::WaitForActivity(2);
        }
    }

    bool realPictures = false;
    dw::UIRoot* root = nullptr;
    TempDir content{"dw-promo-content"};
    TestHttpServer server;
    std::unique_ptr<dw::Harness> h;
    std::string adDocument, topDocument;

private:
    std::map<std::string, std::string> overrides_;
};

}  // namespace dwtest
