// Hint_ItemWidgetLocationBehaviour: a row of an item's entry for one placement of the item:
// "?????" until its location is unlocked with an advert, then the place's name.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiComponents.h"
#include "puzzles/PuzzleVocabulary.h"

namespace game {

class Hint_ItemWidgetBehaviour;

class Hint_ItemWidgetLocationBehaviour : public engine::Behaviour {
    ENGINE_COMPONENT(Hint_ItemWidgetLocationBehaviour, engine::Behaviour)
public:
    static constexpr const char* hiddenText = "?????";

    ITEM_LOCATION location = ITEM_LOCATION::NO_LOCATION;
    engine::Ref<Hint_ItemWidgetBehaviour> parent;
    engine::Ref<engine::Text> locationTxt;
    engine::Ref<engine::GameObject> videoButton;
    engine::Ref<engine::GameObject> newIcon;

    void Initialize(ITEM_LOCATION loc, Hint_ItemWidgetBehaviour& item);
    bool unlocked() const;
    void UpdateLanguage();
    void UpdateVideoAvailable(bool videoAvailable);
    void OnClickVideoForUnlock();
    void OnWatchedVideoForUnlocLocation();

    static void describe(engine::Describe<Hint_ItemWidgetLocationBehaviour>& d);

protected:
    void awake() override;
};

} // namespace game
