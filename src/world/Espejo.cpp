// Espejo: breaking the mirror.
#include "world/Espejo.h"

#include "engine/core/Engine.h"
#include "player/Cartera.h"
#include "world/Cerraduras.h"
#include "world/Martillo.h"
#include "world/Utileria.h"

namespace game {

// Breaks a mirror once, swapping the intact glass for loose shards and completing its puzzle.
// MyUpdate offers Romper while the hammer is carried and the glass is whole, and accion_general
// asks for the hammer again before it calls romper. romper itself asks for no tool, and
// ya_esta_roto makes later calls return at once.
void Espejo::awake() {
    Elemento::awake();
    box_collider = engine::Ref<engine::BoxCollider>(getComponent<engine::BoxCollider>());
}

void Espejo::MyUpdate() {
    accion = !ya_esta_roto && Cartera::lleva<Martillo>() ? Accion::Romper : Accion::SinAccion;
}

void Espejo::accion_general() {
    if (Cartera::lleva<Martillo>()) romper();
}

void Espejo::romper() {
    if (ya_esta_roto) return;
    utileria::mostrar(cristal.get(), false);
    utileria::mostrar(cristales.get(), true);
    utileria::mostrar(cristales_bordes.get(), true);
    engine::Random& random = engine::random();
    for (const auto& shard : vidrios) {
        engine::Rigidbody* body = shard.get();
        if (!body) continue;
        utileria::soltarCuerpo(body);
        // x and y are drawn for each shard between -1 and 1 while z stays at -3, so the shards
        // tumble differently but share one main spin.
        body->setAngularVelocity({random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f), -3.0f});
    }
    if (engine::AudioSource* source = fuente_de_sonido.get()) source->play();
    if (engine::BoxCollider* c = box_collider.get()) c->setEnabled(false);
    // Set before setEnabled: leaving the registry takes a quarter second, and a MyUpdate in that
    // time must find the mirror broken, or a carried hammer would bring Romper back.
    ya_esta_roto = true;
    accion = Accion::SinAccion;
    setEnabled(false);
    cerraduras::completar(PUZZLE_TYPE::ACCESO_CAJA_FUERTE);
    utileria::sonarEn("break_mirror", transform().position());
}

void Espejo::describe(engine::Describe<Espejo>& d) {
    d.doc("the mirror over the safe, broken with the hammer or a shot");
    d.field(ENGINE_MEMBER(vidrios)).doc("the shards' bodies, let fall when it breaks");
    d.field(ENGINE_MEMBER(fuente_de_sonido)).doc("an audio source played when it breaks");
    d.field(ENGINE_MEMBER(box_collider)).state().doc("its collider, taken at creation");
    d.field(ENGINE_MEMBER(ya_esta_roto)).state().doc("broken for good");
    d.field(ENGINE_MEMBER(cristales)).doc("the broken glass, shown once broken");
    d.field(ENGINE_MEMBER(cristales_bordes)).doc("the broken glass's edges");
    d.field(ENGINE_MEMBER(cristal)).doc("the intact glass");
    d.method(ENGINE_MEMBER(romper)).doc("it breaks");
}

} // namespace game
