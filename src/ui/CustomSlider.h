// CustomSlider: a settings slider whose value is stored under its own key. With canDisable the
// ends of its range switch the setting off (minimum) and on (maximum); its graphics are dimmed
// to half opacity while it is off.
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class Slider;
} // namespace engine

namespace game {

class CustomSlider : public engine::Behaviour {
    ENGINE_COMPONENT(CustomSlider, engine::Behaviour)
public:
    engine::Ref<engine::Slider> mSlider;        // null: the slider on this object
    std::string pprefName;                      // the stored setting's key
    engine::Ref<engine::CanvasGroup> mGraphics; // dimmed while off; may be null
    float defaultValue = 1.0f;                  // when nothing is stored
    bool isEnabled = true;
    bool canDisable = false;

    // The stored value (or the default) onto the slider, then applied.
    virtual void Initialize();
    virtual void OnMaximumValueReached() { isEnabled = true; }
    virtual void OnMinimumValueReached() { isEnabled = false; }
    // What the value does; the base does nothing.
    virtual void OnValueChange() {}
    virtual void OnSaveChanges();
    // The slider's change handler.
    void OnValueChanged();

    engine::Slider* slider() const;
    float value() const;

    static void describe(engine::Describe<CustomSlider>& d);
    std::vector<std::string> validate() const override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    void updateGraphics();
    int listener_ = 0;
};

} // namespace game
