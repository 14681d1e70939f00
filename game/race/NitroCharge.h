/*
 * Numbers the kinds of nitro charge and turns a name back into its kind by searching a table kept
 * in the same order.
 */
#pragma once
#include <string_view>

namespace Korvella::Core {

// The nitro-earning achievements; they are also the kinds of challenge tasks.
enum class NitroCharge {
    Nudge = 0,
    NearMiss = 1,
    Destruction = 2,
    Jump = 3,
    JumpSpin = 4,
    TakeDown = 5,
    ThreadingTheNeedle = 6,
    BoostPlate = 7,
    CoinSign = 8,
    Drift = 9,
    CheckPoint = 10,
    FinishRally = 11,
    FinishFirst = 12,
    TopSpeed = 13,
    UseNitro = 14,
    UpgradeNitro = 15,
    UpgradeAcceleration = 16,
    UpgradeSpeed = 17,
    BuyCar = 18,
    UseHealthPad = 19,
};

// Position i holds the name of value i, so a new kind needs its name at the matching place: index
// 13 is TopSpeed, as in the enum.
inline constexpr std::string_view kNitroChargeNames[] = {
    "Nudge", "NearMiss", "Destruction", "Jump", "JumpSpin", "TakeDown", "ThreadingTheNeedle",
    "BoostPlate", "CoinSign", "Drift", "CheckPoint", "FinishRally", "FinishFirst", "TopSpeed",
    "UseNitro", "UpgradeNitro", "UpgradeAcceleration", "UpgradeSpeed", "BuyCar", "UseHealthPad"};

// The match is exact, case included; an unknown name leaves v as it was.
inline bool FromString(std::string_view s, NitroCharge& v) {
    for (int i = 0; i < 20; ++i)
        if (kNitroChargeNames[i] == s) { v = NitroCharge(i); return true; }
    return false;
}

} // namespace Korvella::Core
