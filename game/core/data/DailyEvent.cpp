/*
 * Loads a race event from its asset, copies it for a race, and turns its placements and star goal
 * into lists and text. Read fills the fields first and checks them afterwards, so a default left
 * in place is tested too. Placement records are const and shared between copies, while amounts are
 * drawn anew whenever a list is built.
 */
#include "game/core/data/DailyEvent.h"

#include "game/core/util/ArgumentOutOfRangeError.h"
#include "game/core/util/Ulvo.h"

namespace Korvella::Core {

// The plain assignment brings over every member, so a field added later is copied without a line
// here. The obstacle vectors become new ones whose pointers lead to the same records.
DailyEvent DailyEvent::DeepCopy() const {
    DailyEvent copy = *this;
    // Must follow the assignment, which has just copied the source's flag.
    copy.isTutorial = false;
    copy.maxTurnAmount = maxTurnAmount.DeepCopy();
    copy.stepSize = stepSize.DeepCopy();
    copy.roadThickness = roadThickness.DeepCopy();
    copy.tarmacLength = tarmacLength.DeepCopy();
    copy.tarmacGapLength = tarmacGapLength.DeepCopy();
    copy.coinGap = coinGap.DeepCopy();
    if (starRatings) {
        StarRatings source = *starRatings;
        copy.starRatings = source.DeepCopy();
    }
    return copy;
}

// Placements of type A with amount 2, a checkpoint with 3 and type B with 1 give A, A, B. The
// checkpoint is skipped before its amount is drawn, so it uses no draw here. An amount of zero or
// less adds nothing.
std::vector<ObstacleType> DailyEvent::GetObstacleList() const {
    std::vector<ObstacleType> list;
    for (auto& placement : obstacles) {
        if (placement->type == ObstacleType::Checkpoint) continue;
        int n = placement->amount.GetValue();
        for (int k = 0; k < n; ++k) list.push_back(placement->type);
    }
    return list;
}

// The counterpart of GetObstacleList: the same walk with the type test reversed, so each placement
// lands in just one of the two lists.
std::vector<ObstacleType> DailyEvent::GetCheckpointList() const {
    std::vector<ObstacleType> list;
    for (auto& placement : obstacles) {
        if (placement->type != ObstacleType::Checkpoint) continue;
        int n = placement->amount.GetValue();
        for (int k = 0; k < n; ++k) list.push_back(placement->type);
    }
    return list;
}

std::string DailyEvent::GetGoalText() const {
    // Without ratings, or without a three-star condition, the text comes from a default-made
    // EventStarRating.
    EventStarRating goal = starRatings ? starRatings->threeStars.value_or(EventStarRating{}) : EventStarRating{};
    switch (goal.type) {
        case StarRatingType::Position:
            return goal.value == 1 ? "FINISH FIRST!" : "FINISH " + Ulvo::AddOrdinal(goal.value);
        case StarRatingType::Time: return "FINISH UNDER " + Ulvo::TimeString(float(goal.value));
        case StarRatingType::Finish: return "FINISH RACE";
        case StarRatingType::Wreck: return "WRECK";
        case StarRatingType::NoDamage: return "FINISH WITH NO DAMAGE";
    }
    // Reached only by a type value outside the cases above, since each of them returns.
    throw ArgumentOutOfRangeError("", "star rating type " + std::to_string(int(goal.type)));
}

void DailyEvent::Read(engine::AssetReader& r) {
    r.Optional("seed", seed);
    r.Optional("raceEventType", raceEventType);
    r.Optional("isTutorial", isTutorial);
    r.Optional("trackLength", trackLength);
    r.Optional("maxTurnAmount", maxTurnAmount);
    r.Optional("stepSize", stepSize);
    r.Optional("roadThickness", roadThickness);
    r.Optional("darkMode", darkMode);
    r.Optional("aiMultiplier", aiMultiplier);
    r.Optional("rivalCount", rivalCount);
    r.Optional("opponentCount", opponentCount);
    r.Optional("droneCount", droneCount);
    r.Optional("bombDrones", bombDrones);
    r.Optional("playerPos", playerPos);
    r.Optional("hasHealth", hasHealth);
    r.Optional("fullHealth", fullHealth);
    r.Optional("startingHealth", startingHealth);
    r.Optional("levelData", levelData);
    r.Optional("worldData", worldData);
    r.Optional("starRatings", starRatings);
    r.Optional("hasTarmac", hasTarmac);
    r.Optional("fullTarmac", fullTarmac);
    r.Optional("tarmacLength", tarmacLength);
    r.Optional("tarmacGapLength", tarmacGapLength);
    r.Optional("hasCoins", hasCoins);
    r.Optional("coinGap", coinGap);
    std::vector<ObstaclePlacement> obstacleList;
    std::vector<FixedObstaclePlacement> fixedList;
    r.Optional("obstacles", obstacleList);
    r.Optional("fixedObstacles", fixedList);
    // Emptied first, so reading into an event that already has placements replaces them instead of
    // adding to them.
    obstacles.clear();
    fixedObstacles.clear();
    for (auto& o : obstacleList) obstacles.push_back(std::make_shared<const ObstaclePlacement>(o));
    for (auto& o : fixedList) fixedObstacles.push_back(std::make_shared<const FixedObstaclePlacement>(o));

    // Ranges the generator draws from must be ordered; counts must make sense.
    maxTurnAmount.RequireOrderedRange(r, "maxTurnAmount");
    stepSize.RequireOrderedRange(r, "stepSize");
    roadThickness.RequireOrderedRange(r, "roadThickness");
    tarmacLength.RequireOrderedRange(r, "tarmacLength");
    tarmacGapLength.RequireOrderedRange(r, "tarmacGapLength");
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused along with zero and negative lengths.
    if (!(trackLength > 0)) r.Fail("trackLength", "must be above 0");
    if (!(fullHealth > 0)) r.Fail("fullHealth", "must be above 0 (health is shown as a share of it)");
    const std::pair<const char*, int> counts[] = {
        {"rivalCount", rivalCount}, {"opponentCount", opponentCount}, {"droneCount", droneCount}, {"bombDrones", bombDrones}};
    // Zero is allowed: no rivals and no opponents still leave the player, a CarCount of 1.
    for (auto& [key, count] : counts)
        if (count < 0) r.Fail(key, "must not be negative");
}

} // namespace Korvella::Core
