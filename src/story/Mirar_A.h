// Mirar_A: turns an object, usually a camera, towards a target. Estatico follows the target
// every frame; Suave turns once, smoothly, when asked (`activado`, set by the scene or an
// animation): one Euler angle, or the whole rotation with a quick zoom of the main camera in to
// 25 degrees and back out to 60, after which the player's look is held still.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace game {

class Mirar_A : public engine::Behaviour {
    ENGINE_COMPONENT(Mirar_A, engine::Behaviour)
public:
    ENGINE_NESTED_ENUM(Tipo, Estatico = 0, Suave = 1)
    ENGINE_NESTED_ENUM(Eje, X = 0, Y = 1, Z = 2, Todos = 3)

    static constexpr float kTurnSeconds = 0.25f;
    static constexpr float kZoomInSeconds = 0.5f;
    static constexpr float kZoomOutSeconds = 1.0f;
    static constexpr float kZoomInDegrees = 25.0f;
    static constexpr float kZoomOutDegrees = 60.0f;

    Tipo tipo = Tipo::Estatico;
    Eje eje = Eje::Todos;
    engine::Ref<engine::Transform> objetivo;
    bool activado = false; // a request for one smooth turn; cleared when served

    // Whether a smooth turn or a zoom is still being stepped.
    bool Turning() const { return turn_.active; }
    bool Zooming() const { return zoom_.active; }

    static void describe(engine::Describe<Mirar_A>& d);

protected:
    void update() override;
    void fixedUpdate() override;

private:
    struct Turn {
        bool active = false;
        bool wholeRotation = false;
        int axis = 0;             // the Euler angle a one-angle turn moves
        float target = 0.0f;      // that angle's value, degrees
        glm::quat to{1, 0, 0, 0}; // the whole turn's rotation
        float elapsed = 0.0f;
    } turn_;
    struct Zoom {
        bool active = false;
        float from = 0.0f, to = 0.0f, duration = 0.0f, elapsed = 0.0f;
        bool thenBack = false; // the zoom back out follows
    } zoom_;

    void serve();
    void startZoom(float to, float duration, bool thenBack);
};

} // namespace game
