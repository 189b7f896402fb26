#pragma once
// The hub: one component alive for the whole run that owns the managers and
// hands them out through static accessors. Created on first use from the
// resource "App" (a template with the children "MgrData" and "MgrLanguage").
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "game/core/BuildSettings.h"

namespace dw {

class MgrTool;
class MgrData;
class MgrLanguage;
class MgrResource;
class MgrBundle;
class MgrAudio;
class MgrPrefab;
class MgrLevel;
class MgrScene;

class App : public Component {
public:
    // Configuration, set on the hub template.
    std::shared_ptr<Template> _FingerGesture;
    std::shared_ptr<Template> _DebugConsole;
    ExportType _ExportType = ExportType::GoogleFree;
    AssetType _AssetType = AssetType::Resource;
    ExportModel _ExportModel = ExportModel::Release;
    int _AppID = 0;
    bool _UseKidLock = true;
    std::string _RateUrlGoogleFree, _RateUrlGooglePaid, _RateUrlAmazonFree, _RateUrlAmazonPaid, _RateUrlHuaWeiFree,
        _RateUrlHuaWeiPaid, _RateUrlApplePay;

    static App* Instance();
    static bool HasInstance();
    static MgrAudio* Audio();
    static MgrTool* Tool();
    static MgrData* Data();
    static MgrLanguage* Language();
    static MgrPrefab* Prefab();
    static MgrResource* Resource();
    static MgrBundle* Bundle();
    static MgrLevel* Level();
    static MgrScene* Scene();
    static void RegisterScene(MgrScene* sceneManager);
    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);

    static bool FirstRun();
    // The rating page of this build's store flavour.
    const std::string& RateUrl() const;

    void Awake() override;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, _FingerGesture, _DebugConsole, _ExportType, _AssetType, _ExportModel, _AppID, _UseKidLock,
                  _RateUrlGoogleFree, _RateUrlGooglePaid, _RateUrlAmazonFree, _RateUrlAmazonPaid, _RateUrlHuaWeiFree,
                  _RateUrlHuaWeiPaid, _RateUrlApplePay);
    }

private:
    void InitManagers();
    void ApplyFrameRate();
    void CheckFirstRun();
    void ApplyExportModel();
    void ApplyCommandLineOverrides();
    template <class T> T* GetOrAddManager(const char* name);
};

}  // namespace dw
