/*
 * Both constructors deep-copy the event and take its seed, differing only in where the name comes
 * from; the race results keep their header defaults.
 */
#include "game/core/data/ActiveDailyEvent.h"

#include "game/core/util/StringHelpers.h"

namespace Korvella::Core {

ActiveDailyEvent::ActiveDailyEvent(const engine::AssetRef<DailyEventData>& eventAsset)
    : data(eventAsset->data.DeepCopy()), eventName(AssetName(eventAsset.path())), seed(eventAsset->data.seed) {}

ActiveDailyEvent::ActiveDailyEvent(const DailyEvent& event)
    : data(event.DeepCopy()), eventName(StringHelpers::GetTitle(event.raceEventType)), seed(event.seed) {}

} // namespace Korvella::Core
