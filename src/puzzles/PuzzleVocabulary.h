// The names the puzzles, the hints and the world share: every puzzle, every item a puzzle
// needs, every place an item can lie, the description of a puzzle for the hints and the record
// each item placement carries. The numbers are stored in the hint state and must not change.
#pragma once

#include "engine/core/Describe.h"

#include <string>
#include <vector>

namespace game {

ENGINE_ENUM(PUZZLE_TYPE, CERRADURA_VERDE, ACCESO_COBERTIZO, ACCESO_LABORATORIO, ACCESO_CAJA_FUERTE,
            MADERAS_CLAVOS, CERRADURA_PANEL_ELECTRICO, CERRADURA_AZUL, CERRADURA_ROJA,
            CERRADURA_CERROJO, CERRADURA_AMARILLA, ACCESO_CASA, ACCESO_CAJON_REVELADO, TAKE_PICTURE,
            GIVE_PICTURE, ACCESO_GARAJE, ABRIR_JAULA, CONSEGUIR_CURA, ACCESO_CAJON_VK)

ENGINE_ENUM(PUZZLE_ITEM, LLAVE_VERDE, LLAVE_ROJA, LLAVE_AZUL, LLAVE_AMARILLA, LLAVE_REDONDA,
            LLAVE_CORAZON, GUANTE, CODIGO, TENAZA, PINZA, SOPLETE, MARTILLO, CAJA_DE_MADERA,
            ESCOPETA, CARTUCHOS_ESCOPETA, PISTOLA_TRANQUILIZANTES, DISPAROS_TRANQUILIZANTES,
            LLAVE_CAJON_REVELADO, POLAROID, FOTOGRAFIA, LAXANTE, PIEZA_BAILARINA_1,
            PIEZA_BAILARINA_2, PIEZA_BAILARINA_3, CUBO, CESTA_MANZANAS, TABLON, CUERDA, POLEA,
            EXCREMENTO, LLAVE_CAJON_VK)

// Where an item placement lies, as told to the player. 9 and 19 to 29 name nothing.
ENGINE_ENUM(ITEM_LOCATION, CUSTOM_NAME = 0, SOTANO = 1, COCINA = 2, CAJA_FUERTE = 3,
            LABORATORIO = 4, BANIO = 5, SALON = 6, COBERTIZO = 7, GALLINERO = 8,
            HABITACION_PRIMERA_PLANTA = 10, GARAJE = 11, HABITACION_PLANTA_BAJA = 12,
            PASILLO_PRIMERA_PLANTA = 13, COCHE = 14, HABITACION_BUNKER = 15,
            HABITACION_REVELADO = 16, TALLER = 17, GRANERO = 18, NO_LOCATION = 30)

// Items that no placement holds at the start because the game makes them during play: the
// craft table's pulley and the instant camera's photograph.
inline bool madeDuringPlay(PUZZLE_ITEM item) {
    return item == PUZZLE_ITEM::POLEA || item == PUZZLE_ITEM::FOTOGRAFIA;
}

inline constexpr int puzzleTypeCount = 18;
inline constexpr int puzzleItemCount = 31;

// A puzzle as the hints describe it.
struct PuzzleInfo {
    PUZZLE_TYPE type = PUZZLE_TYPE::CERRADURA_VERDE;
    std::string puzzle_name_key;        // translation key of the title
    std::string puzzle_description_key; // translation key of the hint text
    std::vector<PUZZLE_ITEM> items;     // the items it needs, in display order
    bool completed = false;             // unused: completion lives in the registry

    using Self = PuzzleInfo;
    static void describe(engine::Describe<PuzzleInfo>& d) {
        d.doc("a puzzle as the hints describe it");
        d.field(ENGINE_MEMBER(type)).doc("which puzzle");
        d.field(ENGINE_MEMBER(puzzle_name_key)).doc("translation key of its title");
        d.field(ENGINE_MEMBER(puzzle_description_key)).doc("translation key of its hint text");
        d.field(ENGINE_MEMBER(items)).doc("the items it needs, in display order");
        d.field(ENGINE_MEMBER(completed)).doc("unused; completion is kept by the registry");
    }
};

// What one placement of an item is: which item, and where it lies.
struct ItemLocation {
    PUZZLE_ITEM item = PUZZLE_ITEM::LLAVE_VERDE;
    ITEM_LOCATION location = ITEM_LOCATION::NO_LOCATION;

    using Self = ItemLocation;
    static void describe(engine::Describe<ItemLocation>& d) {
        d.doc("one placement of an item: which item and where it lies");
        d.field(ENGINE_MEMBER(item)).doc("the item");
        d.field(ENGINE_MEMBER(location)).doc("where this placement lies, as told to the player");
    }
};

} // namespace game
