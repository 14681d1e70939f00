#pragma once
// An empty day label of the earlier menus; it does nothing.
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"

namespace Korvella::Core {

class DayDisplay final : public engine::Behaviour {
public:
    engine::Ref<engine::Label> label;
};

} // namespace Korvella::Core
