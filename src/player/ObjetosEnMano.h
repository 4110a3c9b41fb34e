// ObjetosEnMano: the hand models shown over the camera, one per carriable thing, each a child
// of the hands object in a fixed order and each with its own animator for the hand's moves.
// Showing one also tells the puzzle registry which item placement was taken.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class ObjetosEnMano : public engine::Behaviour {
    ENGINE_COMPONENT(ObjetosEnMano, engine::Behaviour)
public:
    static inline engine::Ref<ObjetosEnMano> objetosEnMano;

    // The models' names, in the order of the hands object's children.
    static constexpr std::array<std::string_view, 36> nombres{"bambu",
                                                              "martillo",
                                                              "pinza",
                                                              "codigo",
                                                              "llaveCorazon",
                                                              "llaveRoja",
                                                              "llaveAzul",
                                                              "llaveVerde",
                                                              "tenaza",
                                                              "caja_de_madera",
                                                              "escopeta",
                                                              "agarrar",
                                                              "soplete",
                                                              "mujer",
                                                              "botella_1",
                                                              "botella_2",
                                                              "botella_3",
                                                              "guante",
                                                              "llaveCerrojo",
                                                              "estaca",
                                                              "llaveLaboratorio",
                                                              "llaveCamera",
                                                              "polaroid",
                                                              "picture",
                                                              "trozoBailarina1",
                                                              "trozoBailarina2",
                                                              "trozoBailarina3",
                                                              "polea",
                                                              "tablon",
                                                              "cuerda",
                                                              "cubo",
                                                              "cuboArreglado",
                                                              "cestaManzanas",
                                                              "laxante",
                                                              "llaveCajonVK",
                                                              "excremento"};

    std::vector<engine::Ref<engine::GameObject>> modelos; // by the order of `nombres`

    // The hand model of that name, or null.
    static engine::GameObject* modelo(std::string_view nombre);
    // Shows the hand model `elemento` (playing `animacion_inicial` when given); when `item`
    // carries an item placement, tells the puzzle registry it was taken.
    static void activar_elemento(engine::GameObject* item, engine::GameObject* elemento,
                                 const std::string& animacion_inicial);
    static void activar_elemento(engine::GameObject* item, std::string_view nombre,
                                 const std::string& animacion_inicial);
    static void vaciar_manos();
    void hideAll() { vaciar_manos(); }
    // The model shown now, or null.
    static engine::GameObject* modelo_visible();

    static void describe(engine::Describe<ObjetosEnMano>& d);
    std::vector<std::string> validate() const override;

protected:
    void awake() override;
    void start() override { vaciar_manos(); }
};

} // namespace game
