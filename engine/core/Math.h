// Rotation conventions of the engine: left-handed (+X right, +Y up, +Z forward), angles in
// degrees, Euler angles applied Z first, then X, then Y (so q = Ry * Rx * Rz), read back in
// [0, 360). A positive yaw turns forward (+Z) towards right (+X); a positive pitch looks down.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

glm::quat eulerToQuat(const glm::vec3& eulerDegrees);
// Euler angles in [0, 360) that rebuild `q` with eulerToQuat.
glm::vec3 quatToEuler(const glm::quat& q);
// An angle in degrees brought into [0, 360).
float wrapAngle360(float degrees);
// The signed difference b - a in degrees, in (-180, 180].
float deltaAngle(float a, float b);
// The rotation whose forward is `forward` and whose up is as close to `up` as possible;
// identity when `forward` is (near) zero.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

inline constexpr glm::vec3 kForward{0, 0, 1};
inline constexpr glm::vec3 kRight{1, 0, 0};
inline constexpr glm::vec3 kUp{0, 1, 0};

} // namespace engine
