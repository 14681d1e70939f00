/*
 * Turns a finish into a star count, and copies and loads the conditions behind it. Rating leaves
 * an absent condition absent, while copying writes defaults into the source object first.
 */
#include "game/core/data/StarRatings.h"

#include "engine/core/Assets.h"

namespace Korvella::Core {
namespace {
bool Achieved(const std::optional<EventStarRating>& rating, const PlayerFinishData& result) {
    return rating.value_or(EventStarRating{}).StarAchieved(result);
}
} // namespace

int StarRatings::GetStarRating(const PlayerFinishData& result) const {
    if (Achieved(threeStars, result)) return 3;
    if (Achieved(twoStars, result)) return 2;
    if (Achieved(oneStar, result)) return 1;
    return 0;
}

StarRatings StarRatings::DeepCopy() {
    // The return dereferences the three optionals, which is undefined for an empty one, so gaps
    // are filled first.
    for (auto* rating : {&threeStars, &twoStars, &oneStar})
        if (!*rating) rating->emplace();
    return {threeStars->DeepCopy(), twoStars->DeepCopy(), oneStar->DeepCopy()};
}

void StarRatings::Read(engine::AssetReader& r) {
    r.Optional("threeStars", threeStars);
    r.Optional("twoStars", twoStars);
    r.Optional("oneStar", oneStar);
}

} // namespace Korvella::Core
