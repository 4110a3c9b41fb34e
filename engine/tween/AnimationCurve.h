// AnimationCurve: a value over time drawn through keys, each with a value and the slopes on its
// two sides (cubic Hermite segments). Used as a custom tween easing (time 0..1 to progress) and
// for any designer-shaped function, such as opacity by distance. Before the first key and after
// the last the curve holds the end values.
#pragma once

#include "engine/core/Describe.h"

#include <vector>

namespace engine {

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;  // slope (value per unit of time) arriving at the key
    float outTangent = 0.0f; // slope leaving the key

    using Self = CurveKey;
    static void describe(Describe<CurveKey>& d) {
        d.field(ENGINE_MEMBER(time)).doc("where the key sits on the curve");
        d.field(ENGINE_MEMBER(value)).doc("the curve's value at the key");
        d.field(ENGINE_MEMBER(inTangent)).doc("slope arriving at the key, value per unit of time");
        d.field(ENGINE_MEMBER(outTangent)).doc("slope leaving the key");
    }
    friend bool operator==(const CurveKey&, const CurveKey&) = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<CurveKey> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1) leaving and arriving flat.
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);

    // The value at `time`; 0 for a curve with no keys.
    float evaluate(float time) const;

    const std::vector<CurveKey>& keys() const { return keys_; }
    void addKey(CurveKey key);
    bool empty() const { return keys_.empty(); }

    using Self = AnimationCurve;
    static void describe(Describe<AnimationCurve>& d);

private:
    void sortKeys();
    std::vector<CurveKey> keys_;
};

} // namespace engine
