// Noche: the farm's night look. While it is enabled the scene's ambient light and fog colour are
// the night's (a dim blue that lets a lamp's warm pool stand out); when it goes, the look the
// scene had before comes back, so a menu scene loaded after the farm is not left in the dark.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <optional>

namespace game {

class Noche : public engine::Behaviour {
    ENGINE_COMPONENT(Noche, engine::Behaviour)
public:
    engine::Color ambientLight{0.05f, 0.06f, 0.09f, 1.0f};
    engine::Color fogColor{0.02f, 0.025f, 0.04f, 1.0f};

    static void describe(engine::Describe<Noche>& d);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    struct Look {
        engine::Color ambient, fog;
    };
    std::optional<Look> before_; // the look taken over while enabled
};

} // namespace game
