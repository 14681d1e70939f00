/*
 * Fills a race's details card from its event data, turning the event's settings into display
 * strings and icons through the game data's lookups.
 */
#include "game/menus/start/LevelDetails.h"

#include "engine/platform/Culture.h"
#include "engine/render/Sprite.h"
#include "game/core/data/EventsList.h"
#include "game/core/save/SaveSystem.h"
#include "game/core/util/StringHelpers.h"
#include "game/track/TrackCreatorData.h"

namespace Korvella::Core {

void LevelDetails::SetUp(int levelNumber) {
    auto* events = EventsList::instance.lock();
    auto* save = Save::SaveSystem::instance.lock();
    engine::AssetRef<DailyEventData> asset;
    // Level numbers count from 1 and events from 0, so level 1 reads event 0. All checks come
    // before the first write, which keeps the card from being half filled.
    if (!events || !save || !events->GetEventData(levelNumber - 1, asset)) return;
    const DailyEvent& event = asset->data;
    const GameData& data = save->gameData.Get();
    // The card knows two kinds of weather, taken from the event's dark mode, and an event without
    // world data is shown as desert.
    const Weather weather = event.darkMode ? Weather::Night : Weather::Day;
    const Location area = event.worldData.empty() ? Location::Desert : event.worldData->location;
    if (auto* t = titleText.lock()) t->text = StringHelpers::GetTitle(event.raceEventType);
    if (auto* t = subTitleText.lock()) t->text = StringHelpers::GetSubTitle(event.raceEventType);
    if (auto* t = weatherText.lock()) t->text = engine::Culture::ToUpper(data.GetWeatherString(weather));
    if (auto* i = weatherIcon.lock()) i->sprite = engine::Sprite::Find(data.GetWeatherIcon(weather));
    if (auto* t = areaText.lock()) t->text = engine::Culture::ToUpper(data.GetLocationString(area));
    if (auto* i = areaIcon.lock()) i->sprite = engine::Sprite::Find(data.GetLocationSprite(area));
    if (auto* t = racersText.lock()) t->text = std::to_string(event.CarCount());
    if (auto* t = statsText.lock()) t->text = event.GetGoalText();
}

} // namespace Korvella::Core
