// Translation look-up with a logged fallback to the key.
#include "engine/data/Localization.h"

#include "engine/core/Log.h"

#include <set>

namespace engine {
namespace {

const TranslationSource* source = nullptr;

std::set<std::string, std::less<>>& reportedMissing() {
    static std::set<std::string, std::less<>> keys;
    return keys;
}

} // namespace

std::string Localization::translate(std::string_view key) {
    if (source) {
        if (std::optional<std::string> text = source->lookup(key)) return *text;
    }
    if (reportedMissing().insert(std::string(key)).second)
        Log::warning("no translation for '{}'; showing the key", key);
    return std::string(key);
}

void Localization::setSource(const TranslationSource* s) {
    source = s;
    reportedMissing().clear();
}

} // namespace engine
