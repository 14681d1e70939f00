/*
 * Names the particle effect kinds and converts between enum value and text. The values double as
 * indexes into the name table, so they must stay contiguous from 0 and in the table's order.
 */
#pragma once
#include <string_view>

namespace Korvella::Core {

// The kinds of pooled particle effect.
enum class ParticleType {
    ZombieSplat1 = 0,
    ZombieSplat2 = 1,
    CoinCollect1 = 2,
    CoinCollect2 = 3,
    ZombieBodySplat = 4,
    Explosion1 = 5,
    Explosion2 = 6,
    Explosion3 = 7,
    Explosion4 = 8,
    Explosion5 = 9,
};

// Also sizes the check in PooledParticles::Read, which demands one config for each kind counted
// here.
inline constexpr int kParticleTypeCount = 10;

inline constexpr std::string_view kParticleTypeNames[kParticleTypeCount] = {
    "ZombieSplat1", "ZombieSplat2", "CoinCollect1", "CoinCollect2", "ZombieBodySplat",
    "Explosion1",   "Explosion2",   "Explosion3",   "Explosion4",   "Explosion5"};

inline bool FromString(std::string_view s, ParticleType& v) {
    for (int i = 0; i < kParticleTypeCount; ++i)
        if (kParticleTypeNames[i] == s) { v = ParticleType(i); return true; }
    return false;
}

inline std::string_view ToString(ParticleType v) {
    int i = int(v);
    return i >= 0 && i < kParticleTypeCount ? kParticleTypeNames[i] : std::string_view("?");
}

} // namespace Korvella::Core
