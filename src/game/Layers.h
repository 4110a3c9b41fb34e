// Layers: the physics-layer names that several parts of the game share.
#pragma once

namespace game {

struct Layers {
    static constexpr const char* ESTATICO = "Estatico";
    static constexpr const char* OBJETO_SOLIDO = "ElementoConColision";
    static constexpr const char* SUELO_IA = "PisoAgente";
};

} // namespace game
