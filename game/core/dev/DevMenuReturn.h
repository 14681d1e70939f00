#pragma once
// The developer launcher's way back: the menus and the demo race behind them.
#include "engine/core/Component.h"

namespace Korvella::Core {

class DevMenuReturn final : public engine::Behaviour {
public:
    void OnReturn();
};

} // namespace Korvella::Core
