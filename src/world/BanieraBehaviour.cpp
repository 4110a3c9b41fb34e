// BanieraBehaviour: things and the player falling into the bathtub.
#include "world/BanieraBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "player/Jugador.h"
#include "world/Cubo.h"
#include "world/Utileria.h"

#include <algorithm>

namespace game {

// Keeps the list of elements lying in the tub and passes the player's fall on to Jugador. The
// trigger sorts what enters: an Elemento goes to OnAddItem, which marks it, sets its action to
// AgarrarConGuante and lists it, while an object tagged as the player gets OnfallBaniera.
// OnTakeItem is the way back and has to be called when an element leaves, as no trigger exit is
// handled here. The static instance set in awake lets other code reach the tub.
void BanieraBehaviour::awake() {
    instance = engine::Ref<BanieraBehaviour>(this);
    objetos.clear();
}

void BanieraBehaviour::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& g = other.gameObject();
    // The element test comes first, so the player's tag matters only for objects without an
    // Elemento.
    if (auto* element = g.getComponent<Elemento>()) {
        utileria::sonarEn("fall_baniera", g.transform().position());
        OnAddItem(*element);
    } else if (g.compareTag("Jugador")) {
        engine::Log::info("El jugador se ha metido en la bañera...");
        if (Jugador* player = g.getComponent<Jugador>()) player->OnfallBaniera();
    }
}

void BanieraBehaviour::OnAddItem(Elemento& obj) {
    // Compared by address: an element that enters the trigger again while listed is neither listed
    // twice nor announced twice to its bucket.
    if (std::any_of(objetos.begin(), objetos.end(),
                    [&](const engine::Ref<Elemento>& e) { return e.get() == &obj; }))
        return;
    if (!obj.getComponent<InsideBaniera>()) obj.gameObject().addComponent<InsideBaniera>();
    obj.accion = Elemento::Accion::AgarrarConGuante;
    objetos.emplace_back(&obj);
    if (auto* bucket = dynamic_cast<Cubo*>(&obj)) bucket->OnEnterBaniera();
}

void BanieraBehaviour::OnTakeItem(Elemento& obj) {
    // The same pass also drops references whose element is gone.
    std::erase_if(objetos, [&](const engine::Ref<Elemento>& e) { return !e || e.get() == &obj; });
    obj.accion = Elemento::Accion::Agarrar;
}

void BanieraBehaviour::describe(engine::Describe<BanieraBehaviour>& d) {
    d.doc("the bathtub: what falls in needs the glove; stepping in is a capture");
    d.singleton(&BanieraBehaviour::instance);
    d.field(ENGINE_MEMBER(objetos)).state().doc("the elements lying in it");
}

} // namespace game
