// Localization: the translation of a key in the current language. The text tables come from a
// TranslationSource, normally the language files (Languages); without one, and for a missing
// key, the key itself is returned, logged once per key and language.
//
// A language file (assets/lang/<code>.json):
//   {"language": "Spanish", "locales": ["es"], "strings": {"night_x": "Noche {0}", ...}}
// "language" is the name the settings show and store; "locales" are the system locale
// prefixes that choose it by default.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TranslationSource {
public:
    virtual ~TranslationSource() = default;
    virtual std::optional<std::string> lookup(std::string_view key) const = 0;
};

// The languages read from the language files, and which one is current.
class Languages : public TranslationSource {
public:
    // Reads every *.json of `folder`; a bad file is logged (file, what is wrong) and left out.
    // Returns the number of languages read.
    int loadFolder(const std::filesystem::path& folder);
    // Reads one language file; false (logged) when it is not a valid language file.
    bool loadFile(const std::filesystem::path& file);

    std::vector<std::string> names() const; // in file-name order
    bool has(std::string_view name) const;
    const std::string& current() const { return current_; }
    // False (logged, nothing changes) for a language that was not read.
    bool setCurrent(std::string_view name);

    // The first language whose locale matches one of `preferred` ("es_ES", "es-MX", "en"),
    // else English, else the first language; empty when none was read.
    std::string chooseDefault(const std::vector<std::string>& preferred) const;
    // The system's preferred locales, most preferred first.
    static std::vector<std::string> systemLocales();

    std::optional<std::string> lookup(std::string_view key) const override;

private:
    struct Language {
        std::string name;
        std::vector<std::string> locales;
        std::map<std::string, std::string, std::less<>> strings;
    };
    std::vector<Language> languages_;
    std::string current_;
};

class Localization {
public:
    static std::string translate(std::string_view key);
    // Not owned; null removes it.
    static void setSource(const TranslationSource* source);

    // The language set the game uses, installed with the source it provides (null removes it).
    static void install(Languages* languages);
    static Languages* languages();
    // The current language's name; empty without installed languages.
    static std::string currentLanguage();
    // False (logged) for an unknown language or without installed languages.
    static bool setCurrentLanguage(std::string_view name);
};

} // namespace engine
