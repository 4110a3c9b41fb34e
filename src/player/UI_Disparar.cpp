// UI_Disparar and BotonArrojar: the shoot and throw buttons follow what is carried.
#include "player/UI_Disparar.h"

#include "ads/AdsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "player/Arma.h"
#include "player/Cartera.h"

namespace game {

namespace {

// The button's own image and touch, on or off together.
void showButton(const engine::Component& self, bool shown, bool pressable) {
    if (auto* image = self.getComponent<engine::Image>()) image->setEnabled(shown);
    // A hidden button must not take presses either, so pressable counts only while shown is true.
    if (auto* button = self.getComponent<engine::Button>())
        button->interactable = shown && pressable;
}

} // namespace

void UI_Disparar::awake() {
    if (auto* button = getComponent<engine::Button>())
        button->onClick.addListener([this] { OnClick(); });
}

// State is polled every frame, so picking up, dropping, firing or reloading a weapon needs no
// notification to the button.
void UI_Disparar::update() {
    const Cartera* c = Cartera::cartera.get();
    const Arma* weapon = c ? c->arma_en_mano.get() : nullptr;
    // A missing Cartera and empty hands are treated alike: button and icon are both hidden.
    if (!weapon) {
        showButton(*this, false, false);
        if (engine::Image* i = icono.get()) i->setEnabled(false);
        return;
    }
    // A loaded weapon is pressable at once, without asking about adverts. An empty one stays
    // visible but is pressable only if an advert is ready.
    showButton(*this, true, weapon->cargada || AdvertReady());
    if (engine::Image* i = icono.get()) {
        i->setEnabled(true);
        i->icon = weapon->cargada ? shootIcon : videoIcon;
    }
}

// Looks the weapon up again instead of relying on the last update, since the hand may have changed
// between that frame and the press. The same button therefore shoots or opens the advert depending
// on cargada at the moment of the click.
void UI_Disparar::OnClick() {
    const Cartera* c = Cartera::cartera.get();
    Arma* weapon = c ? c->arma_en_mano.get() : nullptr;
    if (!weapon) return;
    if (weapon->cargada) return weapon->disparar();
    // The reload advert: its reward reloads the weapon in hand.
    if (AdsManager* ads = AdsManager::instance.get())
        ads->ShowRewardedAd(PlacementName::RECHARGE_WEAPON);
    else
        engine::Log::warning("no advert manager: the reload advert cannot play");
}

bool UI_Disparar::AdvertReady() {
    return AdsManager::rewardedReady();
}

void UI_Disparar::describe(engine::Describe<UI_Disparar>& d) {
    d.doc("the shoot button: shoots a loaded weapon, offers the reload advert for an empty one");
    d.field(ENGINE_MEMBER(icono)).doc("the button's icon");
    d.field(ENGINE_MEMBER(shootIcon)).doc("the icon of a loaded weapon");
    d.field(ENGINE_MEMBER(videoIcon)).doc("the icon of an empty weapon (the reload advert)");
    d.method(ENGINE_MEMBER(OnClick)).doc("the button pressed");
}

// Pressable is passed as true because holding the bone is the sole condition; showButton still
// blocks presses while hidden.
void BotonArrojar::update() {
    const Cartera* c = Cartera::cartera.get();
    showButton(*this, c && c->contiene_hueso(), true);
}

} // namespace game
