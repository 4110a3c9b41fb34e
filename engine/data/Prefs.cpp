// The settings store: typed access, loading with corrupt-file recovery, atomic writes.
#include "engine/data/Prefs.h"

#include "engine/core/BoundedInput.h"
#include "engine/core/Log.h"
#include "engine/core/Product.h"

#include <SDL.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <unistd.h>

namespace engine {
namespace {

// Keeps the settings as one JSON object in memory and mirrors it to a file. Construction takes the
// folder lock before loading, because the lock decides whether this store may rename or write that
// file. Getters answer from memory; setters change memory first and then save the whole object, so
// after a failed write the new value can still be read and the reason waits in saveError_. The
// pointer declared here selects the store that current() hands out.
Prefs* installed = nullptr;

std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buffer[32];
    // Sixteen characters for a four-digit year, so the buffer has room, and no colons, so the
    // stamp can go into a file name.
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &tm);
    return buffer;
}

} // namespace

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {
    lockFolder();
    load();
}

Prefs::~Prefs() {
    if (lockFd_ >= 0) ::close(lockFd_); // closing the descriptor releases the lock
}

void Prefs::lockFolder() {
    const std::filesystem::path dir = file_.has_parent_path() ? file_.parent_path() : ".";
    const std::filesystem::path lock = dir / lockFileName;
    // O_NOFOLLOW makes the open fail if the lock name is a symbolic link. O_CLOEXEC keeps the
    // descriptor out of executed child programs, which would otherwise hold the lock after this
    // process ends.
    lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (lockFd_ < 0) {
        // A folder we cannot write in: saves will fail and say so; nothing to race with.
        Log::warning("settings folder {} cannot be locked: {}", dir.string(), std::strerror(errno));
        return;
    }
    // LOCK_NB returns at once instead of waiting for the other instance to quit. Any failure here
    // makes this store read-only.
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        readOnly_ = true;
        Log::warning("another instance of the game uses the settings folder {}; this one runs "
                     "read-only for settings",
                     dir.string());
        return;
    }
    // Holding the lock, no other writer is at work: what a killed save left can go.
    removeStaleTemporaries(file_);
}

std::filesystem::path Prefs::defaultFolder() {
    char* path =
        SDL_GetPrefPath(Product::info().organisation.c_str(), Product::info().application.c_str());
    if (!path) return {};
    std::filesystem::path out(path);
    SDL_free(path);
    return out;
}

// The fallback store is created on first use and lives on beside an installed one; install only
// switches the pointer, so settings made in memory are not carried over.
Prefs& Prefs::current() {
    static Prefs memory;
    return installed ? *installed : memory;
}

void Prefs::install(Prefs* prefs) {
    installed = prefs;
}

void Prefs::load() {
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link counts as present and is not
    // mistaken for an empty store.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) return;
    std::string error;
    std::optional<std::string> text = readBoundedFile(file_, error, kMaxPrefsBytes);
    if (!text) {
        moveAside(error);
        return;
    }
    if (std::string deep = jsonNestingError(*text); !deep.empty()) {
        moveAside(deep);
        return;
    }
    Json json = Json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        moveAside("it is not valid JSON");
        return;
    }
    if (!json.is_object()) {
        moveAside("it is not a JSON object");
        return;
    }
    // Replaced only after every check has passed; until then values_ is the empty object it
    // started as. The look-ups and setters rely on it always being an object.
    values_ = std::move(json);
}

void Prefs::moveAside(std::string_view why) {
    if (readOnly_) {
        // The file belongs to the instance that holds the lock; leave it where it is.
        Log::error("settings file {} is unusable ({}); starting from defaults", file_.string(),
                   why);
        return;
    }
    std::filesystem::path aside = file_;
    aside += ".corrupt-" + utcStamp();
    std::error_code ec;
    // The stamp only resolves seconds, so its name may be taken; then "-2", "-3" and so on are
    // tried, because a rename would replace an existing file.
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = file_;
        aside += ".corrupt-" + utcStamp() + "-" + std::to_string(n);
    }
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        Log::error("settings file {} is unusable ({}) and could not be moved aside ({}); starting "
                   "from defaults and leaving it as it is until the next change",
                   file_.string(), why, ec.message());
        return;
    }
    movedAside_ = aside;
    Log::error("settings file {} is unusable ({}); kept as {} and starting from defaults",
               file_.string(), why, aside.string());
}

