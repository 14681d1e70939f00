#pragma once
// The race screen of the co-driver's bend icon and caution warnings; the co-driver itself sits
// on it, and its voice plays whether or not the screen is open.
#include "game/menus/MenuScreen.h"

namespace Korvella::Core {

class CoDriverMenu final : public MenuScreen {
public:
    // Builds the screen, its co-driver and the co-driver's voice on the director's `layer`.
    static CoDriverMenu& Create(engine::GameObject& layer);
};

} // namespace Korvella::Core
