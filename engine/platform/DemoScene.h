// The demo scene: a small lit farmyard of procedural meshes (about 20,000 triangles) with
// four lights, fog and a few UI widgets; what the window shows until the game's scenes exist,
// and what the renderer benchmark draws.
#pragma once

namespace engine {

class Scene;

void buildDemoScene(Scene& scene);

} // namespace engine
