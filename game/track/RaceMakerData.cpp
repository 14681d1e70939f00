/*
 * Loads a race template, hands out the settings for a difficulty and offers authoring shortcuts
 * that overwrite those settings. The shortcuts for star ratings all go through SetStarsOfAll, so
 * the four difficulties end up with the same three goals. Loading reads every field before it
 * checks the themes, the level and the tarmac ranges.
 */
#include "game/track/RaceMakerData.h"

#include "game/core/util/ArgumentOutOfRangeError.h"

namespace Korvella::Core {

const DailyEventDifficultySettings& RaceMakerData::GetDifficultySettings(EventDifficulty difficulty) const {
    switch (difficulty) {
        case EventDifficulty::Easy: return easySettings;
        case EventDifficulty::Medium: return mediumSettings;
        case EventDifficulty::Hard: return hardSettings;
        case EventDifficulty::Boss: return bossSettings;
    }
    // Reached only by a number outside the four named difficulties, since each of those returns
    // above.
    throw ArgumentOutOfRangeError("difficulty");
}

// Replaces everything the other three difficulties held, star ratings included. Each gets its own
// deep copy, so they can be edited apart afterwards.
void RaceMakerData::CopyEasyToOthers() {
    mediumSettings = easySettings.DeepCopy();
    hardSettings = easySettings.DeepCopy();
    bossSettings = easySettings.DeepCopy();
}

void RaceMakerData::SetStarsOfAll(StarRatings ratings) {
    // Loops over pointers so that the members themselves are changed; a list of the settings by
    // value would only change copies.
    for (auto* settings : {&easySettings, &mediumSettings, &hardSettings, &bossSettings})
        settings->starRatings = ratings.DeepCopy();
}

void RaceMakerData::FirstTopThreeFinish() {
    SetStarsOfAll({EventStarRating{StarRatingType::Position, 1}, EventStarRating{StarRatingType::Position, 3},
                   EventStarRating{StarRatingType::Finish, -1}});
}

void RaceMakerData::FirstFinishWreck() {
    SetStarsOfAll({EventStarRating{StarRatingType::Position, 1}, EventStarRating{StarRatingType::Finish, -1},
                   EventStarRating{StarRatingType::Wreck, -1}});
}

void RaceMakerData::TimeTimeFinish() {
    SetStarsOfAll({EventStarRating{StarRatingType::Time, 20}, EventStarRating{StarRatingType::Time, 30},
                   EventStarRating{StarRatingType::Finish, -1}});
}

void RaceMakerData::NoDamageFinishWreck() {
    SetStarsOfAll({EventStarRating{StarRatingType::NoDamage, -1}, EventStarRating{StarRatingType::Finish, -1},
                   EventStarRating{StarRatingType::Wreck, -1}});
}

void RaceMakerData::Read(engine::AssetReader& r) {
    r.Optional("raceEventType", raceEventType);
    r.Optional("title", title);
    r.Optional("subtitle", subtitle);
    // The level and the themes are read without Optional, unlike the other fields: a template has
    // no usable default for them.
    r("levelData", levelData);
    r("possibleThemes", possibleThemes);
    r.Optional("hasTarmac", hasTarmac);
    r.Optional("fullTarmac", fullTarmac);
    r.Optional("tarmacLength", tarmacLength);
    r.Optional("tarmacGapLength", tarmacGapLength);
    r.Optional("easySettings", easySettings);
    r.Optional("mediumSettings", mediumSettings);
    r.Optional("hardSettings", hardSettings);
    r.Optional("bossSettings", bossSettings);
    r.Optional("hasCoins", hasCoins);
    r.Optional("coinGap", coinGap);

    if (possibleThemes.empty()) r.Fail("possibleThemes", "expected at least one world to pick from");
    // Each theme is checked by its index, so the message names the entry at fault, such as
    // possibleThemes[2] for the third.
    for (size_t i = 0; i < possibleThemes.size(); ++i)
        if (!engine::Assets::Exists(possibleThemes[i].path()))
            r.Fail("possibleThemes[" + std::to_string(i) + "]", "no world asset \"" + possibleThemes[i].path() + "\"");
    if (!engine::Assets::Exists(levelData.path())) r.Fail("levelData", "no level asset \"" + levelData.path() + "\"");
    tarmacLength.RequireOrderedRange(r, "tarmacLength");
    tarmacGapLength.RequireOrderedRange(r, "tarmacGapLength");
}

} // namespace Korvella::Core
