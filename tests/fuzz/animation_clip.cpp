// Fuzzes the animation files: the same text read as a clip, an animator controller and a
// timeline.
#include "FuzzInput.h"

#include "engine/core/Transform.h" // before the animator: its pose mixer needs it complete

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog quiet;
    const std::string_view text = fuzz::text(data, size);
    if (auto clip = engine::parseAnimationClip(text, "clip.json"))
        for (const engine::BoneTrack& track : clip->tracks)
            engine::AnimationClip::sample(track, clip->length * 0.5f);
    engine::parseAnimatorController(text, "fuzz.controller.json");
    engine::parseTimeline(text, "fuzz.timeline.json");
    return 0;
}
