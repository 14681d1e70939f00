#pragma once
#include "game/core/data/Upgrade.h"

namespace Korvella::Core::Save {

// Boosters the player holds; nitro is the only kind.
enum class Booster { Nitro = 0 };

using Korvella::Core::Upgrade;

} // namespace Korvella::Core::Save
