// Game time of the running engine: scaled time, unscaled time, the fixed step and the frame count.
// Game code reads it through `Time::current()` or the engine; only the main loop advances it.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    // The time of the engine that is running now, or null outside of one.
    static const Time* current() { return current_; }

    float time() const { return static_cast<float>(time_); } // game seconds, scaled
    double timeExact() const { return time_; }
    float deltaTime() const {
        return static_cast<float>(delta_);
    } // seconds, scaled; the fixed step inside fixed updates
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    double unscaledTimeExact() const { return unscaledTime_; }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    float fixedDeltaTime() const { return static_cast<float>(fixedDelta_); } // 0.02 s by default
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    float timeScale() const { return static_cast<float>(timeScale_); } // 0 pauses game time
    std::int64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }
    std::int64_t fixedStepCount() const { return fixedStepCount_; }
    bool inEndOfFrame() const { return inEndOfFrame_; }

    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    void setFixedDeltaTime(float seconds) { fixedDelta_ = seconds > 0.0f ? seconds : 0.02; }
    // A frame longer than this (seconds, unscaled) is cut short, so a stall never runs a burst
    // of fixed steps.
    void setMaximumDeltaTime(float seconds) { maximumDelta_ = seconds; }

private:
    friend class Engine;

    void install() { current_ = this; }
    void uninstall() {
        if (current_ == this) current_ = nullptr;
    }
    // Starts a frame that lasted `unscaledSeconds`; returns how many fixed steps it holds.
    int beginFrame(double unscaledSeconds);
    void beginFixedStep();
    void endFixedStep();
    void setEndOfFrame(bool inside) { inEndOfFrame_ = inside; }

    static inline const Time* current_ = nullptr;

    double time_ = 0.0;
    double delta_ = 0.0;
    double frameDelta_ = 0.0;
    double unscaledTime_ = 0.0;
    double unscaledDelta_ = 0.0;
    double fixedDelta_ = 0.02;
    double fixedTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    double timeScale_ = 1.0;
    double maximumDelta_ = 1.0 / 3.0;
    std::int64_t frameCount_ = 0;
    std::int64_t fixedStepCount_ = 0;
    bool inFixedStep_ = false;
    bool inEndOfFrame_ = false;
};

} // namespace engine
