#pragma once
// A race scene's own screens: their canvases stay off in the demo race behind the menus and
// come on in a race. With an event chosen by index it also plays that event's intro title.
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"

#include <vector>

namespace Korvella::Core {

class GameplayUI final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Canvas>> canvases;
    engine::Ref<engine::Label> introTitle, introSubTitle;

    void Awake() override;
    void Start() override;
};

} // namespace Korvella::Core
