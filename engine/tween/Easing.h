// Easing: the shapes a tween can follow from its start (0) to its end (1). Each function maps a
// progress t in [0, 1] to an eased progress that is 0 at t = 0 and 1 at t = 1; back and elastic
// shapes overshoot that range in between.
#pragma once

#include "engine/core/Fields.h"

namespace engine {

ENGINE_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
            InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo,
            OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic,
            InBack, OutBack, InOutBack, InBounce, OutBounce, InOutBounce)

// The eased progress for `t` (clamped to [0, 1]).
float ease(Ease shape, float t);

} // namespace engine
