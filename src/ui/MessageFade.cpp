// The message fade.
#include "ui/MessageFade.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiComponents.h"

#include <algorithm>

namespace game {

namespace {

// Each channel a share `t` of the way to the target.
engine::Color towards(engine::Color c, engine::Color target, float t) {
    // A share of 0 leaves the channel alone and 1 lands exactly on the target.
    c.r += (target.r - c.r) * t;
    c.g += (target.g - c.g) * t;
    c.b += (target.b - c.b) * t;
    c.a += (target.a - c.a) * t;
    return c;
}

float step() {
    // At 60 frames a second this is about 0.033. The clamp keeps a frame longer than half a second
    // from overshooting.
    return std::clamp(2.0f * engine::gameTime().deltaTime(), 0.0f, 1.0f);
}

} // namespace

engine::Routine Desaparecer(engine::Ref<engine::Text> text, float seconds,
                            std::function<void()> finished) {
    // Each step covers a share of what remains, so alpha slows as it nears 1; stopping at 0.9 ends
    // the wait.
    while (text && text->color.a < 0.9f) {
        text->color = towards(text->color, {1, 1, 1, 1}, step());
        co_await engine::nextFrame();
    }
    co_await engine::wait(seconds - 4.0f);
    while (text && text->color.a > 0.1f) {
        text->color = towards(text->color, {1, 1, 1, 0}, step());
        co_await engine::nextFrame();
    }
    if (text) text->gameObject().setActive(false);
    // Runs even if the text was destroyed during the fade.
    if (finished) finished();
}

engine::Routine FadeOut(engine::Ref<engine::Text> text) {
    while (text && text->color.a > 0.1f) {
        text->color = towards(text->color, {1, 1, 1, 0}, step());
        co_await engine::nextFrame();
    }
    if (text) text->gameObject().setActive(false);
}

std::string replaceFirstArgument(std::string text, const std::string& value) {
    // The search resumes after the inserted value, so a value that itself contains "{0}" cannot
    // cause an endless loop.
    for (std::size_t at = text.find("{0}"); at != std::string::npos;
         at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

} // namespace game
