// The story and the menu call out through plain hooks so that they build without the butcher,
// the hints or the adverts; here each hook is pointed at its system.
#include "game/GameHooks.h"

#include "ads/AdsManager.h"
#include "characters/VorhaskBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "hints/HintsWindowController.h"
#include "story/CamaraFinal.h"
#include "ui/EstadoMenu.h"
#include "ui/ExtraLifeMenuWidget.h"

#include <string_view>

namespace game {

void connectGameHooks() {
    // The ending switches the butcher off, as losing the game does.
    CamaraFinal::deactivateButcher = [] {
        if (VorhaskBehaviour* butcher = VorhaskBehaviour::instance.get())
            butcher->gameObject().setActive(false);
    };
    EstadoMenu::showHintsWindow = [] {
        if (HintsWindowController* window = HintsWindowController::instance.get())
            window->ShowHintsWindow();
        else
            engine::Log::warning("the hints window is not in this scene");
    };
    ExtraLifeMenuWidget::showRewardedAd = [](const char* placement) {
        AdsManager* ads = AdsManager::instance.get();
        if (!ads) {
            engine::Log::warning("no advert manager in this scene: '{}' cannot play", placement);
            return;
        }
        if (std::string_view(placement) == "EXTRALIFE_MENU")
            ads->ShowRewardedAd(PlacementName::EXTRALIFE_MENU);
        else
            engine::Log::warning("the menu asked for an unknown advert placement '{}'", placement);
    };
}

} // namespace game
