/*
 * Keeps typed key-value pairs in one SQLite table, reached through a single connection shared by
 * the whole process. Open must come first: without a store, getters return the caller's default
 * and setters do nothing. Getters, setters and DeleteKey obtain their statement from Prepare,
 * which also finishes a table setup that a lock had put off. On the way in, Write binds the key,
 * its kind and the value; on the way out, Read checks that the row exists and leaves the kind
 * comparison to the getter.
 */
#include "engine/core/Prefs.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace dw {
namespace fs = std::filesystem;

namespace {
// Null exactly when no store is open: TryOpen resets it after a failure, so IsOpen and Prepare
// need only test the pointer.
sqlite3* gDb = nullptr;
std::string gDir;

// Value kinds as stored; a key holds one kind at a time, like the engine's prefs.
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

// For statements whose rows nobody needs. SQLite allocates the error text itself, so it has to be
// released with sqlite3_free.
bool Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(gDb, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        Log::Error(std::string("prefs: ") + (err ? err : "sqlite error"));
        sqlite3_free(err);
        return false;
    }
    return true;
}

enum class Check { kOk, kCorrupt, kBusy };

// Extended result codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and
// 517 & 0xff gives 5, which is SQLITE_BUSY.
bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// Sound means that the first row of quick_check reads "ok". A lock is told apart from other
// failures because Open moves a corrupt file aside, which must not happen to a file that is merely
// in use.
Check Healthy(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc != SQLITE_OK) return IsBusy(rc) ? Check::kBusy : Check::kCorrupt;
    rc = sqlite3_step(st);
    Check result = Check::kCorrupt;
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(st, 0);
        if (text && std::string(reinterpret_cast<const char*>(text)) == "ok") result = Check::kOk;
    } else if (IsBusy(rc)) {
        result = Check::kBusy;
    }
    sqlite3_finalize(st);
    return result;
}

// Another writer holding the file past the busy timeout: the table is made once the file is free.
bool gSetupPending = false;

// Can be run again at no cost, since the table is created only if it is missing; Prepare relies on
// that after a lock.
bool SetUp() {
    // FULL: the journal and the database are synced before a commit returns.
    return Exec("PRAGMA synchronous=FULL") &&
           Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
}

// On true gDb is set, though the table may still be waiting for a lock to clear; on false gDb is
// null again.
bool TryOpen(const std::string& file) {
    gSetupPending = false;
    if (sqlite3_open_v2(file.c_str(), &gDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and that handle must be
        // closed too.
        sqlite3_close(gDb);
        gDb = nullptr;
        return false;
    }
    // Set before the health check so that the check itself waits up to two seconds for another
    // writer before it reports busy.
    sqlite3_busy_timeout(gDb, 2000);
    const Check check = Healthy(gDb);
    if (check == Check::kBusy) {
        // Locked is not damaged: keep the file, wait for it on each use.
        Log::Warning("prefs: " + file + " is locked by another program; using it once it is free");
        gSetupPending = true;
        return true;
    }
    if (check == Check::kCorrupt || !SetUp()) {
        sqlite3_close(gDb);
        gDb = nullptr;
        return false;
    }
    return true;
}

// Takes the first free number: if .corrupt-1 exists, the file becomes .corrupt-2. The side files
// move along, because SQLite would otherwise try to apply a leftover journal to the fresh database
// of the same name.
void MoveAside(const std::string& file) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = file + ".corrupt-" + std::to_string(n);
        if (fs::exists(aside, ec)) continue;
        fs::rename(file, aside, ec);
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            if (fs::exists(file + suffix, ec)) fs::rename(file + suffix, aside + suffix, ec);
        Log::Warning("prefs: the preference file was unreadable; kept it as " + aside + " and started a fresh one");
        return;
    }
}

// Returns null when there is no store, when the delayed setup fails again or when the SQL does not
// compile. Otherwise the caller owns the statement and must finalize it.
sqlite3_stmt* Prepare(const char* sql) {
    if (!gDb) return nullptr;
    if (gSetupPending) {
        if (!SetUp()) return nullptr;
        gSetupPending = false;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(gDb, sql, -1, &st, nullptr) != SQLITE_OK) {
        Log::Error(std::string("prefs: ") + sqlite3_errmsg(gDb));
        return nullptr;
    }
    return st;
}

