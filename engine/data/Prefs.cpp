// The settings store: typed access, loading with corrupt-file recovery, atomic writes.
#include "engine/data/Prefs.h"

#include "engine/core/Log.h"
#include "engine/core/Product.h"

#include <SDL.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

Prefs* installed = nullptr;

std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &tm);
    return buffer;
}

} // namespace

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

std::filesystem::path Prefs::defaultFolder() {
    char* path =
        SDL_GetPrefPath(Product::info().organisation.c_str(), Product::info().application.c_str());
    if (!path) return {};
    std::filesystem::path out(path);
    SDL_free(path);
    return out;
}

Prefs& Prefs::current() {
    static Prefs memory;
    return installed ? *installed : memory;
}

void Prefs::install(Prefs* prefs) {
    installed = prefs;
}

void Prefs::load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        moveAside("it cannot be read");
        return;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    in.close();
    Json json = Json::parse(buffer.str(), nullptr, false);
    if (json.is_discarded()) {
        moveAside("it is not valid JSON");
        return;
    }
    if (!json.is_object()) {
        moveAside("it is not a JSON object");
        return;
    }
    values_ = std::move(json);
}

void Prefs::moveAside(std::string_view why) {
    std::filesystem::path aside = file_;
    aside += ".corrupt-" + utcStamp();
    std::error_code ec;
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

void Prefs::changed() {
    if (!file_.empty()) save();
}

bool Prefs::save() {
    if (file_.empty()) return true;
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
    if (saveError_.empty() || failureReported_) return std::nullopt;
    failureReported_ = true;
    return saveError_;
}

int Prefs::getInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number_integer()) return defaultValue;
    return it->get<int>();
}

float Prefs::getFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number_float()) return defaultValue;
    return it->get<float>();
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

void Prefs::setFloat(std::string_view key, float value) {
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
    if (it == values_.end()) return;
    values_.erase(it);
    changed();
}

void Prefs::deleteAll() {
    values_ = Json::object();
    changed();
}

std::optional<Json> Prefs::value(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return *it;
}

} // namespace engine
