// Advancing game time frame by frame and fixed step by fixed step.
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

int Time::beginFrame(double unscaledSeconds) {
    unscaledSeconds = std::clamp(unscaledSeconds, 0.0, maximumDelta_);
    ++frameCount_;
    unscaledDelta_ = unscaledSeconds;
    unscaledTime_ += unscaledSeconds;
    frameDelta_ = unscaledSeconds * timeScale_;
    delta_ = frameDelta_;
    time_ += frameDelta_;
    fixedAccumulator_ += frameDelta_;
    // A small tolerance keeps 0.02 s steps from drifting by one step on float round-off.
    int steps = 0;
    while (fixedAccumulator_ + 1e-9 >= fixedDelta_) {
        fixedAccumulator_ -= fixedDelta_;
        ++steps;
    }
    return steps;
}

void Time::beginFixedStep() {
    inFixedStep_ = true;
    ++fixedStepCount_;
    fixedTime_ += fixedDelta_;
    delta_ = fixedDelta_;
}

void Time::endFixedStep() {
    inFixedStep_ = false;
    delta_ = frameDelta_;
}

} // namespace engine
