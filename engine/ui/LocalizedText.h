// LocalizedText: shows the translation of a key in the Text of its object, and shows it again
// when the player picks another language. For the fixed labels of windows and buttons.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {

class LocalizedText : public Behaviour {
    ENGINE_COMPONENT(LocalizedText, Behaviour)
public:
    std::string key; // translation key; empty leaves the text alone

    // Writes the translation now.
    void refresh();

    static void describe(Describe<LocalizedText>& d);
    std::vector<std::string> validate() const override;
    void onFieldsChanged() override { refresh(); }

protected:
    void onEnable() override { refresh(); }
    void update() override;

private:
    std::string shownLanguage_;
    std::string shownKey_;
};

} // namespace engine
