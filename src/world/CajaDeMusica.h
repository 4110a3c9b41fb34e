// CajaDeMusica: the music box. Three dancer pieces are placed on it one by one; complete, it
// plays its tune, the dancer turns, and every 5 s while it plays the butcher hears it and
// comes. He may carry it away.
#pragma once

#include "engine/core/GameObject.h"
#include "world/Elemento.h"

#include <vector>

namespace game {

class CajaDeMusica : public Elemento {
    ENGINE_COMPONENT(CajaDeMusica, Elemento)
public:
    static constexpr float noiseInterval = 5.0f;  // s between the noises while it plays
    static constexpr float noiseDistance = 10.0f; // m
    static constexpr float tuneLength = 13.5f;    // s the tune lasts when it cannot be heard

    // [0] the dancer's body, [1] her second piece, [2] the winding key.
    std::vector<engine::Ref<engine::GameObject>> items;
    float rotateSpeed = 3.0f; // degrees per second the dancer turns
    bool activada = false;    // playing
    int ruidos = 0;           // noises made while playing

    int piezas() const;
    bool completa() const { return piezas() == 3; }
    void accion_general() override;
    // The butcher takes the box away.
    void OnTakeVorhask();

    static void describe(engine::Describe<CajaDeMusica>& d);

protected:
    void start() override;

private:
    void colocarPiezas();
    engine::Routine tocar();
    engine::Routine ruido();
    engine::RoutineHandle tocando_;
    engine::RoutineHandle ruido_;
};

} // namespace game
