// Random: the run's seeded generator. Same seed and same input give the same game.
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0) { setSeed(seed); }

    void setSeed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    float value();                     // [0, 1], both ends included
    float range(float min, float max); // [min, max], both ends included
    int range(int min, int max);       // [min, max): the maximum is excluded; min when max <= min
    glm::vec3 insideUnitSphere();

    // A seed from the clock, for runs without --seed.
    static std::uint64_t clockSeed();

private:
    std::uint64_t seed_ = 0;
    std::mt19937_64 engine_;
};

} // namespace engine
