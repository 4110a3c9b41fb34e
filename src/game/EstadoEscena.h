// EstadoEscena: the night counter of one game scene.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

class EstadoEscena : public engine::Behaviour {
    ENGINE_COMPONENT(EstadoEscena, engine::Behaviour)
public:
    static inline EstadoEscena* estadoEscena = nullptr;

    int GetNightCount() const { return nightCount; }
    // One more capture of the player in this game.
    void AddNight() { ++nightCount; }
    // No lives left: more captures than the game has nights.
    bool SinVidas() const;
    // The night label: "night_x" translated, with each "{0}" replaced by the night count.
    std::string GetNightNumberString() const;

    static void describe(engine::Describe<EstadoEscena>& d);
    ~EstadoEscena() override;

protected:
    void awake() override;

private:
    int nightCount = 0;
};

} // namespace game
