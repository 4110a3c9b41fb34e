// QualityMenuManager: the quality radio group of the options (one box per renderer quality
// level) and the visual-effects switch that shows or hides the scene's light flares.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "ui/CustomCheckBoxBehaviour.h"

#include <vector>

namespace game {

struct QualityItem {
    engine::Ref<CustomCheckBoxBehaviour> item;
    int id = 0; // the renderer's quality level

    using Self = QualityItem;
    static void describe(engine::Describe<QualityItem>& d) {
        d.doc("one quality box and its level");
        d.field(ENGINE_MEMBER(item)).doc("the check box");
        d.field(ENGINE_MEMBER(id)).range(0, 2).doc("the quality level (0 low, 1 medium, 2 high)");
    }
};

class QualityMenuManager : public engine::Behaviour {
    ENGINE_COMPONENT(QualityMenuManager, engine::Behaviour)
public:
    static inline engine::Ref<QualityMenuManager> instance;

    std::vector<QualityItem> qualities;
    int selectedQuality = -1; // index into qualities
    int defaultQuality = 1;
    std::vector<engine::Ref<engine::GameObject>> flares;
    engine::Ref<CustomCheckBoxBehaviour> visualEffectsCheck;

    void OnInitialize();
    void OnSwitchQuality(CustomCheckBoxBehaviour* box, bool state);
    void OnSwitchVisualEffects(bool on);

    static void describe(engine::Describe<QualityMenuManager>& d);

protected:
    void start() override;
};

} // namespace game
