// Camera: renders the scene from its object's position, looking along its forward (+Z).
// Several cameras draw in order of depth; the main camera is the enabled one tagged
// "MainCamera" (null when there is none).
#pragma once

#include "engine/core/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine {

ENGINE_ENUM(CameraClearFlags, Skybox, SolidColor, Depth, Nothing)

class Camera : public Behaviour {
    ENGINE_COMPONENT(Camera, Behaviour)
public:
    float fieldOfView = 60.0f;    // vertical, degrees, 1..179
    float nearClipPlane = 0.3f;   // metres, > 0
    float farClipPlane = 1000.0f; // metres, > near
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f}; // viewport x, y, width, height in 0..1 of the screen
    float depth = 0.0f;                     // cameras draw from lowest to highest

    // View matrix (world to camera, left-handed, looking along +Z).
    glm::mat4 viewMatrix() const;
    // Projection to GL clip space for a viewport of this aspect (width / height).
    glm::mat4 projectionMatrix(float aspect) const;
    // Pixel of a world point on a screen of `screen` pixels (origin bottom-left) and its
    // distance along the view (z, metres; negative behind the camera).
    glm::vec3 worldToScreenPoint(const glm::vec3& world, const glm::vec2& screen) const;

    static void describe(Describe<Camera>& d);

    static Camera* main();
    // Enabled cameras sorted by depth (stable for equal depths).
    static std::vector<Camera*> allCameras();

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
