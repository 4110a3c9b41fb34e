// The fade that the message box and the subtitle box share: a text fades in from transparent,
// stays, fades out, and is then switched off.
#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

#include <functional>
#include <string>

namespace engine {
class Text;
}

namespace game {

// Fades `text` in, holds it `seconds - 4` s, fades it out and hides its object, then calls
// `finished` (which may be empty). A stopped fade calls nothing. `finished` runs after the
// waits: it captures Refs, never pointers. The routine to copy for holding objects across waits.
engine::Routine Desaparecer(engine::Ref<engine::Text> text, float seconds,
                            std::function<void()> finished);

// Fades `text` out from where it is and hides its object: a line leaving before its time.
engine::Routine FadeOut(engine::Ref<engine::Text> text);

// Every "{0}" of `text` replaced by `value`.
std::string replaceFirstArgument(std::string text, const std::string& value);

} // namespace game
