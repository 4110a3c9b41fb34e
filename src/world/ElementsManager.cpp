// ElementsManager: the per-frame pass over the world elements.
#include "world/ElementsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "world/Elemento.h"

#include <algorithm>

namespace game {

// Keeps a list of elements and calls MyUpdate on them in the order they joined. Elements are told
// apart by address; adding one twice or removing an absent one gives a warning and leaves the list
// as it was. Each pass first drops the entries whose element is gone, then walks the rest.
bool ElementsManager::IsRegistered(const Elemento& elem) const {
    return std::any_of(elements.begin(), elements.end(),
                       [&](const engine::Ref<Elemento>& e) { return e.get() == &elem; });
}

void ElementsManager::RegisterElement(Elemento& elem) {
    // A second entry would give the element two MyUpdate calls per pass.
    if (IsRegistered(elem)) {
        engine::Log::warning("Ya existe el elemento + {} en la lista de elementos",
                             elem.gameObject().name());
        return;
    }
    elements.emplace_back(&elem);
}

void ElementsManager::UnregisterElement(Elemento& elem) {
    const auto it = std::find_if(elements.begin(), elements.end(),
                                 [&](const engine::Ref<Elemento>& e) { return e.get() == &elem; });
    if (it == elements.end()) {
        engine::Log::warning("No existe el elemento + {} en la lista de elementos",
                             elem.gameObject().name());
        return;
    }
    // Keeps the order of the others. Run in the middle of a pass, erasing entry 1 while i is 1
    // would move entry 2 into its place and ++i would skip it; the delay in Elemento::onDisable
    // keeps the two apart.
    elements.erase(it);
}

void ElementsManager::UpdateElements() {
    std::erase_if(elements, [](const engine::Ref<Elemento>& e) { return !e; });
    // By index: an element's step may enable another, whose registration comes later anyway.
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (Elemento* e = elements[i].get()) e->MyUpdate();
}

void ElementsManager::describe(engine::Describe<ElementsManager>& d) {
    d.doc("the game scene's registry of world elements, updated every frame");
    d.singleton(&instance);
    d.field(ENGINE_MEMBER(elements)).state().doc("the registered elements, in order");
    d.method(ENGINE_MEMBER(UpdateElements)).doc("one pass of MyUpdate over every element");
}

} // namespace game
