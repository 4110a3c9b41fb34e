// Subtitles: a fixed list of subtitle lines, shown one per call from the scene.
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace game {

class Subtitles : public engine::Behaviour {
    ENGINE_COMPONENT(Subtitles, engine::Behaviour)
public:
    std::vector<std::string> subtitles; // translation keys, in order
    int currentSubtitle = 0;            // index of the next line

    // The next line for 10 s; a call past the end of the list is logged and shows nothing.
    void ShowSubtitle();

    static void describe(engine::Describe<Subtitles>& d);
    std::vector<std::string> validate() const override;
};

} // namespace game
