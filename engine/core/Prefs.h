#pragma once
// The key-value preference store, on SQLite in the persistent data folder
// ("prefs.db"). A write is durable when the call returns. An unreadable or
// corrupt file is moved aside with a warning and a fresh store is used.
#include <string>

namespace dw {

class Prefs {
public:
    // Opens (creating when needed) the store in `directory`. Called by the engine at start.
    static bool Open(const std::string& directory);
    static void Close();
    static bool IsOpen();

    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes are already durable; kept for callers that ask for it.
    static void Save() {}
};

}  // namespace dw
