// CustomMessage: the message box through which the game talks to the player. It shows one
// translated line at a time for a number of seconds; a new message replaces the one on screen
// (and the replaced one's element is never called back). It also says, once a run, when the
// settings cannot be saved.
#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace engine {
class Text;
}

namespace game {

class CustomMessage : public engine::Behaviour {
    ENGINE_COMPONENT(CustomMessage, engine::Behaviour)
public:
    engine::Ref<engine::Text> texto; // the text widget; null: nothing is shown

    // The scene's message box, or null.
    static CustomMessage* find();

    void ShowMessage(std::string text, float seconds);
    // With every "{0}" of the translation replaced by `replace`.
    void ShowMessage(std::string text, int replace, float seconds);
    void ShowMessage(std::string text, std::string replace, float seconds);
    void ShowDiaryMessage(std::string text, float seconds);
    // `onFinished` runs once the message has faded out, unless another message replaced it
    // first. The world elements' OnFinishMessage comes through here.
    void ShowMessage(std::string text, float seconds, std::function<void()> onFinished);
    void ShowDiaryMessage(std::string text, float seconds, std::function<void()> onFinished);

    static void describe(engine::Describe<CustomMessage>& d);

protected:
    void update() override;

private:
    void show(const std::string& shown, bool diary, float seconds, std::function<void()> done);
    engine::RoutineHandle fade_;
};

} // namespace game
