// The language radio group.
#include "ui/LanguageUIController.h"

#include "engine/data/Localization.h"
#include "game/VariablesGlobales.h"
#include "ui/CustomCheckBoxBehaviour.h"

namespace game {

// Keeps the language boxes a radio group: OnInitialize finds the box of the language in force, and
// OnSwitchLanguage clears the others, selects one and notes its name. The global language is only
// read here, except that an empty one is filled from Localization.
void LanguageUIController::start() {
    OnInitialize();
}

void LanguageUIController::OnInitialize() {
    if (VariablesGlobales::language.empty())
        VariablesGlobales::language = engine::Localization::currentLanguage();
    CustomCheckBoxBehaviour* box = nullptr;
    for (const LanguageItem& l : languages)
        if (l.language == VariablesGlobales::language) box = l.item.get();
    OnSwitchLanguage(box, true);
}

void LanguageUIController::OnSwitchLanguage(CustomCheckBoxBehaviour* box, bool state) {
    for (const LanguageItem& l : languages)
        if (l.item && !(state && l.item.get() == box)) l.item->OnDeselect();
    const LanguageItem* chosen = nullptr;
    for (const LanguageItem& l : languages)
        if (state && l.item.get() == box) chosen = &l;
    // With state false, or a box not in the list, the choice falls back to the language in force,
    // so unticking its box selects it again.
    if (!chosen)
        for (const LanguageItem& l : languages)
            if (l.language == VariablesGlobales::language) chosen = &l;
    // No entry has that language: every box stays deselected and selectedLanguage keeps its old
    // value.
    if (!chosen) return;
    if (chosen->item) chosen->item->OnSelect();
    selectedLanguage = chosen->language;
}

void LanguageUIController::describe(engine::Describe<LanguageUIController>& d) {
    d.doc("the languages radio group");
    d.field(ENGINE_MEMBER(languages)).doc("the language boxes and their languages");
    d.field(ENGINE_MEMBER(selectedLanguage)).state().doc("the selected language");
    d.field(ENGINE_MEMBER(window)).doc("the languages panel");
    d.method(ENGINE_MEMBER(OnInitialize)).doc("selects the language in force");
    d.singleton(&LanguageUIController::instance);
}

} // namespace game
