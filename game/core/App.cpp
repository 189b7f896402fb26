/*
 * Creates the hub on demand, fills the manager slots and applies the build settings. A static
 * accessor first makes sure a hub exists: if the slot is empty, the "App" template is
 * instantiated, and Awake registers the hub and finds or creates its managers; the accessor then
 * reads its own slot. The slots live in CoreState, so resetting that record makes the next
 * accessor build a new hub.
 */
#include "game/core/App.h"

#include "engine/core/GameObject.h"
#include "engine/core/GameSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "game/core/CoreState.h"
#include "game/core/MgrBundle.h"
#include "game/core/MgrData.h"
#include "game/core/MgrLevel.h"
#include "game/core/MgrPrefab.h"
#include "game/core/MgrResource.h"
#include "game/core/MgrScene.h"
#include "game/services/MgrAudio.h"
#include "game/services/MgrLanguage.h"
#include "game/services/MgrTool.h"

namespace dw {
namespace {
CoreState& S() { return CoreState::Get(); }

// Names must match exactly, case included. Without a match *out is left untouched, so the caller
// keeps its earlier value.
template <class E> bool ParseEnum(const std::string& text, E* out) {
    for (const auto& [name, value] : EnumTraits<E>::pairs())
        if (name == text) {
            *out = E(value);
            return true;
        }
    return false;
}
}  // namespace

App* App::Instance() {
    if (S().hub) return S().hub.get();
    auto tmpl = Resources::Load<Template>("App");
    if (!tmpl || !tmpl->root()) {
        Log::Error("App: the hub template \"App\" is missing from the resources; the game cannot start its managers");
        return nullptr;
    }
    GameObject* go = Instantiate(tmpl->root());
    if (!go) return nullptr;
    go->name = "App";
    // Awake also fills this slot; this covers a hub whose Awake has not run by the time
    // Instantiate returns.
    if (!S().hub) S().hub.reset(go->GetComponent<App>());
    return S().hub.get();
}

// More than a query: it goes through Instance(), so asking creates the hub when there is none.
// False means that creation failed.
bool App::HasInstance() { return Instance() != nullptr; }

// HasInstance() is called for its side effect and its result is ignored, so without a hub the
// empty slot comes back as null. An accessor used while the first hub is still in InitManagers
// also gets null for a slot not yet filled.
#define DW_APP_ACCESSOR(Name, Type, slot) \
    Type* App::Name() {                    \
        HasInstance();                     \
        return S().slot.get();             \
    }
DW_APP_ACCESSOR(Audio, MgrAudio, audio)
DW_APP_ACCESSOR(Tool, MgrTool, tool)
DW_APP_ACCESSOR(Data, MgrData, data)
DW_APP_ACCESSOR(Language, MgrLanguage, language)
DW_APP_ACCESSOR(Prefab, MgrPrefab, prefab)
DW_APP_ACCESSOR(Resource, MgrResource, resource)
DW_APP_ACCESSOR(Bundle, MgrBundle, bundle)
DW_APP_ACCESSOR(Level, MgrLevel, level)
#undef DW_APP_ACCESSOR

MgrScene* App::Scene() {
    if (S().scene) return S().scene.get();
    GameObject* go = GameObject::Create("MgrScene");
    auto* m = go->AddComponent<MgrScene>();
    // Adding the component may have registered a manager through RegisterScene, so the slot is
    // read again and m is only the fallback.
    return S().scene ? S().scene.get() : m;
}

// The latest caller takes the slot; a null argument is logged and leaves the current manager in
// place.
void App::RegisterScene(MgrScene* sceneManager) {
    if (!sceneManager) {
        LogError("MgrScene Error!");
        return;
    }
    HasInstance();
    S().scene.reset(sceneManager);
}

void App::Log(const std::string& message) { dw::Log::Info(message); }
void App::LogWarning(const std::string& message) { dw::Log::Warning(message); }
void App::LogError(const std::string& message) { dw::Log::Error(message); }

bool App::FirstRun() { return S().firstRun; }

const std::string& App::RateUrl() const {
    switch (_ExportType) {
        case ExportType::GoogleFree: return _RateUrlGoogleFree;
        case ExportType::GooglePaid: return _RateUrlGooglePaid;
        case ExportType::AmazonFree: return _RateUrlAmazonFree;
        case ExportType::AmazonPaid: return _RateUrlAmazonPaid;
        case ExportType::HuaWeiFree: return _RateUrlHuaWeiFree;
        case ExportType::HuaWeiPaid: return _RateUrlHuaWeiPaid;
        case ExportType::ApplePay: return _RateUrlApplePay;
    }
    // Reached only by a number outside the enumerators.
    return _RateUrlGoogleFree;
}

void App::Awake() {
    // A second hub is left alone; the first one stays the hub.
    if (!S().hub) S().hub.reset(this);
    // Comes first because ApplyExportModel reads _ExportModel, which an override may replace.
    ApplyCommandLineOverrides();
    DontDestroyOnLoad(gameObject());
    // Must come before ApplyExportModel, which takes the language manager from its slot.
    InitManagers();
    ApplyFrameRate();
    CheckFirstRun();
    ApplyExportModel();
    Log("<color=#ff0000>RELEASE</color>");
}

void App::ApplyCommandLineOverrides() {
    // Tests pick the store flavour, asset type and model without editing the template.
    const std::string exportType = GameSettings::Override("export-type");
    // An empty override is skipped and an unknown name only warns; either way the template's value
    // stays.
    if (!exportType.empty() && !ParseEnum(exportType, &_ExportType)) LogWarning("App: unknown --export-type " + exportType);
    const std::string assetType = GameSettings::Override("asset-type");
    if (!assetType.empty() && !ParseEnum(assetType, &_AssetType)) LogWarning("App: unknown --asset-type " + assetType);
    const std::string model = GameSettings::Override("export-model");
    if (!model.empty() && !ParseEnum(model, &_ExportModel)) LogWarning("App: unknown --export-model " + model);
}

template <class T> T* App::GetOrAddManager(const char* name) {
    // A manager already under the hub, with its configured fields, wins over a newly made one.
    if (T* found = gameObject()->GetComponentInChildren<T>(true)) return found;
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(transform(), false);
    return go->AddComponent<T>();
}

void App::InitManagers() {
    CoreState& s = S();
    // Data and language are looked up by child name and never created here, so a template without
    // these children leaves their slots as they were. The managers below are added when absent.
    if (Transform* t = transform()->Find("MgrData")) s.data.reset(t->gameObject()->GetComponent<MgrData>());
    if (Transform* t = transform()->Find("MgrLanguage")) s.language.reset(t->gameObject()->GetComponent<MgrLanguage>());
    s.tool.reset(GetOrAddManager<MgrTool>("MgrTool"));
    s.resource.reset(GetOrAddManager<MgrResource>("MgrResource"));
    s.bundle.reset(GetOrAddManager<MgrBundle>("MgrBundle"));
    s.audio.reset(GetOrAddManager<MgrAudio>("MgrAudio"));
    s.prefab.reset(GetOrAddManager<MgrPrefab>("MgrPrefab"));
    s.level.reset(GetOrAddManager<MgrLevel>("MgrLevel"));
}

void App::ApplyFrameRate() {
    const RuntimePlatform p = Platform::Current();
    if (p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer) Time::setTargetFrameRate(60);
}

void App::CheckFirstRun() {
    // Only the key's presence counts, not its stored text. On the first start the key is missing,
    // so the flag becomes true and the key is written; the second start finds it and sets false.
    if (!Prefs::HasKey("FirstRun")) {
        S().firstRun = true;
        Prefs::SetString("FirstRun", "false");
    } else {
        S().firstRun = false;
    }
}

void App::ApplyExportModel() {
    if (_FingerGesture && _FingerGesture->root()) Instantiate(_FingerGesture->root());
    MgrLanguage* language = S().language.get();
    switch (_ExportModel) {
        case ExportModel::Debug:
            if (language) language->type = LanguageSource::Player;
            if (_DebugConsole && _DebugConsole->root()) DontDestroyOnLoad(Instantiate(_DebugConsole->root()));
            Log("<color=#DC00FFFF>Test Model !</color>");
            dw::Log::SetEnabled(true);
            break;
        case ExportModel::Release:
            if (language) language->type = LanguageSource::System;
            Log("<color=#DC00FFFF>Release Model !</color>");
            // Comes after the line above so that the message is passed on before logging is turned
            // off.
            dw::Log::SetEnabled(false);
            break;
    }
}

}  // namespace dw
