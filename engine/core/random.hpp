#pragma once
#include <cstdint>

namespace engine {

// Seedable generator (xoshiro256**). One lives in each world; tests and --seed fix its seed.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint64_t Next();
    // [min, max): the minimum when max is not above it.
    int Range(int min, int max);
    // [min, max], both ends included.
    float Range(float min, float max);
    // [0, 1], both ends included.
    float Value();

private:
    std::uint64_t s_[4];
};

// The current world's generator, with the game's names.
struct Random {
    static void InitState(std::uint64_t seed);
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float value();
    static RandomGenerator& Generator();
};

}  // namespace engine
