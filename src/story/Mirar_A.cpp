// Mirar_A: following a target, and the one smooth turn with its zoom, stepped at each physics
// step on game time.
#include "story/Mirar_A.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "ui/SimpleCamController.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// The signed difference from angle `a` to angle `b` the short way round, degrees.
float deltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

} // namespace

void Mirar_A::update() {
    if (tipo == Tipo::Estatico) {
        if (const engine::Transform* target = objetivo.get()) transform().lookAt(*target);
        return;
    }
    if (activado) serve();
}

void Mirar_A::serve() {
    activado = false;
    const engine::Transform* target = objetivo.get();
    if (!target) {
        engine::Log::warning("Mirar_A on {}: no target to turn to", gameObject().name());
        return;
    }
    const glm::vec3 towards = target->position() - transform().position();
    if (glm::length(towards) < 1e-5f) return;
    const glm::quat look = engine::lookRotation(glm::normalize(towards));
    turn_ = Turn{};
    turn_.active = true;
    if (eje == Eje::Todos) {
        turn_.wholeRotation = true;
        turn_.to = look;
        startZoom(kZoomInDegrees, kZoomInSeconds, true);
    } else {
        turn_.axis = static_cast<int>(eje);
        turn_.target = engine::quatToEuler(look)[turn_.axis]; // 0..360
    }
    // The player looks where he is turned to.
    if (SimpleCamController* look = SimpleCamController::instance.get()) look->canLook = false;
}

void Mirar_A::startZoom(float to, float duration, bool thenBack) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    zoom_ = Zoom{true, camera->fieldOfView, to, duration, 0.0f, thenBack};
}

void Mirar_A::fixedUpdate() {
    const float dt = engine::gameTime().fixedDeltaTime();
    if (turn_.active) {
        turn_.elapsed += dt;
        const float t = turn_.elapsed / kTurnSeconds;
        if (turn_.wholeRotation) {
            transform().setRotation(
                glm::slerp(transform().rotation(), turn_.to, std::min(t, 1.0f)));
        } else {
            // Only the chosen angle moves, the short way round: blending the three angles as
            // one vector would drag the other two along while the turn's angle grows.
            glm::vec3 e = transform().eulerAngles();
            e[turn_.axis] += deltaAngle(e[turn_.axis], turn_.target) * std::min(t, 1.0f);
            transform().setEulerAngles(e);
        }
        // Each step blends from where the object is by a growing share: no snap at the end.
        if (turn_.elapsed >= kTurnSeconds) turn_.active = false;
    }
    if (zoom_.active) {
        engine::Camera* camera = engine::Camera::main();
        if (!camera) {
            zoom_.active = false;
            return;
        }
        zoom_.elapsed += dt;
        const float t = std::clamp(zoom_.elapsed / zoom_.duration, 0.0f, 1.0f);
        camera->fieldOfView = zoom_.from + t * (zoom_.to - zoom_.from);
        if (zoom_.elapsed >= zoom_.duration) {
            camera->fieldOfView = zoom_.to;
            zoom_.active = false;
            if (zoom_.thenBack) startZoom(kZoomOutDegrees, kZoomOutSeconds, false);
        }
    }
}

void Mirar_A::describe(engine::Describe<Mirar_A>& d) {
    d.doc("turns an object towards a target: every frame, or once smoothly with a zoom");
    d.field(ENGINE_MEMBER(tipo)).doc("Estatico follows every frame; Suave turns once when asked");
    d.field(ENGINE_MEMBER(eje)).doc("the Euler angle a smooth turn moves, or Todos for all");
    d.field(ENGINE_MEMBER(objetivo)).doc("the target to look at");
    d.field(ENGINE_MEMBER(activado)).doc("a request for one smooth turn; cleared when served");
    d.method(ENGINE_MEMBER(Turning)).doc("a smooth turn is being stepped");
    d.method(ENGINE_MEMBER(Zooming)).doc("the main camera's zoom is being stepped");
}

} // namespace game
