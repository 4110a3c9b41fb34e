// Language files, the current language, and translation look-up with a logged fallback to the
// key.
#include "engine/data/Localization.h"

#include "engine/core/BoundedInput.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

namespace engine {
namespace {

// Turns keys into text of the current language. Language files are checked and stored by name, a
// default is picked by matching locale wishes against stored prefixes, and look-ups find nothing
// until a language has been made current. The static Localization calls go through the source
// pointer kept here, and the set of keys already reported is shared with Languages, so a change of
// language or source starts the reporting afresh.
const TranslationSource* source = nullptr;
// Either null or the same object as source: install sets both, and setSource clears this one when
// another source takes over, so a language choice never acts on a set that translate no longer
// reads.
Languages* installedLanguages = nullptr;

std::set<std::string, std::less<>>& reportedMissing() {
    static std::set<std::string, std::less<>> keys;
    return keys;
}

// "es_ES.UTF-8" and "es-ES" both give "es_es"; "C" and "POSIX" give nothing.
std::string normaliseLocale(std::string_view locale) {
    std::string out;
    for (char c : locale) {
        // Encoding and modifier are cut off before the comparison below, so "de_AT@euro" gives
        // "de_at" and "C.UTF-8" counts as "C".
        if (c == '.' || c == '@') break;
        out += c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (out == "c" || out == "posix") return {};
    return out;
}

// A prefix must end at a whole part: "es" matches "es_mx" but not "est_ee", where the next
// character is 't'. The size test keeps that index in range. A longer prefix such as "es_es" does
// not match a plain "es".
bool localeMatches(const std::string& preferred, const std::string& prefix) {
    return preferred == prefix ||
           (preferred.size() > prefix.size() && preferred.compare(0, prefix.size(), prefix) == 0 &&
            preferred[prefix.size()] == '_');
}

} // namespace

int Languages::loadFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // A folder that cannot be opened gives an end iterator, so the loop above runs zero times and
    // the error shows up here.
    if (ec) {
        Log::error("no language files read: {}: {}", folder.string(), ec.message());
        return 0;
    }
    // Directory order is unspecified. Sorting fixes which of two files with the same language name
    // is kept, the order of names(), and the last fallback of chooseDefault.
    std::sort(files.begin(), files.end());
    int read = 0;
    for (const auto& f : files)
        read += loadFile(f) ? 1 : 0;
    return read;
}

// Builds the language in a local and adds it only after the last check, so a rejected file leaves
// languages_ as it was.
bool Languages::loadFile(const std::filesystem::path& file) {
    auto bad = [&](std::string_view what) {
        Log::error("language file {} left out: {}", file.string(), what);
        return false;
    };
    std::string error;
    const std::optional<std::string> text = readBoundedFile(file, error);
    if (!text) return bad(error);
    if (std::string deep = jsonNestingError(*text); !deep.empty()) return bad(deep);
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) return bad("not valid JSON");
    if (!doc.is_object()) return bad("/: expected an object");
    // The order of the tests matters: on a const document, operator[] with an absent key is
    // undefined, so contains must come first.
    if (!doc.contains("language") || !doc["language"].is_string() ||
        doc["language"].get<std::string>().empty())
        return bad("/language: expected the language's name");
    Language lang;
    lang.name = doc["language"].get<std::string>();
    // Languages are selected and looked up by name, so names must stay unique; the file read first
    // keeps the name.
    if (has(lang.name)) return bad("/language: this language was already read from another file");
    if (doc.contains("locales")) {
        if (!doc["locales"].is_array()) return bad("/locales: expected an array of locale codes");
        for (std::size_t i = 0; i < doc["locales"].size(); ++i) {
            if (!doc["locales"][i].is_string())
                return bad("/locales/" + std::to_string(i) + ": expected a string");
            // Stored in the form chooseDefault gives the wishes, so both sides compare as plain
            // strings. A "C" entry becomes empty and is skipped there.
            lang.locales.push_back(normaliseLocale(doc["locales"][i].get<std::string>()));
        }
    }
    if (!doc.contains("strings") || !doc["strings"].is_object())
        return bad("/strings: expected an object of translations");
    for (const auto& [key, text] : doc["strings"].items()) {
        if (!text.is_string()) return bad("/strings/" + key + ": expected a string");
        lang.strings.emplace(key, text.get<std::string>());
    }
    languages_.push_back(std::move(lang));
    return true;
}

