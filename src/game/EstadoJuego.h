// EstadoJuego: the options of the current game, chosen in the menu and read by the game scene.
// The first one created survives scene changes; any later one removes itself.
#pragma once

#include "engine/core/Component.h"

namespace game {

class EstadoJuego : public engine::Behaviour {
    ENGINE_COMPONENT(EstadoJuego, engine::Behaviour)
public:
    ENGINE_NESTED_ENUM(Dificultad, Fantasma, Facil, Normal, Dificil, Extrema)

    // The live options object, or null before one is created.
    static inline engine::Ref<EstadoJuego> estadoJuego;

    Dificultad dificultad = Dificultad::Dificil;
    bool bloqueosAdicionales = false;
    bool skipIntro = false;
    bool pisosCrujen = false;
    bool modoFantasma = false;
    bool extraNight = false;
    int nightAmount = 0;

    // Stores the options as given (only nightAmount is derived) and reports the start of a game.
    void EstablecerOpciones(int dif, bool skipIntro, bool bloqueosAdicionales, bool pisosCrujen,
                            bool modoFantasma, bool extra_life);

    // Name of a difficulty as analytics and the console show it ("Dificil"); the number for a
    // value outside the enumeration.
    static std::string NombreDificultad(Dificultad dificultad);

    static void describe(engine::Describe<EstadoJuego>& d);

protected:
    void awake() override;
};

} // namespace game
