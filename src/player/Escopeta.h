// Escopeta: the shotgun the player starts with. One cartridge at a time. A shot is a ray from
// the camera; what it hits is routed by tag. Before the player is in the house only a shot at
// the pig, an officer, the scientist, the girl or an entrance fires: any other shows the
// notice and keeps the cartridge.
#pragma once

#include "player/Arma.h"

#include <string>

namespace game {

class Jugador;

class Escopeta : public Arma {
    ENGINE_COMPONENT(Escopeta, Arma)
public:
    static constexpr float alcance = 100.0f; // metres of the shot's ray

    engine::Ref<Jugador> jugador;
    std::string layersToCheckBones = "Default,Estatico,ElementoConColision,Elemento,Police,"
                                     "Scientist,Rebecca,Ragdoll"; // layer names the ray hits
    int avisos = 0; // shooting notices shown (shots refused before the house)

    void accion_general() override;
    void disparar() override;
    void asignar_cartucho();

    static void describe(engine::Describe<Escopeta>& d);

protected:
    void awake() override;
    void start() override;

private:
    void fire();
    void notice();
};

} // namespace game
