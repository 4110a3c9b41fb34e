// The subtitle lines player.
#include "ui/Subtitles.h"

#include "engine/core/Log.h"
#include "ui/SubtitleMessage.h"

namespace game {

// Hands the next line of a fixed list to the scene's subtitle box. The index moves on only after a
// line was handed over, so a call that finds no box leaves that line for the next try. With three
// lines, a call at index 3 shows nothing.
void Subtitles::ShowSubtitle() {
    SKIP_IF(currentSubtitle < 0 || currentSubtitle >= static_cast<int>(subtitles.size()),
            "no subtitle line left to show");
    SubtitleMessage* box = SubtitleMessage::find();
    SKIP_IF(box == nullptr, "the scene has no subtitle box");
    box->ShowMessage(subtitles[static_cast<std::size_t>(currentSubtitle)], 10.0f);
    ++currentSubtitle;
}

void Subtitles::describe(engine::Describe<Subtitles>& d) {
    d.doc("a fixed list of subtitle lines, shown one per call");
    d.field(ENGINE_MEMBER(subtitles)).doc("translation keys of the lines, in order");
    d.field(ENGINE_MEMBER(currentSubtitle))
        .state()
        .range(0, std::nullopt)
        .doc("index of the next line");
    d.method(ENGINE_MEMBER(ShowSubtitle)).doc("the next line for 10 s");
}

std::vector<std::string> Subtitles::validate() const {
    std::vector<std::string> warnings = Base::validate();
    // Worth a warning because ShowSubtitle would then skip on every call.
    if (subtitles.empty()) warnings.push_back("subtitles is empty");
    return warnings;
}

} // namespace game
