// Model: what a glTF file holds, ready for the engine: the node tree (names, local poses, which
// node draws which mesh with which skin), meshes in the engine's space with their materials and
// textures, skins (joints and bind matrices) and animation clips with their events.
//
// glTF is right-handed and the engine left-handed; both have +Y up and the model's front along
// +Z, so loading mirrors X: positions and normals negate x, rotations negate their y and z.
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ModelNode {
    std::string name;
    std::string path; // from the model's root object: "Hips/Spine"
    int parent = -1;  // node index; -1 for a root of the model's scene
    std::vector<int> children;
    glm::vec3 position{0.0f}; // local, metres
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int mesh = -1; // index into meshes
    int skin = -1; // index into skins; the mesh is bent by it
};

// One draw of a mesh: its triangles with one material.
struct ModelPrimitive {
    std::shared_ptr<const MeshData> mesh;
    Material material;
};

struct ModelMesh {
    std::string name;
    std::vector<ModelPrimitive> primitives;
};

struct ModelSkin {
    std::string name;
    std::vector<int> joints;            // node indices
    std::vector<glm::mat4> inverseBind; // per joint: mesh space to joint space, bind pose
};

struct Model {
    std::string file; // where it was read from, for messages
    std::vector<ModelNode> nodes;
    std::vector<int> roots; // the nodes of the model's scene, in order; the tree hangs off them
    std::vector<ModelMesh> meshes;
    std::vector<ModelSkin> skins;
    std::vector<std::shared_ptr<const AnimationClip>> clips; // named after the animations

    std::shared_ptr<const AnimationClip> clip(std::string_view name) const;
    // The node at a path ("Hips/Spine"), or -1.
    int findNode(std::string_view path) const;
};

} // namespace engine
