#pragma once
// The details card of the numbered level list: the race's title, weather, area, field size and
// goal.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Korvella::Core {

class LevelDetails final : public engine::Behaviour {
public:
    engine::Ref<engine::Label> titleText, subTitleText, weatherText, areaText, racersText;
    engine::Ref<engine::Image> weatherIcon, areaIcon, racersIcon;
    engine::Ref<engine::Label> statsText;

    // The card for level number n; a number with no event leaves it as it was.
    void SetUp(int levelNumber);
};

} // namespace Korvella::Core
