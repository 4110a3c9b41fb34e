// Registration of every engine module's component types and console commands.
#include "engine/app/EngineModules.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/BlendShapes.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/audio/AudioComponents.h"
#include "engine/model/ModelConsole.h"
#include "engine/model/ModelRenderer.h"
#include "engine/nav/NavConsole.h"
#include "engine/nav/NavGraph.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsConsole.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderConsole.h"
#include "engine/ui/Widgets.h"

namespace engine {

// Both functions here only forward: the caller passes its registry or command table, and each
// module adds its own entries to it. Nothing is kept between calls.
void registerEngineComponents(ComponentRegistry& registry) {
    registerCoreComponents(registry);
    registerPhysicsComponents(registry);
    registerNavComponents(registry);
    registerAudioComponents(registry);
    registerRenderComponents(registry);
    registerUiComponents(registry);
    registerModelComponents(registry);
    // These four animation types have no module function of their own in this list, so they are
    // added one by one. A new component type that no module function covers needs its own line
    // here.
    registry.add<Animator>();
    registry.add<Animation>();
    registry.add<PlayableDirector>();
    registry.add<BlendShapes>();
}

// Physics, navigation, render and model are the modules that add commands here.
void registerEngineConsoleCommands(ConsoleCommands& commands) {
    registerPhysicsConsoleCommands(commands);
    registerNavConsoleCommands(commands);
    registerRenderConsoleCommands(commands);
    registerModelConsoleCommands(commands);
}

} // namespace engine
