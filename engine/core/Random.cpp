// The seeded generator behind every random decision of the game.
#include "engine/core/Random.h"

#include <chrono>

namespace engine {

void Random::setSeed(std::uint64_t seed) {
    seed_ = seed;
    engine_.seed(seed);
}

float Random::value() {
    // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
    const std::uint64_t bits = engine_() >> 40;
    return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

int Random::range(int min, int max) {
    // Returns without drawing, so an empty range does not advance the sequence.
    if (max <= min) return min;
    // Widened to 64 bits because max - min can overflow an int. For min -2 and max 3 the span is
    // 5, the remainder 0 to 4 and the result -2 to 2.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(engine_() % span));
}

glm::vec3 Random::insideUnitSphere() {
    // Draws points in the enclosing cube until one falls in the ball, about 52% of tries. The
    // number of values consumed therefore varies from call to call.
    for (;;) {
        glm::vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

std::uint64_t Random::clockSeed() {
    // The remainder keeps the seed to at most nine digits.
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) %
           1000000000ULL;
}

} // namespace engine
