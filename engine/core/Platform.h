#pragma once
// What the game asks of the machine it runs on: headless or windowed, the
// platform's identity, the system language, network reachability, quitting.
#include <string>

namespace dw {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

class Platform {
public:
    // True with --headless: no window, no audio device, nothing opens outside.
    static bool IsHeadless();
    static void SetHeadless(bool headless);

    static RuntimePlatform Current();
    static void SetCurrent(RuntimePlatform platform);  // tests pose as a phone

    // The system language as a locale code ("en", "de", "zh-CN", "zh-TW", …);
    // --lang overrides, otherwise taken from LANGUAGE / LC_ALL / LC_MESSAGES / LANG.
    static std::string SystemLanguageCode();
    static void SetSystemLanguageCode(const std::string& code);

    // Reachable unless --offline; tests may change it.
    static bool IsNetworkReachable();
    static void SetNetworkReachable(bool reachable);

    // Asks the main loop to end after the current frame.
    static void Quit();
    static bool QuitRequested();
    static void ResetQuit();
    // An output the run was asked for (trace, recording, screenshot) could not be written
    // in full: the run ends with a failure exit code instead of reporting success.
    static void ReportOutputFailure();
    static bool OutputFailed();
    static void ResetOutputFailure();
};

}  // namespace dw
