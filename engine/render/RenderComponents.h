// Registration of the renderer's component types for scene files and the console.
#pragma once

#include "engine/core/ComponentRegistry.h"

namespace engine {

// MeshRenderer, SkinnedMeshRenderer, Camera, Light, ImageEffect, PostEffect, VideoPlayer,
// CullingCell and CullingPortal.
void registerRenderComponents(ComponentRegistry& registry);

} // namespace engine
