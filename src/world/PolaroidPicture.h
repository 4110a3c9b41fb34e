// PolaroidPicture: the photograph the instant camera makes. It waits hidden from the start of
// the scene until the camera's picture is taken into the hands.
#pragma once

#include "world/ObjetoDeMano.h"

namespace game {

class PolaroidPicture : public ObjetoDeMano {
    ENGINE_COMPONENT(PolaroidPicture, ObjetoDeMano)
public:
    static constexpr float kHideDelay = 1.0f; // seconds after the scene starts

    std::string modelo() const override { return "picture"; }
    void Initialize() override;

    static void describe(engine::Describe<PolaroidPicture>& d) {
        d.doc("the instant camera's photograph; hidden until the picture is taken");
    }
};

} // namespace game
