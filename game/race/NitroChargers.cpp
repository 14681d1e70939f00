/*
 * Reads the table of charge amounts and answers lookups by kind. Amounts are found by searching
 * the rows, which may be in any order or missing, while labels are indexed directly by the kind's
 * number.
 */
#include "game/race/NitroChargers.h"

#include "game/core/util/ArgumentOutOfRangeError.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace Korvella::Core {

namespace {

constexpr std::string_view kLabels[] = {
    "NUDGE", "NEAR MISS", "DESTRUCTION", "JUMP", "JUMP SPIN", "TAKE DOWN", "THREAD THE NEEDLE",
    "BOOST PLATE", "SIGN SMASH", "DRIFT", "CHECKPOINT", "FINISH RALLY", "FINISH FIRST", "TOP SPEED",
    "USE NITRO", "UPGRADE NITRO", "UPGRADE ACCELERATION", "UPGRADE SPEED", "BUT CAR", "USE HEALTH PAD"};
constexpr int kKinds = int(std::size(kLabels));
// Stops the build when a kind is added to one table only; it compares lengths, not the order of
// entries.
static_assert(std::size(kLabels) == std::size(kNitroChargeNames));

} // namespace

void NitroChargeAmount::Read(engine::AssetReader& r) {
    r("chargeType", chargeType);
    r.Optional("chargeAmount", chargeAmount);
    r.Optional("coolDownTime", coolDownTime);
    if (int(chargeType) < 0 || int(chargeType) >= kKinds) r.Fail("chargeType", "expected a nitro charge kind");
    // The negated form also refuses NaN, which fails every comparison; 0 passes.
    if (!(chargeAmount >= 0)) r.Fail("chargeAmount", "expected 0 or more");
}

float NitroChargers::GetNitroChargeAmount(NitroCharge kind) const {
    auto row = std::find_if(chargers.begin(), chargers.end(), [&](const NitroChargeAmount& c) { return c.chargeType == kind; });
    return row == chargers.end() ? 0.0f : row->chargeAmount;
}

std::string_view NitroChargers::GetChargeLabel(NitroCharge kind) {
    int i = int(kind);
    // A cast can give the enum any number, so this comes before indexing: 20 would read past the
    // last label, at 19.
    if (i < 0 || i >= kKinds) throw ArgumentOutOfRangeError("chargeType", "Actual value was " + std::to_string(i) + ".");
    return kLabels[i];
}

void NitroChargers::UpdateList() {
    for (int i = 0; i < kKinds; ++i) {
        NitroCharge kind = NitroCharge(i);
        bool present = std::any_of(chargers.begin(), chargers.end(), [&](const NitroChargeAmount& c) { return c.chargeType == kind; });
        // Once added, a kind counts as present, so a second run adds nothing.
        if (!present) chargers.push_back({kind, 0.1f, 0});
    }
}

void NitroChargers::Read(engine::AssetReader& r) { r("chargers", chargers); }

} // namespace Korvella::Core
