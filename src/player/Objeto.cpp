// Objeto: carrying, dropping, throwing and landing.
#include "player/Objeto.h"

#include "characters/VorhaskBehaviour.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "player/Cartera.h"
#include "player/ObjetosEnMano.h"

#include <algorithm>

namespace game {

namespace {

// Moves a carried thing between the single hand slot in Cartera and the world. Taking it fills the
// slot and deactivates the object; letting go clears the slot, reactivates the object at the
// camera and gives its body a velocity. Both releases set arrojado, which lets onCollisionEnter
// react until a hard-floor landing clears it. In water, onTriggerStay eases the object to the
// surface and schedules dormir_rigidbody, whose settings makeDynamic reverses at the next release.
engine::Transform* camera() {
    engine::Camera* cam = engine::Camera::main();
    return cam ? &cam->transform() : nullptr;
}

// A tag outside this list, such as "metal", is no landing: the object stays in flight and can
// still be heard on a later contact.
bool isHardFloor(const engine::GameObject& g) {
    return g.compareTag("wood") || g.compareTag("Escalera") || g.compareTag("brick") ||
           g.compareTag("grass");
}

} // namespace

// Solido leaves the switch for the shared last return, so a value outside the enum also gets the
// solid cue instead of no string.
const char* Objeto::cueOf(SonidoAlCaer sonido) {
    switch (sonido) {
    case SonidoAlCaer::Vidrio:
        return "item_fall_vidrio";
    case SonidoAlCaer::Can:
        return "item_fall_can";
    case SonidoAlCaer::Leather:
        return "item_fall_leather";
    case SonidoAlCaer::Wood:
        return "item_fall_wood";
    case SonidoAlCaer::Paper:
        return "item_fall_paper";
    case SonidoAlCaer::Ceramic:
        return "item_fall_ceramic";
    case SonidoAlCaer::Solido:
        break;
    }
    return "item_fall_solido";
}

void Objeto::awake() {
    Elemento::awake();
    // Kept for the object's lifetime. Without a body the object can still be taken and released;
    // it just gets no velocity or physics settings.
    rb = engine::Ref<engine::Rigidbody>(getComponent<engine::Rigidbody>());
}

bool Objeto::enMano() const {
    const Cartera* c = Cartera::cartera.get();
    return c && c->objeto_en_mano.get() == this;
}

void Objeto::accion_general() {
    // What is already held must let go before agarrar_objeto overwrites the slot. Otherwise the
    // former object would stay deactivated with no slot pointing to it. For an Objeto, false means
    // the gentle drop.
    if (Cartera* c = Cartera::cartera.get())
        if (Elemento* held = c->obtener_contenido()) held->accion_secundaria(false);
    agarrar_objeto();
}

void Objeto::agarrar_objeto() {
    // An object caught in mid-flight must not count as thrown while it is in the hand.
    arrojado = false;
    Cartera* c = Cartera::cartera.get();
    SKIP_IF(!c, "no carrier in the scene");
    c->objeto_en_mano = engine::Ref<Objeto>(this);
    // The parent is left alone here; soltar_objeto detaches the object when it comes back.
    gameObject().setActive(false);
    if (engine::AudioManager* audio = engine::AudioManager::current()) audio->playCue("take_item");
}

// Releases only if this object is in the hand: true throws it along the view at 5 m/s, false lets
// it go at 1 m/s. The base action runs in both cases, and also when nothing was released.
void Objeto::accion_secundaria(bool expulsarHaciaAdelante) {
    if (enMano()) {
        // Down is the camera's own, so it tilts with the view. With no main camera, world down and
        // +z stand in.
        const engine::Transform* cam = camera();
        const glm::vec3 down = cam ? -cam->up() : glm::vec3{0, -1, 0};
        const glm::vec3 forward = cam ? cam->forward() : glm::vec3{0, 0, 1};
        if (expulsarHaciaAdelante)
            soltar_objeto({0, -0.1f, 0}, forward, 5.0f);
        else
            soltar_objeto({0, -0.3f, 0}, down, 1.0f);
    }
    Elemento::accion_secundaria(expulsarHaciaAdelante);
}

// Undoes dormir_rigidbody, so an object taken while resting on water falls and collides again.
void Objeto::makeDynamic() {
    engine::Rigidbody* body = rb.get();
    if (!body) return;
    body->setIsKinematic(false);
    body->setCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    body->setUseGravity(true);
}

void Objeto::soltar_objeto(glm::vec3 desfaseDeLaCamara, glm::vec3 direccion, float fuerza) {
    // Emptying the slot first makes enMano() false for the rest of the release, including the base
    // action that follows it.
    if (Cartera* c = Cartera::cartera.get()) c->objeto_en_mano = nullptr;
    ObjetosEnMano::vaciar_manos();
    const engine::Transform* cam = camera();
    transform().setParent(nullptr, true); // out of the drawer or shelf it was taken from
    // The offset is along world axes: {0, -0.1, 0} is 10 cm below the camera however it is
    // pitched. It is placed before activation, so it does not reappear at its old spot. With no
    // camera it stays where it is.
    if (cam) transform().setPosition(cam->position() + desfaseDeLaCamara);
    gameObject().setActive(true);
    makeDynamic();
    if (engine::Rigidbody* body = rb.get()) {
        // Needs a direction of length 1 for fuerza to be the speed in m/s.
        body->setVelocity(direccion * fuerza);
        engine::Random& random = engine::random();
        // Whole turns per second from -3 to 2 on each axis, as a hand lets go.
        body->setAngularVelocity({static_cast<float>(random.range(-3, 3)),
                                  static_cast<float>(random.range(-3, 3)),
                                  static_cast<float>(random.range(-3, 3))});
    }
    arrojado = true;
}

// Uses neither the hand slot, the hand models nor the camera: the object falls from its present
// position with no push. It still counts as in flight, so its landing is heard like a player's
// drop.
void Objeto::soltar_objeto_police() {
    transform().setParent(nullptr, true);
    gameObject().setActive(true);
    makeDynamic();
    arrojado = true;
}

void Objeto::onCollisionEnter(const engine::Collision& collision) {
    if (!arrojado) return;
    engine::GameObject& hit = collision.gameObject();
    engine::AudioManager* audio = engine::AudioManager::current();
    // The splash leaves arrojado set, so the object can still make its landing noise if it reaches
    // a hard floor later.
    if (hit.compareTag("agua")) {
        if (audio) audio->playCueAttached("item_fall_water", transform());
        return;
    }
    // Neither case clears arrojado; a light object keeps it until it is taken again.
    if (!isHardFloor(hit) || liviano) return;
    ultimoRuido = transform().position();
    ++ruidos;
    if (VorhaskBehaviour* butcher = VorhaskBehaviour::instance.get())
        butcher->AddNoise(ultimoRuido, landingNoiseDistance, "");
    engine::Log::info("noise: {} landed at ({:.2f}, {:.2f}, {:.2f}), heard {} m away",
                      gameObject().name(), ultimoRuido.x, ultimoRuido.y, ultimoRuido.z,
                      landingNoiseDistance);
    // One release gives one noise: later bounces stop at the first check of this method.
    arrojado = false;
    if (audio) audio->playCueAttached(cueOf(sonidoAlCaer), transform());
}

void Objeto::onTriggerStay(engine::Collider& other) {
    if (!other.gameObject().compareTag("agua")) return;
    glm::vec3 p = transform().position();
    const float surface = other.transform().position().y;
    // The step is a fraction of the remaining distance, so the object slows as it nears the
    // surface: 1 m below with a 0.02 s frame, it rises 2 cm. The cap at 1 keeps a long frame from
    // overshooting.
    const float step = std::min(engine::gameTime().deltaTime(), 1.0f);
    p.y += (surface - p.y) * step;
    transform().setPosition(p);
    const engine::Rigidbody* body = rb.get();
    // This callback repeats while the object is in the water; the check keeps a single rest
    // pending, and a kinematic body needs none.
    if (body && !body->isKinematic() && !isInvoking("dormir_rigidbody"))
        invoke("dormir_rigidbody", 0.5f, [this] { dormir_rigidbody(); });
}

void Objeto::dormir_rigidbody() {
    engine::Rigidbody* body = rb.get();
    // The object may have been taken during the half-second delay; a carried one is left as it is.
    if (!body || enMano()) return;
    body->setIsKinematic(true);
    body->setCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
    body->setUseGravity(false);
}

void Objeto::describe(engine::Describe<Objeto>& d) {
    d.doc("a thing the player carries, drops and throws; heavy ones are heard landing");
    d.field(ENGINE_MEMBER(rb)).state().doc("its body, taken at creation");
    d.field(ENGINE_MEMBER(arrojado)).state().doc("in flight after a drop or throw");
    d.field(ENGINE_MEMBER(liviano)).doc("light: lands silently and makes no noise");
    d.field(ENGINE_MEMBER(sonidoAlCaer)).doc("which landing sound it makes");
    d.field(ENGINE_MEMBER(needsEnableEffectOnDiscover)).doc("shows `efecto` when discovered");
    d.field(ENGINE_MEMBER(efecto)).doc("an effect object shown when the item is discovered");
    d.field(ENGINE_MEMBER(ruidos)).state().doc("how many noises its landings made");
    d.field(ENGINE_MEMBER(ultimoRuido)).state().unit("m").doc("where the last noise was made");
    d.method(ENGINE_MEMBER(agarrar_objeto)).doc("puts it in the hand");
    d.method(ENGINE_MEMBER(soltar_objeto_police)).doc("an officer lets go of it");
    d.method(ENGINE_MEMBER(dormir_rigidbody)).doc("rests it on the water");
}

} // namespace game
