// The difficulty pictures.
#include "ui/UI_Cuadro.h"

namespace game {

namespace {

// Keeps the chosen difficulty's picture on show. awake brings the pictures to a known state, and
// later choices swap the old one for the new, relying on currentDiff to name the one shown. An
// index outside the list or a null picture is passed over.
void show(const std::vector<engine::Ref<engine::GameObject>>& pictures, int index, bool shown) {
    if (index < 0 || index >= static_cast<int>(pictures.size())) return;
    if (engine::GameObject* p = pictures[static_cast<std::size_t>(index)].get())
        p->setActive(shown);
}

} // namespace

void UI_Cuadro::awake() {
    currentDiff = dropdown ? dropdown->value() : 0;
    // The scene may have left several pictures active; they all go off here because a later choice
    // hides only one.
    for (const engine::Ref<engine::GameObject>& p : cuadrosDificultad)
        if (p && p->activeSelf()) p->setActive(false);
    show(cuadrosDificultad, currentDiff, true);
}

void UI_Cuadro::ActivarCuadroSeleccionado() {
    const int chosen = dropdown ? dropdown->value() : currentDiff;
    // An unchanged choice skips this, so its picture is not switched off and on again.
    if (chosen != currentDiff) show(cuadrosDificultad, currentDiff, false);
    currentDiff = chosen;
    show(cuadrosDificultad, currentDiff, true);
}

void UI_Cuadro::describe(engine::Describe<UI_Cuadro>& d) {
    d.doc("the difficulty pictures of the folder; the chosen one shows");
    d.field(ENGINE_MEMBER(cuadrosDificultad)).doc("one picture per difficulty, by number");
    d.field(ENGINE_MEMBER(dropdown)).doc("the difficulty dropdown it follows");
    d.field(ENGINE_MEMBER(currentDiff)).state().doc("the difficulty whose picture shows");
    d.method(ENGINE_MEMBER(ActivarCuadroSeleccionado)).doc("shows the chosen difficulty");
}

} // namespace game
