// BanieraBehaviour: the bathtub of acid. What falls in can be taken out only with the glove (a
// holed bucket comes out repaired); stepping in is a capture. InsideBaniera marks what lies in
// it.
#pragma once

#include "engine/physics/PhysicsCallbacks.h"
#include "world/Elemento.h"

#include <vector>

namespace game {

class InsideBaniera : public engine::Component {
    ENGINE_COMPONENT(InsideBaniera, engine::Component)
public:
    static void describe(engine::Describe<InsideBaniera>& d) {
        d.doc("marks an element lying in the bathtub");
    }
};

class BanieraBehaviour : public engine::Behaviour, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(BanieraBehaviour, engine::Behaviour)
public:
    static inline engine::Ref<BanieraBehaviour> instance;

    std::vector<engine::Ref<Elemento>> objetos; // lying in it

    void OnAddItem(Elemento& obj);
    void OnTakeItem(Elemento& obj);
    void onTriggerEnter(engine::Collider& other) override;

    static void describe(engine::Describe<BanieraBehaviour>& d);

protected:
    void awake() override;
};

} // namespace game
