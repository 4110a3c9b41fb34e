// UI_Disparar: the shoot button. Shown only while a weapon is carried: loaded, it shoots;
// empty, it offers the rewarded advert that reloads, and can be pressed only while one is
// ready. BotonArrojar: the throw button, shown only while a body part is held.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Icons.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/Widgets.h"

namespace game {

class UI_Disparar : public engine::Behaviour {
    ENGINE_COMPONENT(UI_Disparar, engine::Behaviour)
public:
    engine::Ref<engine::Image> icono;
    engine::Icon shootIcon = engine::Icon::Shoot;
    engine::Icon videoIcon = engine::Icon::Video;

    void OnClick();
    // Whether a rewarded advert can be shown now.
    static bool AdvertReady();

    static void describe(engine::Describe<UI_Disparar>& d);

protected:
    void awake() override;
    void update() override;
};

class BotonArrojar : public engine::Behaviour {
    ENGINE_COMPONENT(BotonArrojar, engine::Behaviour)
public:
    static void describe(engine::Describe<BotonArrojar>& d) {
        d.doc("the throw button: shown only while a body part is held");
    }

protected:
    void update() override;
};

} // namespace game
