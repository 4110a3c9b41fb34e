// The demo scene: a small lit farmyard of procedural meshes (about 20,000 triangles) with
// four lights, fog, two box-bone puppets walking (their footsteps are logged), an eye that
// blinks through its eyelid's blend shape, the navmesh drawn in debug lines and a few UI
// widgets; what the window shows until the game's scenes exist, and what the renderer
// benchmark draws.
#pragma once

#include "engine/render/Material.h"

namespace engine {

class GameObject;
class Scene;

void buildDemoScene(Scene& scene);

// Gives every bone of a puppet (see createPuppet) a mesh renderer drawing its PuppetBox.
void addPuppetMeshes(GameObject& puppet, const Material& material);

} // namespace engine
