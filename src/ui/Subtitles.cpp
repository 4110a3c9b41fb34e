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

void Subtitles::fields(engine::FieldVisitor& v) {
    Base::fields(v);
    v("subtitles", subtitles)("currentSubtitle", currentSubtitle);
}

void Subtitles::methods(engine::MethodRegistry& m) {
    Base::methods(m);
    m.add("ShowSubtitle", &Subtitles::ShowSubtitle);
}

} // namespace game
