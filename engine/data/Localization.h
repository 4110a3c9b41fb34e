// Localization: the translation of a key in the current language. The text tables come from a
// TranslationSource (the language files); without one, and for a missing key, the key itself is
// returned, logged once per key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TranslationSource {
public:
    virtual ~TranslationSource() = default;
    virtual std::optional<std::string> lookup(std::string_view key) const = 0;
};

class Localization {
public:
    static std::string translate(std::string_view key);
    // Not owned; null removes it.
    static void setSource(const TranslationSource* source);
};

} // namespace engine
