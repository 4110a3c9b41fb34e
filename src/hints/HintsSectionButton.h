// HintsSectionButton: a tab of the hints window; a tap selects its page.
#pragma once

#include "engine/core/Component.h"
#include "hints/HintsData.h"

namespace game {

class HintsSectionButton : public engine::Behaviour {
    ENGINE_COMPONENT(HintsSectionButton, engine::Behaviour)
public:
    Hints_Section sectionType = Hints_Section::PUZZLES;

    void OnClick();

    static void describe(engine::Describe<HintsSectionButton>& d);

protected:
    void awake() override;
};

} // namespace game
