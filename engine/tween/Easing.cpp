// The easing shapes. The "in" form of each shape is written once; "out" is its mirror
// (1 - in(1 - t)) and "in-out" runs the in form on the first half and the out form on the second.
#include "engine/tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f; // about 10% overshoot

float bounceOut(float t) {
    // Four parabolic hops of decreasing height, the last landing at t = 1.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float inShape(Ease shape, float t) {
    switch (shape) {
    case Ease::InSine:
        return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::InQuad:
        return t * t;
    case Ease::InCubic:
        return t * t * t;
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::InExpo:
        return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::InCirc:
        return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    case Ease::InElastic:
        if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
        return -std::pow(2.0f, 10.0f * t - 10.0f) *
               std::sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
    case Ease::InBack:
        return (kBackOvershoot + 1.0f) * t * t * t - kBackOvershoot * t * t;
    case Ease::InBounce:
        return 1.0f - bounceOut(1.0f - t);
    default:
        return t;
    }
}

// The "in" member of the family a shape belongs to (InQuad for OutQuad and InOutQuad).
Ease inOf(Ease shape, int& form) {
    const int v = static_cast<int>(shape);
    if (v == 0) {
        form = 0;
        return Ease::Linear;
    }
    form = (v - 1) % 3; // 0 in, 1 out, 2 in-out
    return static_cast<Ease>(v - form);
}

} // namespace

float ease(Ease shape, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    int form = 0;
    const Ease in = inOf(shape, form);
    if (in == Ease::Linear) return t;
    if (form == 0) return inShape(in, t);
    if (form == 1) return 1.0f - inShape(in, 1.0f - t);
    if (t < 0.5f) return 0.5f * inShape(in, 2.0f * t);
    return 1.0f - 0.5f * inShape(in, 2.0f - 2.0f * t);
}

} // namespace engine
