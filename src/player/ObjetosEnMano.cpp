// ObjetosEnMano: the hand models over the camera.
#include "player/ObjetosEnMano.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "puzzles/ItemLocationBehaviour.h"
#include "puzzles/PuzzlesManager.h"

#include <fmt/format.h>

namespace game {

// Shows and hides hand models, matching them to names purely by child position. Here modelos gets
// one slot per name, null where the child is missing, and start then hides them all. The static
// methods reach that list through the singleton and do nothing, or return null, without it.
// activar_elemento does not hide the other models, so a caller wanting just one visible calls
// vaciar_manos first.
void ObjetosEnMano::awake() {
    modelos.clear();
    const auto& children = transform().children();
    for (std::size_t i = 0; i < nombres.size(); ++i)
        modelos.emplace_back(i < children.size() ? &children[i]->gameObject() : nullptr);
}

// The index in nombres is the index of the child, so "pinza", at index 2, gives the third child
// whatever that child is called. Reordering either side alone changes which model appears.
engine::GameObject* ObjetosEnMano::modelo(std::string_view nombre) {
    const ObjetosEnMano* hands = objetosEnMano.get();
    if (!hands) return nullptr;
    for (std::size_t i = 0; i < nombres.size() && i < hands->modelos.size(); ++i)
        if (nombres[i] == nombre) return hands->modelos[i].get();
    return nullptr;
}

void ObjetosEnMano::activar_elemento(engine::GameObject* item, engine::GameObject* elemento,
                                     const std::string& animacion_inicial) {
    // Returns before the registry is told, so an item whose model cannot be shown is not reported
    // as taken.
    if (!elemento) {
        engine::Log::warning("ObjetosEnMano: no hand model to show");
        return;
    }
    elemento->setActive(true);
    if (item) {
        if (ItemLocationBehaviour* placement = item->getComponent<ItemLocationBehaviour>())
            if (PuzzlesManager* registry = PuzzlesManager::instance.get())
                registry->OnTakeItem(*placement);
    }
    if (animacion_inicial.empty()) return;
    if (engine::Animator* animator = elemento->getComponent<engine::Animator>()) {
        // The model is already active here. Resetting the animator and playing from time 0 makes a
        // model shown again start its move from the beginning.
        animator->rebind();
        animator->play(animacion_inicial, 0.0f);
    }
}

// An unknown name becomes null and ends in the warning of the other overload.
void ObjetosEnMano::activar_elemento(engine::GameObject* item, std::string_view nombre,
                                     const std::string& animacion_inicial) {
    activar_elemento(item, modelo(nombre), animacion_inicial);
}

void ObjetosEnMano::vaciar_manos() {
    if (const ObjetosEnMano* hands = objetosEnMano.get())
        for (const engine::Ref<engine::GameObject>& m : hands->modelos)
            if (m) m->setActive(false);
}

// If several are active, the first in the order of nombres wins.
engine::GameObject* ObjetosEnMano::modelo_visible() {
    if (const ObjetosEnMano* hands = objetosEnMano.get())
        for (const engine::Ref<engine::GameObject>& m : hands->modelos)
            if (m && m->activeSelf()) return m.get();
    return nullptr;
}

std::vector<std::string> ObjetosEnMano::validate() const {
    std::vector<std::string> problems = Base::validate();
    const std::size_t count = transform().children().size();
    // Only a shortage is reported, such as 35 children for 36 names; awake ignores extra children.
    // Order is not checked.
    if (count < nombres.size())
        problems.push_back(fmt::format("the hands have {} models; every one of the {} is needed",
                                       count, nombres.size()));
    return problems;
}

void ObjetosEnMano::describe(engine::Describe<ObjetosEnMano>& d) {
    d.doc("the hand models over the camera, children in a fixed order (see `nombres`)");
    d.singleton(&objetosEnMano);
    d.field(ENGINE_MEMBER(modelos)).state().doc("the hand models, taken from the children");
    // Bound through hideAll, a member function that forwards to the static vaciar_manos, under the
    // static one's name.
    d.method("vaciar_manos", &ObjetosEnMano::hideAll).doc("hides every hand model");
}

} // namespace game
