// VorhaskMenu: the butcher standing behind the main menu. He only breathes: his idle clip plays
// from the start.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Animator;
}

namespace game {

class VorhaskMenu : public engine::Behaviour {
    ENGINE_COMPONENT(VorhaskMenu, engine::Behaviour)
public:
    engine::Ref<engine::Animator> anim; // his animator, taken at start

    static void describe(engine::Describe<VorhaskMenu>& d);

protected:
    void start() override;
};

} // namespace game
