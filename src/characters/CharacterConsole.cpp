// `butcher`: the butcher's state at a glance, and his debug view on and off. `hiding`: the
// player's hiding spot, and getting in or out of it as the hide button does.
#include "characters/CharacterConsole.h"

#include "characters/FastHide.h"
#include "characters/VorhaskBehaviour.h"
#include "engine/data/ConsoleCommands.h"
#include "player/Jugador.h"
#include "ui/UI_Canvas.h"

namespace game {

namespace {

// Adds two console commands that report on the butcher and on the player's hiding spot as JSON,
// and change them on request. Each handler looks its character up anew on every call, so a scene
// without one gives an error reply instead of a null access. With no argument a command just
// reports; with a valid one it acts and then replies with the same summary, which shows the state
// after the change.
engine::Json summary(const VorhaskBehaviour& b) {
    // The pointer is null because just its type matters here: it selects the enum whose value
    // names are wanted. A value without a name is reported as "?".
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

// Works with any of the spot, the UI, the button and the butcher absent: a missing spot gives a
// null name, and the others give false.
engine::Json hidingSummary(const Jugador& j) {
    const FastHide* spot = j.currentFastHidding.get();
    const UI_Canvas* ui = UI_Canvas::ui_canvas.get();
    const engine::GameObject* button = ui ? ui->esconderse.get() : nullptr;
    const VorhaskBehaviour* b = VorhaskBehaviour::instance.get();
    return engine::Json{
        {"spot", spot ? engine::Json(spot->gameObject().name()) : engine::Json(nullptr)},
        {"hidden", j.isHidden},
        {"hiddenHere", spot && spot->isHiddenHere},
        {"button", button && button->activeInHierarchy()},
        {"sawPlayerHiding", b && b->sawPlayerHiding}};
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
                     // What is left after the first word must be exactly the value, so "debug"
                     // alone, or "debug on now", ends in the usage error.
                     const std::string_view value = engine::console::trim(rest);
                     if (word != "debug" || (value != "on" && value != "off"))
                         return engine::errorReply("butcher: usage: butcher [debug on|off]");
                     b->debugView = value == "on";
                     return engine::okReply(summary(*b));
                 });
    commands.add("hiding", "hiding [in|out]", [](std::string_view args) -> engine::ConsoleReply {
        Jugador* j = Jugador::find();
        if (!j) return engine::errorReply("hiding: the scene has no player");
        const std::string_view word = engine::console::trim(args);
        if (word.empty()) return engine::okReply(hidingSummary(*j));
        if (word != "in" && word != "out")
            return engine::errorReply("hiding: usage: hiding [in|out]");
        FastHide* spot = j->currentFastHidding.get();
        if (!spot) return engine::errorReply("hiding: the player stands at no hiding spot");
        // Esconderse() toggles, so a request for the state the player is already in must stop
        // here, or "in" would bring a hidden player out. With "in" and isHiddenHere true both
        // sides are true and the command refuses; with "out" and false both are false and it
        // refuses too.
        if ((word == "in") == spot->isHiddenHere)
            return engine::errorReply(word == "in" ? "hiding: the player hides there already"
                                                   : "hiding: the player is not hidden there");
        FastHide::Esconderse(j);
        return engine::okReply(hidingSummary(*j));
    });
}

} // namespace game