// The upsert replaces kind and value together, so a key last set as a string no longer reads as an
// int. bindValue has to fill parameter 3; the key and kind are bound here.
template <class Bind>
void Write(const std::string& key, Kind kind, Bind bindValue, const std::string& traceValue) {
    sqlite3_stmt* st = Prepare("INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                               "ON CONFLICT(key) DO UPDATE SET kind=excluded.kind, value=excluded.value");
    if (!st) return;
    sqlite3_bind_text(st, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, kind);
    bindValue(st);
    if (sqlite3_step(st) != SQLITE_DONE) Log::Error(std::string("prefs: write failed: ") + sqlite3_errmsg(gDb));
    sqlite3_finalize(st);
    Trace::Write("pref", {{"op", "set"}, {"key", key}, {"value", traceValue}});
}

// Reads the row for key; returns false when missing.
bool Read(const std::string& key, int* kind, sqlite3_stmt** out) {
    sqlite3_stmt* st = Prepare("SELECT kind, value FROM prefs WHERE key = ?1");
    if (!st) return false;
    sqlite3_bind_text(st, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st) != SQLITE_ROW) {
        sqlite3_finalize(st);
        return false;
    }
    *kind = sqlite3_column_int(st, 0);
    *out = st;
    // The statement is still standing on its row, as the getters read column 1 from it. They must
    // finalize it afterwards, or sqlite3_close would refuse to close the connection.
    return true;
}
}  // namespace

// Closes the previous store first, so it can be called again for another directory. It tries at
// most twice, the second time only if there was a file to move out of the way.
bool Prefs::Open(const std::string& directory) {
    Close();
    std::error_code ec;
    fs::create_directories(directory, ec);
    gDir = directory;
    const std::string file = (fs::path(directory) / "prefs.db").string();
    if (TryOpen(file)) return true;
    if (fs::exists(file, ec)) {
        MoveAside(file);
        if (TryOpen(file)) return true;
    }
    Log::Error("prefs: cannot open a preference store in " + directory + "; preferences will not be kept");
    return false;
}

void Prefs::Close() {
    if (gDb) sqlite3_close(gDb);
    gDb = nullptr;
}

bool Prefs::IsOpen() { return gDb != nullptr; }

bool Prefs::HasKey(const std::string& key) {
    int kind = 0;
    sqlite3_stmt* st = nullptr;
    if (!Read(key, &kind, &st)) return false;
    sqlite3_finalize(st);
    return true;
}

// Kinds are not converted: after SetFloat("x", 2), GetInt("x", 7) returns 7.
int Prefs::GetInt(const std::string& key, int defaultValue) {
    int kind = 0;
    sqlite3_stmt* st = nullptr;
    if (!Read(key, &kind, &st)) return defaultValue;
    const int v = kind == kInt ? sqlite3_column_int(st, 1) : defaultValue;
    sqlite3_finalize(st);
    return v;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    int kind = 0;
    sqlite3_stmt* st = nullptr;
    if (!Read(key, &kind, &st)) return defaultValue;
    const float v = kind == kFloat ? float(sqlite3_column_double(st, 1)) : defaultValue;
    sqlite3_finalize(st);
    return v;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    int kind = 0;
    sqlite3_stmt* st = nullptr;
    if (!Read(key, &kind, &st)) return defaultValue;
    std::string v = defaultValue;
    if (kind == kString) {
        const unsigned char* t = sqlite3_column_text(st, 1);
        // The length comes from SQLite rather than from a terminating zero, so a string with zero
        // bytes inside comes back whole.
        v = t ? std::string(reinterpret_cast<const char*>(t), size_t(sqlite3_column_bytes(st, 1))) : std::string();
    }
    sqlite3_finalize(st);
    return v;
}

void Prefs::SetInt(const std::string& key, int value) {
    Write(key, kInt, [value](sqlite3_stmt* st) { sqlite3_bind_int(st, 3, value); }, std::to_string(value));
}

void Prefs::SetFloat(const std::string& key, float value) {
    std::ostringstream ss;
    ss << value;
    // The trace text has the stream's six significant digits while the store gets the full value:
    // 0.1234567 is traced as 0.123457.
    Write(key, kFloat, [value](sqlite3_stmt* st) { sqlite3_bind_double(st, 3, value); }, ss.str());
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    // Capturing by reference is enough because Write calls the lambda before it returns.
    Write(key, kString, [&value](sqlite3_stmt* st) { sqlite3_bind_text(st, 3, value.c_str(), int(value.size()), SQLITE_TRANSIENT); }, value);
}

// Deleting a key that is absent is no error and is traced just the same.
void Prefs::DeleteKey(const std::string& key) {
    sqlite3_stmt* st = Prepare("DELETE FROM prefs WHERE key = ?1");
    if (!st) return;
    sqlite3_bind_text(st, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_finalize(st);
    Trace::Write("pref", {{"op", "delete"}, {"key", key}, {"value", nullptr}});
}

void Prefs::DeleteAll() {
    if (gDb) Exec("DELETE FROM prefs");
}

}  // namespace dw
