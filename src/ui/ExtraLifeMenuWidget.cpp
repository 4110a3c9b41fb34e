// The folder's extra-night offer.
#include "ui/ExtraLifeMenuWidget.h"

#include "engine/core/Log.h"

namespace game {

// Gives an extra night in two steps: a click counts the request and calls the showRewardedAd hook,
// and OnGetExtraLife later sets extraLifeAdded, which EstadoMenu::Jugar reads. Until that flag is
// set, each click asks again.
void ExtraLifeMenuWidget::OnClickGetExtraLife() {
    if (extraLifeAdded) return;
    ++advertsAsked;
    if (showRewardedAd)
        showRewardedAd("EXTRALIFE_MENU");
    else
        engine::Log::warning("no advert scheduler: the extra night's advert cannot play");
}

// Swaps the advert icon for the tick, skipping either if not set. A second call changes nothing
// more.
void ExtraLifeMenuWidget::OnGetExtraLife() {
    if (videoIcon) videoIcon->setActive(false);
    if (extraLifeCheck) extraLifeCheck->setActive(true);
    extraLifeAdded = true;
}

void ExtraLifeMenuWidget::describe(engine::Describe<ExtraLifeMenuWidget>& d) {
    d.doc("the folder's extra night, earned by watching a rewarded advert");
    d.field(ENGINE_MEMBER(videoIcon)).doc("tells that an advert is needed");
    d.field(ENGINE_MEMBER(extraLifeCheck)).doc("the tick shown once earned");
    d.field(ENGINE_MEMBER(extraLifeAdded)).state().doc("the extra night is earned");
    d.field(ENGINE_MEMBER(advertsAsked)).state().doc("adverts asked for in this menu");
    d.method(ENGINE_MEMBER(OnClickGetExtraLife)).doc("asks for the advert once");
    d.method(ENGINE_MEMBER(OnGetExtraLife)).doc("the advert was watched");
}

} // namespace game
