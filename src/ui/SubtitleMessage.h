// SubtitleMessage: the subtitle box for spoken lines, shown at once or after a delay. Like the
// message box it shows one line at a time.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class SubtitleMessage : public engine::Behaviour {
    ENGINE_COMPONENT(SubtitleMessage, engine::Behaviour)
public:
    engine::Ref<engine::Text> texto; // the text widget; null: nothing is shown

    static SubtitleMessage* find();

    // At once; a pending delayed line still comes later.
    void ShowMessage(std::string text, float seconds);
    // After `delaySeconds`; cancels the line on screen and any pending one.
    void ShowMessage(std::string text, float seconds, float delaySeconds);

    static void describe(engine::Describe<SubtitleMessage>& d);

private:
    engine::Routine ShowWithDelay(std::string text, float seconds, float delaySeconds);
    engine::RoutineHandle fade_;
    engine::RoutineHandle delayed_;
    int designedSize_ = 0; // the text's size as the scene made it, before the player's scale
};

} // namespace game
