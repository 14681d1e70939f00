/*
 * Describes one island template as read from an asset: its look by day and dark, the candidate
 * level positions, and the order of difficulties that also fixes how many levels are made.
 */
#pragma once
// One island template (assets under "Islands/Templates"); the day's islands are variants of these.
#include "game/core/data/EventDifficulty.h"
#include "game/core/data/RaceEventType.h"
#include "game/menus/MapLevelLocation.h"

#include "engine/core/Assets.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

#include <string>
#include <vector>

namespace Korvella::Core {

struct MapData {
    engine::Color seaColor = engine::Color::White();
    std::string mapSprite;
    engine::Color seaColorDark = engine::Color::White();
    std::string mapSpriteDark;
    std::string displayName;
    float minDistance = 1.3f;
    std::vector<EventDifficulty> levelOrder;
    std::vector<RaceEventType> eventFrequency = {
        RaceEventType::Rally, RaceEventType::HeadToHead, RaceEventType::Survival, RaceEventType::Endurance,
        RaceEventType::OffRoad, RaceEventType::Race, RaceEventType::RaceHeadToHead, RaceEventType::Sprint,
        RaceEventType::DragHeadToHead, RaceEventType::TimeTrial};
    std::vector<MapLevelLocation> locations;   // every candidate level position

    // One level for each entry of levelOrder: three entries give 3, and an empty list gives 0.
    int levelsToMake() const { return int(levelOrder.size()); }

    void Read(engine::AssetReader& r) {
        r.Optional("seaColor", seaColor);
        r.Optional("mapSprite", mapSprite);
        r.Optional("seaColorDark", seaColorDark);
        r.Optional("mapSpriteDark", mapSpriteDark);
        // The only field not read through Optional; the others have their initialisers above as
        // defaults.
        r("displayName", displayName);
        r.Optional("minDistance", minDistance);
        r.Optional("levelOrder", levelOrder);
        r.Optional("eventFrequency", eventFrequency);
        r.Optional("locations", locations);
        // Both checks come after the reads because they test the sprite names just loaded.
        engine::Sprite::Require(r, "mapSprite", mapSprite);
        engine::Sprite::Require(r, "mapSpriteDark", mapSpriteDark);
    }
};

} // namespace Korvella::Core
