/*
 * Draws numbers and GUIDs from one shared Mersenne Twister, so each draw moves the sequence on for
 * the others and InitState restarts it for all; no lock guards it.
 */
#include "engine/platform/Random.h"

#include <cstdio>

namespace engine {

std::mt19937& Random::Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
    // Keeps 24 bits, which a float holds exactly; the largest, 16777215, divides to 1.
    return float(Engine()() >> 8) / float((1u << 24) - 1);
}

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

std::string Random::NewGuid() {
    uint32_t w[4];
    for (auto& x : w) x = Engine()();
    w[1] = (w[1] & 0xFFFF0FFFu) | 0x00004000u;   // version 4
    w[2] = (w[2] & 0x3FFFFFFFu) | 0x80000000u;   // variant 1
    // 32 digits, 4 hyphens and the closing zero.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%04x%08x", w[0], w[1] >> 16, w[1] & 0xFFFF,
                  w[2] >> 16, w[2] & 0xFFFF, w[3]);
    return text;
}

} // namespace engine
