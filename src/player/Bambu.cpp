// Bambu, Dardo and Cartucho: the blowgun, its darts and the shotgun's cartridges.
#include "player/Bambu.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "player/Cartera.h"
#include "player/Cartucho.h"
#include "player/Dardo.h"
#include "player/Disparable.h"
#include "player/Escopeta.h"
#include "ui/CustomMessage.h"

namespace game {

namespace {

// Loads and fires the blowgun, and lets darts and cartridges load the weapon in hand. Ammunition
// finds its gun through Cartera's arma_en_mano and can be taken only while that gun is of its kind
// and empty. A dart is then held by the blowgun until disparar launches it, and its first
// collision decides who is told of the shot. A cartridge just loads the shotgun and switches
// itself off. For the blowgun, dardo and cargada are set and cleared together.
void play(const char* cue) {
    if (engine::AudioManager* audio = engine::AudioManager::current()) audio->playCue(cue);
}

// Null when there is no Cartera, no weapon in hand or a weapon of another type, so callers need a
// single test.
template <typename W>
W* carriedWeapon() {
    const Cartera* c = Cartera::cartera.get();
    return c ? dynamic_cast<W*>(c->arma_en_mano.get()) : nullptr;
}

} // namespace

void Bambu::start() {
    Arma::start();
    // Remembered at the start because MyUpdate overwrites accion: without the glove rule it goes
    // back to Agarrar on each update, with it accion is left alone.
    conGuante_ = accion == Accion::AgarrarConGuante;
}

void Bambu::MyUpdate() {
    if (!conGuante_) accion = Accion::Agarrar;
}

void Bambu::accion_general() {
    // tomarArma also fails for actions other than taking; the second test keeps the glove message
    // for the glove case.
    if (!tomarArma("bambu", "E_Hand_Gun") && accion == Accion::AgarrarConGuante)
        if (CustomMessage* box = CustomMessage::find())
            box->ShowMessage("use_gloves_message", 6.0f);
}

void Bambu::asignar_dardo(Dardo& nuevo) {
    dardo = engine::Ref<Dardo>(&nuevo);
    nuevo.gameObject().setActive(true);
    if (pistola) nuevo.transform().setParent(pistola.get(), false);
    // The pose is set after the parent, in world terms, so the dart sits and faces as shootPoint
    // does wherever the parent is.
    if (const engine::Transform* at = shootPoint.get()) {
        nuevo.transform().setPosition(at->position());
        nuevo.transform().setRotation(at->rotation());
    }
    if (engine::Rigidbody* body = nuevo.rb.get()) {
        // Keeps physics from moving the loaded dart; gravity takes effect only once disparar makes
        // the body dynamic.
        body->setIsKinematic(true);
        body->setUseGravity(true);
    }
    if (engine::GameObject* glow = nuevo.efecto.get()) glow->setActive(false);
    cargada = true;
}

void Bambu::disparar() {
    Dardo* d = dardo.get();
    if (!cargada || !d) return;
    // Detached with its world pose kept, so the dart leaves from where it sat and no longer moves
    // with the gun.
    d->transform().setParent(nullptr, true);
    if (engine::Rigidbody* body = d->rb.get()) {
        body->setIsKinematic(false);
        body->setUseGravity(true);
        // A small fast dart could otherwise pass through a thin collider between two physics
        // steps.
        body->setCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
        // The speed gained is the impulse divided by the mass: 2 N s on a 0.1 kg dart would give
        // 20 m/s.
        body->addForce(d->transform().forward() * fuerza, engine::ForceMode::Impulse);
    }
    // A trigger raises no collision, so the colliders must be solid for onCollisionEnter to see
    // the hit.
    for (engine::Collider* c : d->gameObject().getComponentsInChildren<engine::Collider>(true))
        c->setIsTrigger(false);
    d->disparado = true;
    d->arrojado = false;
    dardo = nullptr;
    cargada = false;
    tiempoActualEnElUltimoDisparo = engine::gameTime().time();
    play("blowgun_shoot");
}

void Bambu::RecargarConVideo() {
    const engine::GameObject* plantilla = plantillaDardo.get();
    SKIP_IF(!plantilla, "no dart template to reload with");
    // Loads a copy, so the template stays available for the next reload.
    engine::GameObject& copia = engine::instantiate(*plantilla);
    if (Dardo* nuevo = copia.getComponent<Dardo>()) asignar_dardo(*nuevo);
}

void Bambu::describe(engine::Describe<Bambu>& d) {
    d.doc("the tranquilliser blowgun: one dart, launched by an impulse");
    d.field(ENGINE_MEMBER(dardo)).state().doc("the dart loaded, or none");
    d.field(ENGINE_MEMBER(fuerza)).unit("N s").range(0, std::nullopt).doc("launch impulse");
    d.field(ENGINE_MEMBER(plantillaDardo)).doc("a dart copied for the advert's reload");
    d.field(ENGINE_MEMBER(shootPoint)).doc("where a loaded dart sits and faces");
    d.field(ENGINE_MEMBER(pistola)).doc("what a loaded dart is parented to");
    d.field(ENGINE_MEMBER(tiempoActualEnElUltimoDisparo)).state().unit("s").doc("last shot");
}

// ---- Dardo

void Dardo::MyUpdate() {
    const Bambu* gun = carriedWeapon<Bambu>();
    accion = gun && !gun->cargada ? Accion::Agarrar : Accion::SinAccion;
}

void Dardo::accion_general() {
    Bambu* gun = carriedWeapon<Bambu>();
    if (!gun || gun->cargada) return;
    gun->asignar_dardo(*this);
    // A dart taken back before it hit anything must not treat its next bump as a shot.
    disparado = false;
    play("take_item");
}

void Dardo::onCollisionEnter(const engine::Collision& collision) {
    if (!disparado) return Objeto::onCollisionEnter(collision);
    // Cleared at the first hit, so later bounces are handled as those of an ordinary object.
    disparado = false;
    engine::GameObject& hit = collision.gameObject();
    for (const char* tag : {"Hueso", "Pig", "Police", "Scientist", "Rebecca"}) {
        if (!hit.compareTag(tag)) continue;
        // The tag is tested on the object hit, while the receiver may sit on one of its parents. A
        // tagged hit ends here without the cut sound, even when no receiver is found.
        if (Disparable* receiver = Arma::receptor(hit))
            receiver->OnShootTranquilizer(collision.collider->transform());
        return;
    }
    if (engine::AudioManager* audio = engine::AudioManager::current())
        audio->playCueAt("cut", transform().position());
}

void Dardo::describe(engine::Describe<Dardo>& d) {
    d.doc("a tranquilliser dart: loads the carried empty blowgun; shot, puts to sleep");
    d.field(ENGINE_MEMBER(disparado)).state().doc("in flight from the blowgun");
}

// ---- Cartucho

void Cartucho::MyUpdate() {
    const Escopeta* gun = carriedWeapon<Escopeta>();
    // Worked out anew on each update, so the cartridge can be taken only while an empty shotgun is
    // in hand.
    accion = gun && !gun->cargada ? Accion::Agarrar : Accion::SinAccion;
}

void Cartucho::accion_general() {
    Escopeta* gun = carriedWeapon<Escopeta>();
    if (!gun || gun->cargada) return;
    play("shotgun_reload");
    gun->asignar_cartucho();
    // Only switched off, not destroyed; a dart, by contrast, stays in the scene as the loaded one.
    gameObject().setActive(false);
}

void Cartucho::describe(engine::Describe<Cartucho>& d) {
    d.doc("a shotgun cartridge: reloads the carried empty shotgun");
}

} // namespace game
