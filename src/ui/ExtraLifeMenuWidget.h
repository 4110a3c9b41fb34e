// ExtraLifeMenuWidget: the folder's offer of an extra night for watching a rewarded advert.
// The night must be earned again each time the menu is entered.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class ExtraLifeMenuWidget : public engine::Behaviour {
    ENGINE_COMPONENT(ExtraLifeMenuWidget, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> videoIcon;      // tells that an advert is needed
    engine::Ref<engine::GameObject> extraLifeCheck; // the tick once earned
    bool extraLifeAdded = false;
    int advertsAsked = 0; // rewarded adverts asked for in this menu

    // Asks for the rewarded advert, unless the night is earned already.
    void OnClickGetExtraLife();
    // The advert was watched: the night is earned.
    void OnGetExtraLife();

    // Where the lead wires the advert scheduler at merge (it shows the EXTRALIFE_MENU advert
    // and answers with OnGetExtraLife). Until then no advert plays.
    static inline void (*showRewardedAd)(const char* placement) = nullptr;

    static void describe(engine::Describe<ExtraLifeMenuWidget>& d);
};

} // namespace game
