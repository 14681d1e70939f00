#pragma once
// The race's intro title: the title and subtitle of the event's type fade in over half a
// second, stay, and fade out, four seconds in all, on real time or on the game clock. A type
// with no title shows nothing.
#include "engine/core/Routine.h"
#include "engine/ui/Label.h"
#include "game/core/data/RaceEventType.h"

namespace Korvella::Core {

engine::Routine PlayIntroTitle(engine::Ref<engine::Label> title, engine::Ref<engine::Label> subTitle, RaceEventType type,
                               bool realTime);

} // namespace Korvella::Core
