#pragma once
// The home page's small garage: the selected car's picture and name.
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/menus/UICar.h"

namespace Korvella::Core {

class Garage final : public engine::Behaviour {
public:
    engine::Ref<UICar> uiCar;
    engine::Ref<engine::Label> carName, teamName;

    void Init();
};

} // namespace Korvella::Core
