// MenuLoader: the waiting scene between the logo and the menu; after 4 s under the loading
// overlay it loads the menu (build index 2).
#pragma once

#include "engine/core/Component.h"

namespace game {

class MenuLoader : public engine::Behaviour {
    ENGINE_COMPONENT(MenuLoader, engine::Behaviour)
public:
    float delay = 4.0f; // seconds before the menu loads

    void LoadMenu();
    static void describe(engine::Describe<MenuLoader>& d);

protected:
    void start() override;
};

} // namespace game
