// LanguageUIController: the languages panel's radio group, one box per language file.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "ui/CustomCheckBoxBehaviour.h"

#include <string>
#include <vector>

namespace game {

// Ties each check box to a language name, so the controller can find a box by name at the start
// and a name by box on a switch. Names are compared as exact strings, so "english" would not match
// "English".
struct LanguageItem {
    engine::Ref<CustomCheckBoxBehaviour> item;
    std::string language; // the language's name in its file ("English")

    using Self = LanguageItem;
    static void describe(engine::Describe<LanguageItem>& d) {
        d.doc("one language box and its language");
        d.field(ENGINE_MEMBER(item)).doc("the check box");
        d.field(ENGINE_MEMBER(language)).doc("the language's name");
    }
};

class LanguageUIController : public engine::Behaviour {
    ENGINE_COMPONENT(LanguageUIController, engine::Behaviour)
public:
    // Handed to the engine by describe's singleton call.
    static inline engine::Ref<LanguageUIController> instance;

    std::vector<LanguageItem> languages;
    std::string selectedLanguage;
    engine::Ref<engine::GameObject> window;

    void OnInitialize();
    // With state false the box passed in is not chosen; the language in force is.
    void OnSwitchLanguage(CustomCheckBoxBehaviour* box, bool state);

    static void describe(engine::Describe<LanguageUIController>& d);

protected:
    void start() override;
};

} // namespace game
