// ElementoTraducido: a text in English and Spanish, kept by the language manager by key.
#pragma once

#include "engine/core/Describe.h"

#include <string>

namespace game {

struct ElementoTraducido {
    std::string key;
    std::string espanol; // the Spanish text
    std::string ingles;  // the English text

    // The language manager's `idioma` 0 is English; any other value Spanish.
    const std::string& traduccion(int idioma) const { return idioma == 0 ? ingles : espanol; }

    using Self = ElementoTraducido;
    static void describe(engine::Describe<ElementoTraducido>& d) {
        d.doc("a text in English and Spanish, found by its key");
        d.field(ENGINE_MEMBER(key)).doc("the key it is found by");
        d.field(ENGINE_MEMBER(espanol)).doc("the Spanish text");
        d.field(ENGINE_MEMBER(ingles)).doc("the English text");
    }
};

} // namespace game
