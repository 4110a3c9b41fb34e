// PolaroidItemBehaviour: the instant camera. Taken, it shows the picture button (until its one
// picture is taken); in the picture zone the button takes the picture, which completes the
// puzzle and ends with the photograph in the hands; elsewhere it says where to use it. It
// cannot be dropped while the picture is being taken.
#pragma once

#include "world/ObjetoDeMano.h"
#include "world/PolaroidPicture.h"

namespace game {

class PolaroidItemBehaviour : public ObjetoDeMano {
    ENGINE_COMPONENT(PolaroidItemBehaviour, ObjetoDeMano)
public:
    static constexpr float kTipSeconds = 10.0f;

    bool isUsed = false;  // the picture has been taken
    bool isUsing = false; // the picture is being taken
    engine::Ref<PolaroidPicture> picture;

    std::string modelo() const override { return "polaroid"; }
    std::string animacion() const override { return "E_Hand_polaroid"; }
    void accion_general() override;
    void accion_secundaria(bool expulsarHaciaAdelante) override;
    // The picture button was pressed.
    void OnTakePicture();

    static void describe(engine::Describe<PolaroidItemBehaviour>& d);
};

} // namespace game
