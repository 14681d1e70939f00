/*
 * Decides whether a finished race earns one star, by testing a single field of the result against
 * the rating's type and value, both of which come from the asset.
 */
#include "game/core/data/EventStarRating.h"

#include "engine/core/Assets.h"
#include "game/core/util/ArgumentOutOfRangeError.h"

namespace Korvella::Core {

bool EventStarRating::StarAchieved(const PlayerFinishData& result) const {
    switch (type) {
        // Lower is better and the limit counts: with value 3, positions 1 to 3 pass and 4 fails.
        case StarRatingType::Position: return result.racePos <= value;
        case StarRatingType::Time: return result.raceTime <= float(value);
        case StarRatingType::Finish: return result.didFinish;
        case StarRatingType::Wreck: return true;
        case StarRatingType::NoDamage: return !result.takenDamage;
    }
    throw ArgumentOutOfRangeError("", "star rating type " + std::to_string(int(type)));
}

void EventStarRating::Read(engine::AssetReader& r) {
    r.Optional("type", type);
    r.Optional("value", value);
    if (int(type) < 0 || int(type) > 4) r.Fail("type", "unknown star rating type " + std::to_string(int(type)));
}

} // namespace Korvella::Core
