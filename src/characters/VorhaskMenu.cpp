// The butcher of the main menu.
#include "characters/VorhaskMenu.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

// Looks for an animator once, at start, and sets it playing idle1; no per-frame code follows.
void VorhaskMenu::start() {
    anim = gameObject().getComponentInChildren<engine::Animator>(true);
    engine::Animator* a = anim.get();
    // The state is checked as well as the animator, so play is never asked for a state that is not
    // there.
    if (!a || !a->hasState("idle1")) {
        engine::Log::warning("the menu's butcher has no animator with an idle1 state");
        return;
    }
    a->play("idle1");
}

void VorhaskMenu::describe(engine::Describe<VorhaskMenu>& d) {
    d.doc("the butcher behind the main menu: he stands idle");
    d.field(ENGINE_MEMBER(anim)).state().doc("his animator, taken at start");
}

} // namespace game
