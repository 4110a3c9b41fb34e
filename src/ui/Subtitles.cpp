// The subtitle lines player.
#include "ui/Subtitles.h"

#include "engine/core/Log.h"
#include "ui/SubtitleMessage.h"

namespace game {

void Subtitles::ShowSubtitle() {
    SKIP_IF(currentSubtitle < 0 || currentSubtitle >= static_cast<int>(subtitles.size()),
            "no subtitle line left to show");
    SubtitleMessage* box = SubtitleMessage::find();
    SKIP_IF(box == nullptr, "the scene has no subtitle box");
    box->ShowMessage(subtitles[static_cast<std::size_t>(currentSubtitle)], 10.0f);
    ++currentSubtitle;
}

void Subtitles::describe(engine::Describe<Subtitles>& d) {
    d.field(ENGINE_MEMBER(subtitles));
    d.field(ENGINE_MEMBER(currentSubtitle));
    d.method(ENGINE_MEMBER(ShowSubtitle));
}


} // namespace game
