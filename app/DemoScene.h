// The demo scene: a small lit farmyard of procedural meshes (about 20,000 triangles) with
// four lights, fog, two box-bone puppets walking (their footsteps are logged), an eye that
// blinks through its eyelid's blend shape, the navmesh drawn in debug lines and a few UI
// widgets; what the window shows until the game's scenes exist, and what the renderer
// benchmark draws.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class GameObject;
class Scene;

void buildDemoScene(Scene& scene);

// Draws a puppet's bone boxes (PuppetBox) as one mesh on the puppet's own mesh renderer, made
// again after the animator has posed the bones each frame: one draw for the whole puppet
// rather than one per bone.
class PuppetSkin : public Behaviour {
    ENGINE_COMPONENT(PuppetSkin, Behaviour)
public:
    // Remakes the mesh from where the bones are now (in the puppet's space).
    void rebuild();

protected:
    void lateUpdate() override;
};

// Gives a puppet (see createPuppet) a mesh renderer with `material` and a PuppetSkin.
void addPuppetMeshes(GameObject& puppet, const Material& material);

} // namespace engine
