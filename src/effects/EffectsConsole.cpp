// `effects [vhs|tv on|off] | effects capture`.
#include "effects/EffectsConsole.h"

#include "effects/CaptureScreen.h"
#include "effects/TV_Effect.h"
#include "effects/VHS_Effect.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

#include <fmt/format.h>

namespace game {

namespace {

using namespace engine::console;

// Parses the arguments of one console command, then switches a post effect on the main camera or
// saves a screenshot. Capture is handled before the camera is looked up, so it does not depend on
// there being one; the other forms do. The bare command and a successful switch both answer with
// the same state report, which is read back from the components.
template <typename Effect>
bool on(const engine::GameObject& camera) {
    // A camera without the component reports false, just like one whose component is disabled.
    const auto* e = camera.getComponent<Effect>();
    return e && e->enabled();
}

engine::ConsoleReply state(const engine::GameObject& camera) {
    return engine::okReply(engine::Json{
        {"camera", camera.name()}, {"vhs", on<VHS_Effect>(camera)}, {"tv", on<TV_Effect>(camera)}});
}

template <typename Effect>
void turn(engine::GameObject& camera, bool wanted) {
    auto* e = camera.getComponent<Effect>();
    // Switching off an effect the camera never had adds no component just to disable it.
    if (!e && !wanted) return;
    if (!e) e = &camera.addComponent<Effect>();
    e->setEnabled(wanted);
}

engine::ConsoleReply effects(std::string_view args) {
    const char* usage = "effects: give nothing, 'vhs on|off', 'tv on|off' or 'capture'";
    const std::string_view which = nextToken(args);
    if (which == "capture") {
        const std::string path = CaptureScreen::Save("vorhask");
        if (path.empty())
            return engine::errorReply("effects capture: no picture is drawn in this run");
        return engine::okReply(path);
    }
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return engine::errorReply("effects: the scene has no main camera");
    engine::GameObject& g = camera->gameObject();
    if (which.empty()) return state(g);
    // The first word is already taken off, and the rest must be exactly on or off: 'vhs on now'
    // leaves 'on now' and gets the usage text.
    const std::string_view onOff = trim(args);
    if ((which != "vhs" && which != "tv") || (onOff != "on" && onOff != "off"))
        return engine::errorReply(usage);
    if (which == "vhs")
        turn<VHS_Effect>(g, onOff == "on");
    else
        turn<TV_Effect>(g, onOff == "on");
    return state(g);
}

} // namespace

void registerEffectsCommands(engine::ConsoleCommands& commands) {
    commands.add("effects", "effects [vhs|tv on|off] | effects capture", effects);
}

} // namespace game
