// EstadoEscena: the night counter of one game scene.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

class EstadoEscena : public engine::Behaviour {
    ENGINE_COMPONENT(EstadoEscena, engine::Behaviour)
public:
    // The night counter of the running game scene; null outside one.
    static inline engine::Ref<EstadoEscena> estadoEscena;

    int GetNightCount() const { return nightCount; }
    // One more capture of the player in this game.
    void AddNight() { ++nightCount; }
    // No lives left: more captures than the game has nights.
    bool SinVidas() const;
    // The night label: "night_x" translated, with each "{0}" replaced by the night count.
    std::string GetNightNumberString() const;

    static void describe(engine::Describe<EstadoEscena>& d);

protected:
    void awake() override;

private:
    int nightCount = 0;
};

} // namespace game
