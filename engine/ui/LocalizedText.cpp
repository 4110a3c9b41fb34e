// Translated labels that follow the current language.
#include "engine/ui/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/data/Localization.h"
#include "engine/ui/UiComponents.h"

namespace engine {

void LocalizedText::describe(Describe<LocalizedText>& d) {
    d.field(ENGINE_MEMBER(key)).doc("the translation key whose text it shows");
}

std::vector<std::string> LocalizedText::validate() const {
    std::vector<std::string> warnings = Base::validate();
    if (key.empty()) warnings.emplace_back("key is not set");
    return warnings;
}

void LocalizedText::refresh() {
    shownLanguage_ = Localization::currentLanguage();
    shownKey_ = key;
    if (key.empty()) return;
    if (Text* label = getComponent<Text>()) label->text = Localization::translate(key);
}

void LocalizedText::update() {
    // A language chosen in the settings shows on the next frame.
    if (shownKey_ != key || shownLanguage_ != Localization::currentLanguage()) refresh();
}

} // namespace engine
