#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <string>

namespace engine {

// The platform's unseeded random source, for cosmetic variation that need not repeat.
// (The game's repeatable draws use its own seeded generator, not this.)
// Tests seed it with `InitState` to make a run repeatable.
class Random {
public:
    static int Range(int minInclusive, int maxExclusive);   // min when the range is empty
    static float Range(float minInclusive, float maxInclusive);
    static float Value();                                    // 0..1 inclusive
    static void InitState(uint32_t seed);
    // A random version-4 GUID in the usual "8-4-4-4-12" lower-case form.
    static std::string NewGuid();

private:
    static std::mt19937& Engine();
};

} // namespace engine
