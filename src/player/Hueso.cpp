// Hueso and DispararRigidbody: grabbing, letting go of and throwing a body part.
#include "player/Hueso.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Physics.h"
#include "player/Cartera.h"
#include "player/ObjetosEnMano.h"

#include <glm/geometric.hpp>

namespace game {

// Keeps the carrier's body-part slot and the hand display in step while a part is taken and
// released, and throws a part with a short-lived spring. Taking runs through accion_general, which
// first releases whatever the carrier holds; accion_secundaria undoes it. A throw starts in
// disparar, which casts a ray, puts a kinematic carrier along it and ties the body to that
// carrier, and a timed call to desenganchar unties it.
void Hueso::awake() {
    Elemento::awake();
    body = engine::Ref<engine::Rigidbody>(getComponent<engine::Rigidbody>());
    collider = engine::Ref<engine::Collider>(getComponent<engine::Collider>());
}

void Hueso::accion_general() {
    Cartera* c = Cartera::cartera.get();
    SKIP_IF(!c, "no carrier in the scene");
    // This must come before the slot is filled: if the thing held is another Hueso, its
    // accion_secundaria clears the slot and empties the hands, which would undo the two steps
    // below.
    if (Elemento* held = c->obtener_contenido()) held->accion_secundaria(false);
    c->hueso_en_mano = engine::Ref<Hueso>(this);
    ObjetosEnMano::activar_elemento(&gameObject(), "agarrar", "E_Agarrar");
}

void Hueso::accion_secundaria(bool expulsarHaciaAdelante) {
    Cartera* c = Cartera::cartera.get();
    // Only the part that fills the slot may empty it, so releasing a different one leaves the held
    // part and the hand alone.
    if (c && c->hueso_en_mano.get() == this) {
        c->hueso_en_mano = nullptr;
        ObjetosEnMano::vaciar_manos();
    }
    Elemento::accion_secundaria(expulsarHaciaAdelante);
}

void Hueso::describe(engine::Describe<Hueso>& d) {
    d.doc("a body part the player grabs and drags");
    d.field(ENGINE_MEMBER(body)).state().doc("its body, taken at creation");
    d.field(ENGINE_MEMBER(collider)).state().doc("its collider, taken at creation");
}

void DispararRigidbody::awake() {
    body = engine::Ref<engine::Rigidbody>(getComponent<engine::Rigidbody>());
}

void DispararRigidbody::disparar(glm::vec3 origen, glm::vec3 direccion, float fuerza,
                                 glm::vec3 posicion_hueso) {
    const glm::vec3 dir =
        glm::length(direccion) <= 0.00001f ? glm::vec3{0.0f} : glm::normalize(direccion);
    const auto hit = engine::Physics::raycast(
        origen, dir, alcance, {engine::LayerMask::getMask({"Estatico", "Techo"}), false});
    if (!hit) return;
    if (!joint) {
        engine::GameObject& carrier = gameObject().scene().createObject("Rigidbody Arrastrador");
        auto& carrierBody = carrier.addComponent<engine::Rigidbody>();
        // Kinematic, so the spring moves the body part and not the carrier.
        carrierBody.setIsKinematic(true);
        carrierBody.setCollisionDetectionMode(
            engine::CollisionDetectionMode::ContinuousSpeculative);
        auto& spring = carrier.addComponent<engine::SpringJoint>();
        spring.autoConfigureConnectedAnchor = false;
        joint = engine::Ref<engine::SpringJoint>(&spring);
    }
    const float a = glm::distance(origen, posicion_hueso);
    const float h = glm::distance(origen, hit->point);
    const float b = glm::distance(posicion_hueso, hit->point);
    // The pull point lies fuerza beyond the bone's distance, unless that passes the surface hit.
    // With the bone on the ray at 2, the hit at 10 and fuerza 5, it is at 7; with fuerza 12, 14
    // exceeds 10, so 2 + 8 puts it on the surface.
    const float along = a + fuerza > h ? a + b : a + fuerza;
    joint->transform().setPosition(origen + dir * along);
    joint->connectedBody = body;
    joint->changed();
    invoke("desenganchar", tiempoEnganchado, [this] { desenganchar(); });
}

// Only the connection is dropped; the carrier and its spring stay for the next throw.
void DispararRigidbody::desenganchar() {
    if (engine::SpringJoint* spring = joint.get()) {
        spring->connectedBody = nullptr;
        spring->changed();
    }
}

void DispararRigidbody::describe(engine::Describe<DispararRigidbody>& d) {
    d.doc("throws a body part: a spring pulls it briefly towards a point along a ray");
    d.field(ENGINE_MEMBER(joint)).state().doc("the carrier's spring, made at the first throw");
    d.field(ENGINE_MEMBER(body)).state().doc("the body part's own body");
    d.method(ENGINE_MEMBER(desenganchar)).doc("lets go of the body part");
}

} // namespace game