// Drops the result of save: setters return nothing, and a failure is kept in saveError_ for the
// game to ask about.
void Prefs::changed() {
    if (!file_.empty()) save();
}

bool Prefs::save() {
    if (file_.empty()) return true;
    if (readOnly_) {
        // The warning is logged once per store, but saveError_ is set on each attempt.
        if (!toldReadOnly_)
            Log::warning("settings not saved: another instance holds the settings folder");
        toldReadOnly_ = true;
        saveError_ = "another instance of the game holds the settings folder";
        return false;
    }
    std::string error;
    if (!writeFileAtomically(file_, dumpJson(values_, 2) + "\n", error, hook_)) {
        Log::error("settings not saved: {}", error);
        saveError_ = error;
        return false;
    }
    saveError_.clear();
    return true;
}

std::optional<std::string> Prefs::takeUnreportedFailure() {
    // A successful save clears saveError_, so a failure that has passed before this call is not
    // reported. failureReported_ is never reset: one reason is handed out per store.
    if (saveError_.empty() || failureReported_) return std::nullopt;
    failureReported_ = true;
    return saveError_;
}

int Prefs::getInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    // is_number_integer also accepts unsigned values, which is how the parser stores non-negative
    // integers. The range test below treats the two apart, since a huge unsigned value read as
    // signed would wrap. 3000000000 exceeds 2147483647 and gives the default.
    if (it == values_.end() || !it->is_number_integer()) return defaultValue;
    // A stored number an int cannot hold (an edited file) reads as missing, never wrapped.
    if (it->is_number_unsigned()
            ? it->get<std::uint64_t>() > INT32_MAX
            : it->get<std::int64_t>() < INT32_MIN || it->get<std::int64_t>() > INT32_MAX)
        return defaultValue;
    return it->get<int>();
}

float Prefs::getFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number_float()) return defaultValue;
    const double stored = it->get<double>();
    // Written as a negated <= so that NaN fails too. Converting a double beyond float range is
    // undefined, so 1e300 gives the default.
    if (!(std::fabs(stored) <= std::numeric_limits<float>::max())) return defaultValue;
    return static_cast<float>(stored);
}

std::string Prefs::getString(std::string_view key, std::string defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

void Prefs::setInt(std::string_view key, int value) {
    values_[std::string(key)] = value;
    changed();
}

// The value goes through its shortest decimal, so 0.1f is stored as 0.1 and not
// 0.10000000149011612. The double type matters for whole numbers: 2 is written as 2.0, and
// getFloat refuses integers.
void Prefs::setFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        // JSON has no infinity: it would be written as null and the setting lost.
        Log::error("setting '{}' not changed: {} is not a finite number", key, value);
        return;
    }
    // Stored as a JSON number with a fraction so it reads back as a float.
    values_[std::string(key)] = static_cast<double>(floatToJson(value).get<double>());
    changed();
}

void Prefs::setString(std::string_view key, std::string value) {
    values_[std::string(key)] = std::move(value);
    changed();
}

bool Prefs::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Prefs::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting an absent key changes nothing and so causes no write.
    if (it == values_.end()) return;
    values_.erase(it);
    changed();
}

void Prefs::deleteAll() {
    // An empty object, not null, so later look-ups still work on an object.
    values_ = Json::object();
    changed();
}

// Returns a copy, which stays valid when the store changes later.
std::optional<Json> Prefs::value(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return *it;
}

} // namespace engine
