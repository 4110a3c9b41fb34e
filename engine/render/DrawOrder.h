// DrawOrder: which moving renderers a camera draws and in what order, kept apart from GL so
// that tests can check it. A renderer is kept when its bounding sphere touches the camera's
// frustum; opaque ones are drawn first, in scene order (the depth pre-pass already spares
// overdraw), then see-through ones from far to near so that they blend over each other. Static
// batches go by look, then near to far.
#pragma once

#include "engine/render/Frustum.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <vector>

namespace engine {

struct BoundingSphere {
    glm::vec3 centre{0.0f}; // metres, world space
    float radius = 0.0f;
};

// A mesh's local bounding sphere placed by its model matrix: the centre moved, the radius grown
// by the largest scale of the three axes (so that it still holds the mesh).
BoundingSphere worldBounds(const glm::mat4& model, const glm::vec3& localCentre, float localRadius);

struct DrawCandidate {
    BoundingSphere bounds;
    bool seeThrough = false; // alpha below one: blended, drawn after the opaque ones
};

struct DrawItem {
    std::size_t index = 0; // into the candidates
    float distance = 0.0f; // metres from the eye to the sphere's centre
    bool seeThrough = false;
};

// The candidates whose spheres touch the frustum, in the order given.
std::vector<DrawItem> cullToFrustum(const Frustum& frustum, const glm::vec3& eye,
                                    const std::vector<DrawCandidate>& candidates);

// Opaque items first, keeping their order; then see-through items from far to near (equal
// distances keep their order).
void sortForDrawing(std::vector<DrawItem>& items);

// A static batch a camera draws: the look it is drawn with (batches drawn with the same program
// and material share one) and the distance from the eye to the nearest point of its sphere.
struct BatchInView {
    std::size_t index = 0;
    int look = 0;
    float nearEdge = 0.0f; // metres
};

// Batches of one look together, in the order of the looks, and near to far within a look: on
// software GL a change of program or material between draws costs more than the overdraw a
// strict near-to-far order saves.
void sortBatches(std::vector<BatchInView>& batches);

} // namespace engine
