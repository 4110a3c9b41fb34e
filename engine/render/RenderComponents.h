// Registration of the renderer's component types for scene files and the console.
#pragma once

#include "engine/core/ComponentRegistry.h"

namespace engine {

// MeshRenderer, SkinnedMeshRenderer, Camera, Light, ImageEffect and PostEffect.
void registerRenderComponents(ComponentRegistry& registry);

} // namespace engine
