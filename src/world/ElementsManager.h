// ElementsManager: the game scene's registry of live world elements. Elements join and leave
// it a quarter second after they are enabled or disabled; every frame it calls each one's
// MyUpdate, in order of registration. A destroyed element reads as a null entry and is dropped.
#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace game {

class Elemento;

class ElementsManager : public engine::Behaviour {
    ENGINE_COMPONENT(ElementsManager, engine::Behaviour)
public:
    static inline engine::Ref<ElementsManager> instance;

    std::vector<engine::Ref<Elemento>> elements; // in order of registration

    void RegisterElement(Elemento& elem);
    void UnregisterElement(Elemento& elem);
    bool IsRegistered(const Elemento& elem) const;
    // One pass of MyUpdate over the registered elements (what every frame runs).
    void UpdateElements();

    static void describe(engine::Describe<ElementsManager>& d);

protected:
    void update() override { UpdateElements(); }
};

} // namespace game