std::vector<std::string> Languages::names() const {
    std::vector<std::string> out;
    for (const Language& l : languages_)
        out.push_back(l.name);
    return out;
}

bool Languages::has(std::string_view name) const {
    return std::any_of(languages_.begin(), languages_.end(),
                       [&](const Language& l) { return l.name == name; });
}

bool Languages::setCurrent(std::string_view name) {
    if (!has(name)) {
        Log::warning("no language '{}'; '{}' stays", name, current_);
        return false;
    }
    // Choosing the current language again keeps the reported keys, so their warnings are not
    // repeated.
    if (current_ != name) {
        current_ = std::string(name);
        reportedMissing().clear(); // a key missing in the new language is reported again
    }
    return true;
}

std::string Languages::chooseDefault(const std::vector<std::string>& preferred) const {
    // Wishes are the outer loop, so their order beats file order: for "pt_BR" then "es_MX", a
    // language with prefix "pt" wins even if one with "es" was read earlier.
    for (const std::string& p : preferred) {
        const std::string want = normaliseLocale(p);
        if (want.empty()) continue;
        for (const Language& l : languages_)
            for (const std::string& prefix : l.locales)
                if (!prefix.empty() && localeMatches(want, prefix)) return l.name;
    }
    if (has("English")) return "English";
    return languages_.empty() ? std::string() : languages_.front().name;
}

std::vector<std::string> Languages::systemLocales() {
    std::vector<std::string> out;
    // The environment first: it is what the user set for this run.
    if (const char* language = std::getenv("LANGUAGE"); language && *language) {
        std::string_view list(language);
        // Splits at colons and drops empty parts: ":es:en_GB" skips the leading colon, then gives
        // "es" and "en_GB". After a trailing colon the list is empty and the loop ends.
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            if (colon != 0) out.emplace_back(list.substr(0, colon));
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
    }
    // LC_ALL overrides LC_MESSAGES, which overrides LANG. Repeated entries do no harm, since
    // chooseDefault stops at the first match.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) out.emplace_back(v);
    // SDL ends the array with an entry whose language is null and allocates it as one block, so a
    // single SDL_free releases everything once the strings are copied.
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        for (SDL_Locale* l = locales; l->language; ++l)
            out.push_back(l->country ? std::string(l->language) + "_" + l->country
                                     : std::string(l->language));
        SDL_free(locales);
    }
    return out;
}

// Until setCurrent succeeds current_ is empty, and loadFile refuses empty names, so no language
// matches and the result is nullopt.
std::optional<std::string> Languages::lookup(std::string_view key) const {
    for (const Language& l : languages_) {
        if (l.name != current_) continue;
        auto it = l.strings.find(key);
        if (it == l.strings.end()) return std::nullopt;
        return it->second;
    }
    return std::nullopt;
}

std::string Localization::translate(std::string_view key) {
    if (source) {
        if (std::optional<std::string> text = source->lookup(key)) return *text;
    }
    // insert reports true only the first time a key goes in, which limits the warning to one. A
    // translation that exists but is empty has already been returned above.
    if (reportedMissing().insert(std::string(key)).second)
        Log::warning("no translation for '{}'; showing the key", key);
    return std::string(key);
}

void Localization::setSource(const TranslationSource* s) {
    source = s;
    if (s != installedLanguages) installedLanguages = nullptr;
    reportedMissing().clear();
}

void Localization::install(Languages* languages) {
    installedLanguages = languages;
    source = languages;
    reportedMissing().clear();
}

Languages* Localization::languages() {
    return installedLanguages;
}

std::string Localization::currentLanguage() {
    return installedLanguages ? installedLanguages->current() : std::string();
}

bool Localization::setCurrentLanguage(std::string_view name) {
    if (!installedLanguages) {
        Log::warning("no languages are installed; '{}' cannot be chosen", name);
        return false;
    }
    return installedLanguages->setCurrent(name);
}

} // namespace engine
