// TVCanvasControl: a slider's handler that sets the television effect's resolution.
#pragma once

#include "effects/TV_Effect.h"

namespace game {

// Passes a slider's value into the resolution of the television effect it refers to, which hands
// it to its shader at the next renderImage.
class TVCanvasControl : public engine::Behaviour {
    ENGINE_COMPONENT(TVCanvasControl, engine::Behaviour)
public:
    engine::Ref<TV_Effect> _tv;

    void Resolution(float f) {
        // The value is stored as it comes, so the slider's own limits have to keep it within the 1
        // to 64 that TV_Effect declares.
        if (TV_Effect* tv = _tv.get()) tv->_resolution = f;
    }

    static void describe(engine::Describe<TVCanvasControl>& d) {
        d.doc("sets the television effect's resolution from a slider");
        d.field(ENGINE_MEMBER(_tv)).doc("the television effect it controls");
        d.method(ENGINE_MEMBER(Resolution)).doc("the effect's resolution divisor");
    }
};

} // namespace game
