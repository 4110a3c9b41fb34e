// Color: linear RGBA in [0, 1].
#pragma once

namespace engine {

// Holds one colour as four floats, opaque black unless set, compared exactly; clear() differs from
// black() only in alpha.
struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    friend bool operator==(const Color&, const Color&) = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

} // namespace engine
