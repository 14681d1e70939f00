/*
 * Turns the balancing asset into answers for the rest of the game: prices, upgrade and nitro
 * values, content lookups and random picks. Read fills the fields first and then checks them
 * against each other, and the other methods lean on those checks, for example when they fall back
 * to the first car or divide by an increment count. After Read the methods are const and change no
 * field. Player state comes in as arguments, so apart from the random picks, which advance the
 * shared generator, the same arguments give the same result.
 */
#include "game/core/data/GameData.h"

#include "game/track/CoinPlacement.h"
#include "game/track/TrackPlaceableObjectData.h"

#include "game/core/util/ArgumentOutOfRangeError.h"
#include "game/core/util/RNG.h"
#include "game/core/util/Ulvo.h"

#include "engine/render/Sprite.h"

#include <algorithm>
#include <set>

namespace Korvella::Core {
namespace {

float Clamp01(float v) { return engine::Mathf::Clamp01(v); }

// Picks the entry for an attempt count and holds the last one from there on: with {1, 0.98, 0.95},
// attempt 1 gives 0.98 and attempt 7 gives 0.95. Negative counts use the first entry. An empty
// list gives the neutral factor 1, which also keeps the clamp from getting an upper bound below
// its lower one.
float DynamicEntry(const std::vector<float>& list, int attempts) {
    if (list.empty()) return 1;
    int index = std::clamp(attempts, 0, int(list.size()) - 1);
    return list[size_t(index)];
}

} // namespace

int GameData::GetUpgradePrice(Upgrade upgrade, int level, int coinBalance) const {
    int basePrice;
    switch (upgrade) {
        case Upgrade::Speed: basePrice = speedUpgradePrice; break;
        case Upgrade::Acceleration: basePrice = accelerationUpgradePrice; break;
        case Upgrade::Nitro: basePrice = nitroUpgradePrice; break;
        default: throw ArgumentOutOfRangeError("upgrade");
    }
    float p = float(basePrice);
    // Compounds once per level above the first, so level 1 costs the base price. With base 200 and
    // factor 1.2, level 3 costs 200 * 1.2 * 1.2 = 288.
    for (int k = 1; k < level; ++k) p *= upgradeIncrease;
    // Rounds to the nearest ten: 288 becomes 28.8, then 29, then 290.
    int q = engine::Mathf::RoundToInt(p * 0.1f) * 10;
    // The rounded price is what gets compared, so at level 3 a balance of 289 gives -1 and 290
    // gives the price. Below level 3 the price is returned even if the balance is too small, so
    // callers must check that themselves.
    if (level >= 3 && q > coinBalance) return -1;
    return q;
}

float GameData::GetUpgradeLevel(Upgrade upgrade, bool isPlayer, int level) const {
    const RangedFloat* range;
    int increments;
    switch (upgrade) {
        case Upgrade::Speed: range = &speedSettings, increments = speedUpgradeIncrements; break;
        case Upgrade::Acceleration: range = &accelerationSettings, increments = accelerationUpgradeIncrements; break;
        case Upgrade::Nitro: range = &nitroSettings, increments = nitroUpgradeIncrements; break;
        default: throw ArgumentOutOfRangeError("upgrade");
    }
    // Computer cars stay at the bottom of the range whatever level is passed in. An unknown
    // upgrade has already thrown by this point, for them as well.
    if (!isPlayer) return range->minValue;
    // Level 1 is the start of the range and level increments + 1 its end; levels outside that are
    // clamped. With 40 increments, level 21 gives t = 0.5, so a speed range of 0.75 to 1.5 yields
    // 1.125. The casts avoid integer division, which would drop the fraction.
    float t = Clamp01(float(level - 1) / float(increments));
    return range->minValue + (range->maxValue - range->minValue) * t;
}

// Turns a nitro level into the t that the four curves below take. It is not clamped here: with 40
// increments level 41 gives 1 and level 61 gives 1.5. The curves clamp it themselves.
float GameData::GetNitroT(int nitroLevel) const { return float(nitroLevel - 1) / float(nitroUpgradeIncrements); }

// Runs backwards, from maxValue at t = 0 to minValue at t = 1, so higher levels charge faster.
// With a range of 5 to 20, t = 0.5 gives 12.5.
float GameData::GetNitroChargeTime(float t) const {
    return nitroChargeTime.maxValue + Clamp01(t) * (nitroChargeTime.minValue - nitroChargeTime.maxValue);
}

float GameData::GetNitroDuration(float t) const {
    return nitroDuration.minValue + Clamp01(t) * (nitroDuration.maxValue - nitroDuration.minValue);
}

// Interpolates forwards like the duration, yet the default range is written as 0.5 to 0.1, so the
// cost falls as t rises: t = 0.5 gives 0.3. Sorting the two ends would reverse the curve.
float GameData::GetNitroCost(float t) const {
    return nitroCost.minValue + Clamp01(t) * (nitroCost.maxValue - nitroCost.minValue);
}

float GameData::GetNitroSpeed(float t) const {
    return nitroSpeedMultiplier.minValue + Clamp01(t) * (nitroSpeedMultiplier.maxValue - nitroSpeedMultiplier.minValue);
}

// Rewards are totals for the star count and are not added up: three stars pay threeStarsCoins
// alone. Any count outside 1 to 3 pays nothing.
int GameData::GetStarCoins(int stars) const {
    switch (stars) {
        case 1: return oneStarCoins;
        case 2: return twoStarsCoins;
        case 3: return threeStarsCoins;
        default: return 0;
    }
}

int GameData::GetCarPrice(bool boughtCar) const { return boughtCar ? carPrice : carPriceFirstTime; }

float GameData::GetDynamicAISpeed(int attempts, bool disableDynamicAISpeed) const {
    return disableDynamicAISpeed ? 1.0f : DynamicEntry(dynamicAISpeed, attempts);
}

float GameData::GetDynamicDamage(int attempts, bool disableDynamicDamage) const {
    return disableDynamicDamage ? 1.0f : DynamicEntry(dynamicDamage, attempts);
}

// The output pointer is written on both paths and is null when no car has the id, so a caller may
// test either it or the return value.
bool GameData::GetCar(int id, const CarBodyData*& car) const {
    for (auto& ref : allCars)
        if (ref->carID == id) {
            car = &ref.Get();
            return true;
        }
    car = nullptr;
    return false;
}

const CarBodyData& GameData::GetSelectedCar(int selectedCar) const {
    const CarBodyData* car;
    if (GetCar(selectedCar, car)) return *car;
    // An id that matches no car falls back to the first listed one. Read refuses an empty list;
    // without that check, at() would throw here.
    return allCars.at(0).Get();
}

const CarStats& GameData::GetCarStat(CarClass carClass) const {
    for (auto& ref : carStats)
        if (ref->carClass == carClass) return ref.Get();
    // A class without stats of its own borrows the first entry, so the order of carStats matters.
    return carStats.at(0).Get();
}

const std::string& GameData::GetWeatherIcon(Weather weather) const {
    switch (weather) {
        case Weather::Day: return dayIcon;
        case Weather::Night: return nightIcon;
    }
    throw ArgumentOutOfRangeError("weather");
}

std::string GameData::GetWeatherString(Weather weather) const {
    switch (weather) {
        case Weather::Day: return "Day";
        case Weather::Night: return "Night";
    }
    throw ArgumentOutOfRangeError("weather");
}

// Desert, race track and gravel share one icon. Beach and DesertBrown are valid Location values
// but have no case here or in GetLocationString, so both methods throw for them.
const std::string& GameData::GetLocationSprite(Location location) const {
    switch (location) {
        case Location::Desert: case Location::RaceTrack: case Location::Gravel: return desertIcon;
        case Location::Forest: return forestIcon;
        case Location::Future: return futureIcon;
        case Location::Snow: return snowIcon;
        default: throw ArgumentOutOfRangeError("location");
    }
}

std::string GameData::GetLocationString(Location location) const {
    switch (location) {
        case Location::Desert: return "Desert";
        case Location::Forest: return "Forest";
        case Location::Future: return "Future";
        case Location::Snow: return "Snow";
        case Location::RaceTrack: return "Race Track";
        case Location::Gravel: return "Gravel";
        default: throw ArgumentOutOfRangeError("location");
    }
}

int GameData::GetRandomIslandIndex(const engine::AssetRef<MapData>& islandTemplate) const {
    // Without a variant of the template the draws below would never end.
    bool any = std::any_of(islands.begin(), islands.end(),
                           [&](auto& island) { return island->mapData.path() == islandTemplate.path(); });
    if (!any) throw ArgumentOutOfRangeError("islandTemplate", "no island variant of \"" + islandTemplate.path() + "\"");
    // Draws from the whole list and retries until the variant belongs to the template, so the
    // number of draws varies; with 2 matches among 8 islands it takes four on average. Picking
    // from a filtered list instead would shift the random results that follow.
    for (;;) {
        int i = RNG::Range(0, int(islands.size()));
        if (islands[size_t(i)]->mapData.path() == islandTemplate.path()) return i;
    }
}

const std::string& GameData::GetTarmacTransition() const { return Ulvo::GetRandomItem(tarmacTransitions); }

const std::string& GameData::GetTarmacMark() const { return Ulvo::GetRandomItem(tarmacMarks); }

bool GameData::GetObstacle(int worldId, ObstacleType obstacleType, TrackPlacement placement,
                           const PlaceableObstacle*& obstacle) const {
    // The type of this pointer selects the overload below, which does the actual pick.
    const engine::AssetRef<PlaceableObstacle>* ref = nullptr;
    bool found = GetObstacle(worldId, obstacleType, placement, ref);
    obstacle = found ? &ref->Get() : nullptr;
    return found;
}

// Collects the obstacles that fit the type, the placement and, if they are locked to a world, the
// world id, then picks one at random. The result points into the obstacles vector, so it is valid
// only while that vector is unchanged.
bool GameData::GetObstacle(int worldId, ObstacleType obstacleType, TrackPlacement placement,
                           const engine::AssetRef<PlaceableObstacle>*& obstacle) const {
    std::vector<const engine::AssetRef<PlaceableObstacle>*> candidates;
    for (auto& ref : obstacles) {
        const PlaceableObstacle& o = ref.Get();
        if (o.obstacleType != obstacleType || !o.CanBe(placement)) continue;
        if (o.lockToSpecificWorld && int(o.appearInWorld) != worldId) continue;
        candidates.push_back(&ref);
    }
    obstacle = nullptr;
    // Returns before the shuffle, so a search without candidates leaves the output null and uses
    // no random numbers.
    if (candidates.empty()) return false;
    // Shuffles the pointers, which leaves the authored order of obstacles untouched.
    Ulvo::ShuffleList(candidates);
    obstacle = candidates[0];
    return true;
}

int GameData::GetProgressCar(const std::function<bool(int)>& carUnlocked) const {
    std::vector<int> ids;
    for (auto& ref : allCars)
        if (ref->buyOption == BuyOption::Progression) ids.push_back(ref->carID);
    // The shuffle comes before the ownership test, so the player's collection does not affect how
    // many ids are shuffled. The first unowned id in shuffled order wins, and -1 means every
    // progression car is owned.
    Ulvo::ShuffleList(ids);
    for (int id : ids)
        if (!carUnlocked(id)) return id;
    return -1;
}

int GameData::GetNewCarID(const std::function<bool(int)>& carUnlocked) const {
    // While the first gift car is not owned it is returned at once, without a shuffle.
    if (!carUnlocked(kFirstGiftCarID)) return kFirstGiftCarID;
    std::vector<int> ids;
    for (auto& ref : allCars) ids.push_back(ref->carID);
    Ulvo::ShuffleList(ids);
    for (int id : ids)
        if (!carUnlocked(id)) return id;
    // With every car owned, this returns a random one the player already has, unlike
    // GetProgressCar with its -1. Callers cannot take the result as proof of a new car.
    return ids.at(0);
}

// Fields read with r(...) must be in the asset, while those read with Optional keep their defaults
// when absent. The checks at the end need all fields in place, so a new field has to be read above
// them.
void GameData::Read(engine::AssetReader& r) {
    r("allCars", allCars);
    r.Optional("placeableObjects", placeableObjects);
    r("tarmacMarks", tarmacMarks);
    r("tarmacTransitions", tarmacTransitions);
    r.Optional("coinPlacements", coinPlacements);
    r.Optional("obstacles", obstacles);
    r.Optional("cloud", cloud);
    r.Optional("curb", curb);
    r.Optional("allEvents", allEvents);
    r("islands", islands);
    r("islandMakers", islandMakers);
    r("carStats", carStats);
    const std::pair<const char*, std::string*> icons[] = {{"dayIcon", &dayIcon},       {"nightIcon", &nightIcon},
                                                           {"desertIcon", &desertIcon}, {"forestIcon", &forestIcon},
                                                           {"futureIcon", &futureIcon}, {"snowIcon", &snowIcon}};
    // Each key is paired with a pointer to its member, so reading and checking share one loop. The
    // check also runs for an icon the asset leaves out.
    for (auto& [key, icon] : icons) {
        r.Optional(key, *icon);
        engine::Sprite::Require(r, key, *icon);
    }

    r.Optional("healthGainedBySpanner", healthGainedBySpanner);
    r.Optional("healthGainedByCoin", healthGainedByCoin);
    r.Optional("healthGainedHealthPlate", healthGainedHealthPlate);
    r.Optional("speedGainedByCoin", speedGainedByCoin);
    r.Optional("velocityHelper", velocityHelper);
    r.Optional("aiSpeed", aiSpeed);
    r.Optional("dynamicAISpeed", dynamicAISpeed);
    r.Optional("dynamicDamage", dynamicDamage);
    r.Optional("aiSpeedIncreaseWhenPlayerCollides", aiSpeedIncreaseWhenPlayerCollides);
    r.Optional("carSpread", carSpread);
    r.Optional("takeDownDamage", takeDownDamage);
    r.Optional("startBoostWindow", startBoostWindow);
    r.Optional("startBoostTime", startBoostTime);
    r.Optional("bombDroneHealth", bombDroneHealth);
    r.Optional("coinsInCoinSign", coinsInCoinSign);
    r.Optional("maxJumpHeight", maxJumpHeight);
    r.Optional("invulnerableTime", invulnerableTime);
    r.Optional("extraSpeedEffectThreshold", extraSpeedEffectThreshold);
    r.Optional("mphFudge", mphFudge);
    r.Optional("boomerHitDamage", boomerHitDamage);
    r.Optional("carWreckHitDamage", carWreckHitDamage);

    r.Optional("oneStarCoins", oneStarCoins);
    r.Optional("twoStarsCoins", twoStarsCoins);
    r.Optional("threeStarsCoins", threeStarsCoins);
    r.Optional("progressPerLevel", progressPerLevel);
    r.Optional("progressForAd", progressForAd);
    r.Optional("coinWatchAdReward", coinWatchAdReward);
    r.Optional("gemsPriceToUnlock", gemsPriceToUnlock);
    r.Optional("gemsWatchAdReward", gemsWatchAdReward);
    r.Optional("coinsForTakeDown", coinsForTakeDown);
    r.Optional("coinsForSpinJump", coinsForSpinJump);
    r.Optional("coinsForMaxSpeed", coinsForMaxSpeed);
    r.Optional("coinsForMaxSpeedFrequency", coinsForMaxSpeedFrequency);
    r.Optional("carPrice", carPrice);
    r.Optional("carPriceFirstTime", carPriceFirstTime);
    r.Optional("islandStarUnlocks", islandStarUnlocks);
    r.Optional("taskCompleteColor", taskCompleteColor);

    r.Optional("upgradeIncrease", upgradeIncrease);
    r.Optional("accelerationUpgradePrice", accelerationUpgradePrice);
    r.Optional("speedUpgradePrice", speedUpgradePrice);
    r.Optional("nitroUpgradePrice", nitroUpgradePrice);
    r.Optional("speedSettings", speedSettings);
    r.Optional("accelerationSettings", accelerationSettings);
    r.Optional("healthSettings", healthSettings);
    r.Optional("coinSettings", coinSettings);
    r.Optional("nitroSettings", nitroSettings);
    r.Optional("gripSettings", gripSettings);
    r.Optional("speedUpgradeIncrements", speedUpgradeIncrements);
    r.Optional("accelerationUpgradeIncrements", accelerationUpgradeIncrements);
    r.Optional("nitroUpgradeIncrements", nitroUpgradeIncrements);

    r.Optional("nitroChargeTime", nitroChargeTime);
    r.Optional("nitroDuration", nitroDuration);
    r.Optional("nitroSpeedMultiplier", nitroSpeedMultiplier);
    r.Optional("nitroCost", nitroCost);

    // Content checks.
    if (allCars.empty()) r.Fail("allCars", "the game needs at least one car");
    std::set<int> ids;
    for (size_t i = 0; i < allCars.size(); ++i) {
        int id = allCars[i]->carID;   // reads the car asset; its own errors name its file
        // insert reports false for an id already in the set. Ids must be unique because GetCar
        // stops at the first match and would never reach a second car with the same id.
        if (!ids.insert(id).second) r.Fail("allCars[" + std::to_string(i) + "]", "car id " + std::to_string(id) + " is listed twice");
    }
    // GetNewCarID hands out this id without looking it up, so the car has to exist.
    if (!ids.contains(kFirstGiftCarID)) r.Fail("allCars", "no car with id " + std::to_string(kFirstGiftCarID) + " (the first gift car)");
    // The race start deals the computer cars their models from these three queues.
    const std::pair<const char*, bool CarBodyData::*> roles[] = {
        {"a rival", &CarBodyData::canBeRival}, {"an opponent", &CarBodyData::canBeOpponent}, {"a drone", &CarBodyData::canBeDrone}};
    // The flags are pointers to bool members, which lets one test serve all three roles. A single
    // car may fill several of them.
    for (auto& [role, flag] : roles)
        if (std::none_of(allCars.begin(), allCars.end(), [flag = flag](auto& car) { return car.Get().*flag; }))
            r.Fail("allCars", std::string("no car can be ") + role);
    if (carStats.empty()) r.Fail("carStats", "the game needs the stats of at least one car class");
    // Get reads the asset now, so a faulty one is reported while loading and not at its first use.
    // The loops over obstacles, events and island templates do the same.
    for (auto& stats : carStats) stats.Get();
    if (tarmacMarks.empty()) r.Fail("tarmacMarks", "needs at least one template");
    if (tarmacTransitions.empty()) r.Fail("tarmacTransitions", "needs at least one template");
    for (auto& o : obstacles) o.Get();
    for (size_t i = 0; i < placeableObjects.size(); ++i) {
        // These entries are plain names and not asset references, so nothing has looked them up
        // yet. The existence test gives an error that names the list index, and the load then
        // checks the content.
        if (!engine::Assets::Exists(placeableObjects[i]))
            r.Fail("placeableObjects[" + std::to_string(i) + "]", "no placeable template asset \"" + placeableObjects[i] + "\"");
        engine::Assets::Load<TrackPlaceableObjectData>(placeableObjects[i]);
    }
    for (size_t i = 0; i < coinPlacements.size(); ++i) {
        // The asset lists bare pattern names; the folder prefix is added only for the lookup, and
        // coinPlacements keeps the short form.
        std::string path = std::string(kCoinPlacementFolder) + coinPlacements[i];
        if (!engine::Assets::Exists(path))
            r.Fail("coinPlacements[" + std::to_string(i) + "]", "no coin pattern asset \"" + path + "\"");
        engine::Assets::Load<CoinPlacement>(path);
    }
    for (auto& e : allEvents) e.Get();
    if (islandMakers.empty()) r.Fail("islandMakers", "needs at least one island template");
    for (size_t i = 0; i < islandMakers.size(); ++i) {
        islandMakers[i].Get();
        // GetRandomIslandIndex throws for a template that no island uses, so such a template is
        // caught here. Both compare asset paths.
        bool hasVariant = std::any_of(islands.begin(), islands.end(),
                                      [&](auto& island) { return island->mapData.path() == islandMakers[i].path(); });
        if (!hasVariant)
            r.Fail("islandMakers[" + std::to_string(i) + "]", "no island variant uses the template \"" + islandMakers[i].path() + "\"");
    }
    if (dynamicAISpeed.empty()) r.Fail("dynamicAISpeed", "needs at least one entry");
    if (dynamicDamage.empty()) r.Fail("dynamicDamage", "needs at least one entry");
    // GetUpgradeLevel and GetNitroT divide by these counts; at level 1 a zero would give 0 / 0,
    // which is not a number.
    for (auto [key, n] : {std::pair<const char*, int>{"speedUpgradeIncrements", speedUpgradeIncrements},
                          {"accelerationUpgradeIncrements", accelerationUpgradeIncrements},
                          {"nitroUpgradeIncrements", nitroUpgradeIncrements}})
        if (n < 1) r.Fail(key, "must be at least 1");
}

} // namespace Korvella::Core
