#pragma once
// The authored share of a full nitro tank that each kind of nitro charge gives, and the
// labels the race screen shows for the kinds ("NitroChargers", reached through MasterManager).
#include "game/race/NitroCharge.h"

#include "engine/core/Assets.h"

#include <string_view>
#include <vector>

namespace Korvella::Core {

struct NitroChargeAmount {
    NitroCharge chargeType = NitroCharge::Nudge;
    float chargeAmount = 0.1f;   // share of a full tank
    float coolDownTime = 0;      // authored; the game does not use it

    void Read(engine::AssetReader& r);
};

class NitroChargers {
public:
    std::vector<NitroChargeAmount> chargers;

    // The amount of the first row of `kind`; 0 when the table has none.
    float GetNitroChargeAmount(NitroCharge kind) const;
    // The display label of `kind`; a value outside the enumeration throws
    // ArgumentOutOfRangeError naming "chargeType".
    static std::string_view GetChargeLabel(NitroCharge kind);
    // Editing: appends a row (amount 0.1) for every kind without one, in enumeration order.
    void UpdateList();

    void Read(engine::AssetReader& r);
};

} // namespace Korvella::Core
