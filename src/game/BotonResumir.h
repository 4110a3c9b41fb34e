// BotonResumir: on the pause window's resume control; pressing it also hides the settings
// notice of the heads-up display.
#pragma once

#include "engine/core/Component.h"

namespace game {

class BotonResumir : public engine::Behaviour {
    ENGINE_COMPONENT(BotonResumir, engine::Behaviour)
public:
    void OnClick();
    static void describe(engine::Describe<BotonResumir>& d);

protected:
    void awake() override;
};

} // namespace game
