#pragma once
// A template from which race events are made (assets/RaceMakers/...).
#include "game/core/data/DailyEventDifficultySettings.h"
#include "game/core/data/EventDifficulty.h"
#include "game/core/data/RaceEventType.h"
#include "game/core/util/RangedFloat.h"
#include "game/core/util/RangedInt.h"
#include "game/track/LevelData.h"
#include "game/track/TrackCreatorData.h"

#include "engine/core/Assets.h"

#include <string>
#include <vector>

namespace Korvella::Core {

struct RaceMakerData {
    RaceEventType raceEventType = RaceEventType::Rally;
    std::string title, subtitle;
    engine::AssetRef<LevelData> levelData;
    std::vector<engine::AssetRef<TrackCreatorData>> possibleThemes;
    bool hasTarmac = true;
    bool fullTarmac = false;
    RangedFloat tarmacLength{35, 70};
    RangedFloat tarmacGapLength{15, 55};
    DailyEventDifficultySettings easySettings, mediumSettings, hardSettings, bossSettings;
    bool hasCoins = true;
    RangedInt coinGap{50, 100};

    // Raises an argument-out-of-range error naming "difficulty" for a value outside Easy..Boss.
    const DailyEventDifficultySettings& GetDifficultySettings(EventDifficulty difficulty) const;

    // Authoring operations.
    void CopyEasyToOthers();
    void FirstTopThreeFinish();   // position 1 / position 3 / finish
    void FirstFinishWreck();      // position 1 / finish / wreck
    void TimeTimeFinish();        // time 20 / time 30 / finish
    void NoDamageFinishWreck();   // no damage / finish / wreck

    void Read(engine::AssetReader& r);

private:
    void SetStarsOfAll(StarRatings ratings);
};

} // namespace Korvella::Core
