#pragma once
// The application core's class-wide state in one record: the hub and its
// manager slots, the first-run flag, the registered scene manager and the fade
// overlay. Everything here is forgotten in one go when the engine resets
// (GameWiring), so a restarted engine builds a fresh hub.
#include "engine/core/Object.h"

namespace dw {

class App;
class FadeScene;
class MgrAudio;
class MgrBundle;
class MgrData;
class MgrLanguage;
class MgrLevel;
class MgrPrefab;
class MgrResource;
class MgrScene;
class MgrTool;

struct CoreState {
    Ref<App> hub;
    bool firstRun = false;
    Ref<MgrTool> tool;
    Ref<MgrData> data;
    Ref<MgrLanguage> language;
    Ref<MgrResource> resource;
    Ref<MgrBundle> bundle;
    Ref<MgrAudio> audio;
    Ref<MgrPrefab> prefab;
    Ref<MgrLevel> level;
    Ref<MgrScene> scene;  // the registered scene manager
    Ref<FadeScene> fade;  // the "Fade Scene" overlay, once made

    static CoreState& Get();
    static void Reset();
};

}  // namespace dw
