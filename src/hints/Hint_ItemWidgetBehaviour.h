// Hint_ItemWidgetBehaviour: an item's entry in the hints window: its name, one row per
// placement whose location can be unlocked, and, in the game, the location booster: unlocked
// for this game with an advert, then switched on and off here, showing the live distance.
#pragma once

#include "engine/ui/Icons.h"
#include "hints/Hint_ItemWidgetLocationBehaviour.h"
#include "hints/Hint_WidgetBehaviour.h"
#include "hints/HintsData.h"

#include <vector>

namespace game {

class Hint_ItemWidgetBehaviour : public Hint_WidgetBehaviour {
    ENGINE_COMPONENT(Hint_ItemWidgetBehaviour, Hint_WidgetBehaviour)
public:
    engine::Ref<engine::GameObject> locationBoosterContent;
    engine::Ref<engine::GameObject> videoForBoosterButton;
    engine::Ref<engine::GameObject> boosterSwitch; // its Image shows the switch's icon
    engine::Icon enabledSwitchIcon = engine::Icon::Check;
    engine::Icon disabledSwitchIcon = engine::Icon::Close;
    engine::Ref<engine::Text> distanceWidget;
    std::vector<engine::Ref<Hint_ItemWidgetLocationBehaviour>> items;
    ItemInfo info;
    bool boosterShown = false; // the booster part is on show (the last refresh's answer)

    // Keeps `info`, makes a row per placement but NO_LOCATION from `rowTemplate`, shuts at once.
    void Initialize(const ItemInfo& info, const engine::GameObject* rowTemplate);
    void UpdateLanguage();
    void UpdateItem(bool videoAvailable);
    void OnSwitchState() override;
    void Open(bool immediate);
    void Close(bool immediate);
    void OnClickVideoForUnlock();
    void OnWatchedVideoForBooster();
    void OnClickBoosterSwitch();
    void OnEnableBooster();
    void OnDisableBooster(bool fromSwitch);
    void UpdateBoosterUI();
    // The distance as the display shows it: one decimal and the unit, "12.3m".
    static std::string formatDistance(float metres);

    static void describe(engine::Describe<Hint_ItemWidgetBehaviour>& d);

protected:
    void awake() override;

private:
    void setSwitchLook(bool on);
};

} // namespace game
