// PuertaCorazon: fitting the heart key.
#include "world/PuertaCorazon.h"

#include "player/Cartera.h"
#include "world/Cerraduras.h"
#include "world/LlaveCorazon.h"

namespace game {

// Keeps a door locked until the heart key is used on its socket. awake() finds the heart and the
// door by their place in the hierarchy and locks the door, start() hides the heart, and
// accion_general() shows it again, sets the door to CLOSED and retires the socket. The door is not
// opened here, so that stays a separate action.
void PuertaCorazon::awake() {
    Elemento::awake();
    if (!transform().children().empty())
        corazon = engine::Ref<engine::GameObject>(&transform().children().front()->gameObject());
    if (engine::Transform* parent = transform().parent())
        puerta = engine::Ref<ContainerBehaviour>(
            parent->gameObject().getComponent<ContainerBehaviour>());
    if (ContainerBehaviour* door = puerta.get()) {
        door->state = ContainerBehaviour::containerState::CLOSED_WITH_KEY;
        door->startingState = ContainerBehaviour::containerState::CLOSED_WITH_KEY;
    }
}

void PuertaCorazon::start() {
    Elemento::start();
    if (engine::GameObject* heart = corazon.get()) heart->setActive(false);
    accion = Accion::Agarrar;
}

void PuertaCorazon::accion_general() {
    // Without the key only a message is shown and nothing changes, so the socket can be tried
    // again.
    if (!Cartera::lleva<LlaveCorazon>()) return cerraduras::mensaje("message_need_heart", 6.0f);
    if (engine::GameObject* heart = corazon.get()) {
        cerraduras::sonar("fit_wood", heart->transform());
        heart->setActive(true);
    }
    if (ContainerBehaviour* door = puerta.get())
        door->state = ContainerBehaviour::containerState::CLOSED;
    cerraduras::consumirLlave();
    // Each collider on the socket goes, not just the first found.
    for (engine::Collider* c : gameObject().getComponents<engine::Collider>())
        c->setEnabled(false);
    setEnabled(false);
}

void PuertaCorazon::describe(engine::Describe<PuertaCorazon>& d) {
    d.doc("the heart-shaped socket of a door: the heart key unlocks the door");
    d.field(ENGINE_MEMBER(corazon)).state().doc("the fitted heart, its first child");
    d.field(ENGINE_MEMBER(puerta)).state().doc("the door it locks, on its parent");
}

} // namespace game
