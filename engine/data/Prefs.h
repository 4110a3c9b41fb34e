// Prefs: the key-value settings store (quality, language, the hint state, ...). Values are int,
// float or string; reading a key as another type gives the default. Every change is written at
// once, atomically, to one JSON file in the user data folder, so the previous state survives a
// crash or kill during a write. A corrupt file is moved aside with a timestamped name and the
// game starts from defaults. Only a regular file of at most kMaxPrefsBytes is read, nested at
// most kMaxJsonDepth deep; anything else is set aside the same way.
//
// A store with a file takes an advisory lock on its folder: a second instance on the same folder
// reads the settings but runs read-only for them (it says so once), so two games never race
// their saves.
#pragma once

#include "engine/data/AtomicFile.h"
#include "engine/data/FieldJson.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    static constexpr const char* fileName = "prefs.json";
    static constexpr const char* lockFileName = "prefs.lock";
    // Far above what the game stores (a few kilobytes).
    static constexpr std::size_t kMaxPrefsBytes = std::size_t{1} << 20;

    // A store kept only in memory (tests, and the game before a folder is known).
    Prefs() = default;
    // The store kept in `file`; a missing file is an empty store.
    explicit Prefs(std::filesystem::path file);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // The user data folder (the platform's per-user application folder), created if needed;
    // empty when there is none.
    static std::filesystem::path defaultFolder();

    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string getString(std::string_view key, std::string defaultValue = {}) const;
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // The stored value as JSON (an integer, a number or a string), or nullopt.
    std::optional<Json> value(std::string_view key) const;
    // Writes the store now; false (logged) when it could not be written. Changes write
    // themselves; this is for callers that want to know.
    bool save();

    // Why the last write failed; empty when it succeeded (or nothing was written yet). A change
    // that could not be written is kept in memory for the rest of the run.
    const std::string& saveError() const { return saveError_; }
    // The reason of the first failed write, handed out once, so the game says it once; nullopt
    // afterwards and while every write succeeds.
    std::optional<std::string> takeUnreportedFailure();

    const std::filesystem::path& file() const { return file_; }
    // True when another instance holds the folder's lock: changes stay in memory.
    bool readOnly() const { return readOnly_; }
    // Where a corrupt file was moved at load, or empty.
    const std::filesystem::path& movedAside() const { return movedAside_; }
    // For tests that play a crash in the middle of a write.
    void setWriteHook(AtomicWriteHook hook) { hook_ = std::move(hook); }

    // The store the game uses; an in-memory one until the application installs its own.
    static Prefs& current();
    static void install(Prefs* prefs); // not owned; null goes back to the in-memory store

private:
    void lockFolder();
    void load();
    void moveAside(std::string_view why);
    void changed();

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    Json values_ = Json::object();
    AtomicWriteHook hook_;
    std::string saveError_;
    bool failureReported_ = false;
    int lockFd_ = -1;
    bool readOnly_ = false;
    bool toldReadOnly_ = false;
};

inline Prefs& prefs() {
    return Prefs::current();
}

} // namespace engine
