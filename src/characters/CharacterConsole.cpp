// `butcher`: the butcher's state at a glance, and his debug view on and off.
#include "characters/CharacterConsole.h"

#include "characters/VorhaskBehaviour.h"
#include "engine/data/ConsoleCommands.h"

namespace game {

namespace {

engine::Json summary(const VorhaskBehaviour& b) {
    const auto* state = enumInfo(static_cast<VorhaskBehaviour::VorhaskState*>(nullptr))
                            .nameOf(static_cast<std::int32_t>(b.state()));
    return engine::Json{{"state", state ? *state : "?"},
                        {"position", engine::console::vec3Json(b.transform().position())},
                        {"destination", b.hasDestination()
                                            ? engine::console::vec3Json(b.destination())
                                            : engine::Json(nullptr)},
                        {"canSeeTarget", b.canSeeTarget},
                        {"noisesHeard", b.noisesHeard},
                        {"stuckRecoveries", b.stuckRecoveries},
                        {"debugView", b.debugView}};
}

} // namespace

void registerCharacterConsoleCommands(engine::ConsoleCommands& commands) {
    commands.add("butcher", "butcher [debug on|off]",
                 [](std::string_view args) -> engine::ConsoleReply {
                     VorhaskBehaviour* b = VorhaskBehaviour::instance.get();
                     if (!b) return engine::errorReply("butcher: the scene has no butcher");
                     std::string_view rest = engine::console::trim(args);
                     if (rest.empty()) return engine::okReply(summary(*b));
                     const std::string_view word = engine::console::nextToken(rest);
                     const std::string_view value = engine::console::trim(rest);
                     if (word != "debug" || (value != "on" && value != "off"))
                         return engine::errorReply("butcher: usage: butcher [debug on|off]");
                     b->debugView = value == "on";
                     return engine::okReply(summary(*b));
                 });
}

} // namespace game
