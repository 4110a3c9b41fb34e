// Escopeta: the shotgun's take, shot and reload.
#include "player/Escopeta.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "player/Disparable.h"
#include "player/Jugador.h"
#include "player/ObjetosEnMano.h"
#include "story/AvisoDisparoInicio.h"

#include <array>
#include <string_view>

namespace game {

// Fires one cartridge as a ray from the main camera and decides by tag and by the player's
// progress what the shot does. disparar ends in one of two ways: notice refuses the shot and
// leaves cargada set, while fire spends the cartridge. asignar_cartucho has to set cargada again
// before the next shot.
void Escopeta::awake() {
    Arma::awake();
    jugador = engine::Ref<Jugador>(Jugador::find());
}

void Escopeta::start() {
    Arma::start();
    accion = Accion::Agarrar;
}

void Escopeta::accion_general() {
    tomarArma("escopeta", "E_Escopeta");
}

// The load is a flag and not a count, so loading twice still gives one shot.
void Escopeta::asignar_cartucho() {
    cargada = true;
}

void Escopeta::disparar() {
    if (!cargada) return;
    const engine::Camera* cam = engine::Camera::main();
    SKIP_IF(!cam, "no camera to shoot from");
    const Jugador* player = jugador ? jugador.get() : Jugador::find();
    const bool inHouse = player && player->entranceCompleted;
    const bool caught = player && player->muerto;
    const auto hit =
        engine::Physics::raycast(cam->transform().position(), cam->transform().forward(), alcance,
                                 {engine::LayerMask::fromNames(layersToCheckBones), false});
    // A miss or a dead player never reaches a receiver, and past this point hit is known to hold a
    // collider. Inside the house the cartridge is still spent; outside, the notice is shown.
    if (!hit || caught) {
        if (!inHouse) return notice();
        return fire();
    }
    engine::GameObject& target = hit->collider->gameObject();
    // These answer a shot wherever the player stands.
    static constexpr std::array<std::string_view, 5> anywhere{"Pig", "Entrada", "Police",
                                                              "Scientist", "Rebecca"};
    bool always = false;
    for (std::string_view tag : anywhere)
        always = always || target.compareTag(tag);
    // Outside the house a "Hueso" stops here with the cartridge kept, while a "Pig" goes on to be
    // shot.
    if (!always && !inHouse) return notice();
    static constexpr std::array<std::string_view, 4> inside{"mirror", "Hueso", "Gancho",
                                                            "CamaraDeVigilancia"};
    // Tags in neither list leave this false: inside the house, a shot at a plain wall calls no
    // receiver but still uses the cartridge.
    bool routed = always;
    for (std::string_view tag : inside)
        routed = routed || target.compareTag(tag);
    if (routed)
        if (Disparable* receiver = receptor(target)) receiver->OnShoot(hit->collider->transform());
    fire();
}

void Escopeta::notice() {
    // The tutorial's shooting notice: no shot before the way into the house is open.
    if (AvisoDisparoInicio* aviso = engine::scenes().findFirst<AvisoDisparoInicio>())
        aviso->Activar();
    // Counts each refusal, even when the scene has no notice to show.
    ++avisos;
    engine::Log::info("shotgun: not before the house is entered");
}

// The only place that empties the gun; a missing audio manager silences the shot but does not save
// the cartridge.
void Escopeta::fire() {
    if (engine::AudioManager* audio = engine::AudioManager::current())
        audio->playCue("shotgun_shoot");
    ObjetosEnMano::activar_elemento(nullptr, "escopeta", "D_Escopeta");
    cargada = false;
}

void Escopeta::describe(engine::Describe<Escopeta>& d) {
    d.doc("the shotgun: one cartridge, a ray from the camera routed by the tag it hits");
    d.field(ENGINE_MEMBER(jugador)).state().doc("the player, found at creation");
    d.field(ENGINE_MEMBER(layersToCheckBones)).doc("layers the shot's ray hits");
    d.field(ENGINE_MEMBER(avisos)).state().doc("shots refused before the house was entered");
    d.method(ENGINE_MEMBER(asignar_cartucho)).doc("loads a cartridge");
}

} // namespace game
