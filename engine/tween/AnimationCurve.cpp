// Curve evaluation: cubic Hermite between neighbouring keys, ends held.
#include "engine/tween/AnimationCurve.h"

#include <algorithm>

namespace engine {

// Builds curves from keys and evaluates them between neighbours. Each path that changes keys_ ends
// in sortKeys, because evaluate finds its segment by binary search.
AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    sortKeys();
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    // From (0, 0) to (2, 1) the slope is 0.5; equal times get 0 instead of a division by zero.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

void AnimationCurve::addKey(CurveKey key) {
    keys_.push_back(key);
    sortKeys();
}

void AnimationCurve::sortKeys() {
    // A stable sort keeps keys of equal time in the order given, which decides the values on
    // either side of a step.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // A time strictly between the end keys has a key on each side, so both next - 1 and next are
    // valid.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& a = *(next - 1);
    const CurveKey& b = *next;
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    // Tangents are slopes per unit of time, so they are scaled by span below. With flat keys (0,
    // 0) and (2, 10), time 0.5 gives s = 0.25 and h01 = 0.15625, so the value is 1.5625.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

void AnimationCurve::describe(Describe<AnimationCurve>& d) {
    // Written through the setter so that the keys are sorted again.
    d.property(ENGINE_MEMBER(keys), [](AnimationCurve& curve, const std::vector<CurveKey>& keys) {
         curve.keys_ = keys;
         curve.sortKeys();
     }).doc("the keys, in any order; kept sorted by time");
}

} // namespace engine
