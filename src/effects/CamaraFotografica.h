// CamaraFotografica: a photo camera the player can carry; a photograph saves the world as it
// is on screen, without the heads-up display, to "shared img.png" in the user data folder. A
// second photograph while one is being taken does nothing.
#pragma once

#include "engine/core/Routine.h"
#include "player/Objeto.h"

#include <string>

namespace game {

class CamaraFotografica : public Objeto {
    ENGINE_COMPONENT(CamaraFotografica, Objeto)
public:
    static constexpr const char* kFileName = "shared img.png";

    bool fotografiando = false; // a capture in progress
    int fotografias = 0;        // pictures written by this camera

    // Starts a capture unless one is in progress; false when it did not start.
    bool TomarFotografia();
    void TakePhoto() { TomarFotografia(); }
    static std::string PicturePath();

    static void describe(engine::Describe<CamaraFotografica>& d);

private:
    static engine::Routine capture(engine::Ref<CamaraFotografica> camera);
};

} // namespace game
