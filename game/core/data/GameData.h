#pragma once
// The balancing and content asset ("GameData"): every car, event, island and track-object
// template, the rewards, prices, upgrade and nitro curves and race tuning, with the formulas
// that read them. Read-only at run time. The defaults below are the values an asset that does
// not set a field gets.
//
// The formulas take the player state they read (saved levels, coins, owned cars, race attempts,
// developer switches) as arguments, so that they hold no reference to the save.
#include "game/core/data/DailyEventData.h"
#include "game/core/data/Location.h"
#include "game/core/util/RangedFloat.h"
#include "game/core/data/Upgrade.h"
#include "game/core/data/Weather.h"
#include "game/menus/Island.h"
#include "game/menus/MapData.h"
#include "game/race/CarBodyData.h"
#include "game/race/CarStats.h"
#include "game/track/PlaceableObstacle.h"

#include "engine/core/Assets.h"
#include "engine/core/Math.h"

#include <functional>
#include <string>
#include <vector>

namespace Korvella::Core {

struct GameData {
    // The car every gift reveal or random unlock hands out first.
    static constexpr int kFirstGiftCarID = 3696;

    // Content.
    std::vector<engine::AssetRef<CarBodyData>> allCars;
    std::vector<std::string> placeableObjects;      // template names (their assets under Placeables/)
    std::vector<std::string> tarmacMarks;
    std::vector<std::string> tarmacTransitions;
    std::vector<std::string> coinPlacements;
    std::vector<engine::AssetRef<PlaceableObstacle>> obstacles;
    std::string cloud, curb;
    std::vector<engine::AssetRef<DailyEventData>> allEvents;
    std::vector<engine::AssetRef<Island>> islands;        // island variants
    std::vector<engine::AssetRef<MapData>> islandMakers;  // one template per map slot
    std::vector<engine::AssetRef<CarStats>> carStats;
    std::string dayIcon, nightIcon, desertIcon, forestIcon, futureIcon, snowIcon;

    // Race tuning.
    float healthGainedBySpanner = 25;
    float healthGainedByCoin = 1;
    float healthGainedHealthPlate = 0.1f;
    float speedGainedByCoin = 0.1f;
    float velocityHelper = 0.02f;
    float aiSpeed = 0.75f;
    std::vector<float> dynamicAISpeed = {1, 0.98f, 0.95f};
    std::vector<float> dynamicDamage = {1, 0.9f, 0.8f};
    float aiSpeedIncreaseWhenPlayerCollides = 20;
    float carSpread = 0.3f;
    float takeDownDamage = 20;
    float startBoostWindow = 0.2f;
    float startBoostTime = 5;
    float bombDroneHealth = 5;
    int coinsInCoinSign = 10;
    float maxJumpHeight = 20;
    float invulnerableTime = 0.5f;
    float extraSpeedEffectThreshold = 0.5f;
    float mphFudge = 5;
    float boomerHitDamage = 50;
    float carWreckHitDamage = 50;

    // Rewards and prices.
    int oneStarCoins = 10;
    int twoStarsCoins = 20;
    int threeStarsCoins = 50;
    int progressPerLevel = 10;
    int progressForAd = 30;
    int coinWatchAdReward = 1000;
    int gemsPriceToUnlock = 50;
    int gemsWatchAdReward = 5;
    int coinsForTakeDown = 10;
    int coinsForSpinJump = 10;
    int coinsForMaxSpeed = 10;
    float coinsForMaxSpeedFrequency = 0.7f;
    int carPrice = 1000;
    int carPriceFirstTime = 400;
    std::vector<int> islandStarUnlocks = {0, 9, 20, 50, 100};
    engine::Color taskCompleteColor{0, 1, 0, 1};

    // Upgrades.
    float upgradeIncrease = 1.2f;
    int accelerationUpgradePrice = 200;
    int speedUpgradePrice = 200;
    int nitroUpgradePrice = 200;
    RangedFloat speedSettings{0.75f, 1.5f};
    RangedFloat accelerationSettings{0.5f, 2};
    RangedFloat healthSettings{1, 0.1f};
    RangedFloat coinSettings{1, 5};
    RangedFloat nitroSettings{0, 1};
    RangedFloat gripSettings{0.4f, 5};
    int speedUpgradeIncrements = 40;
    int accelerationUpgradeIncrements = 40;
    int nitroUpgradeIncrements = 40;

    // Nitro curves.
    RangedFloat nitroChargeTime{5, 20};
    RangedFloat nitroDuration{0.5f, 4};
    RangedFloat nitroSpeedMultiplier{1.25f, 1.5f};
    RangedFloat nitroCost{0.5f, 0.1f};

    // Formulas. `level` is the saved level of the upgrade (1 at the start).
    // Price of the next level; -1 from level 3 on when the player cannot afford it (offered for an advert).
    int GetUpgradePrice(Upgrade upgrade, int level, int coinBalance) const;
    float GetUpgradeLevel(Upgrade upgrade, bool isPlayer, int level) const;
    float GetNitroT(int nitroLevel) const;
    float GetNitroChargeTime(float t) const;
    float GetNitroDuration(float t) const;
    float GetNitroCost(float t) const;
    float GetNitroSpeed(float t) const;
    int GetStarCoins(int stars) const;
    int GetCarPrice(bool boughtCar) const;
    // `attempts` is the race attempt count (or the developer switch's test count when that is on).
    float GetDynamicAISpeed(int attempts, bool disableDynamicAISpeed = false) const;
    float GetDynamicDamage(int attempts, bool disableDynamicDamage = false) const;

    // Lookups.
    bool GetCar(int id, const CarBodyData*& car) const;
    const CarBodyData& GetSelectedCar(int selectedCar) const;
    const CarBodyData& GetPlayerCar(int selectedCar) const { return GetSelectedCar(selectedCar); }
    const CarStats& GetCarStat(CarClass carClass) const;
    const std::string& GetWeatherIcon(Weather weather) const;
    std::string GetWeatherString(Weather weather) const;
    const std::string& GetLocationSprite(Location location) const;
    std::string GetLocationString(Location location) const;

    // Random picks; all draw from RNG.
    int GetRandomIslandIndex(const engine::AssetRef<MapData>& islandTemplate) const;   // one draw per attempt
    const std::string& GetTarmacTransition() const;   // one draw
    const std::string& GetTarmacMark() const;         // one draw
    bool GetObstacle(int worldId, ObstacleType obstacleType, TrackPlacement placement,
                     const PlaceableObstacle*& obstacle) const;   // one draw per candidate
    // The same pick, giving the chosen asset's reference (its path names the template).
    bool GetObstacle(int worldId, ObstacleType obstacleType, TrackPlacement placement,
                     const engine::AssetRef<PlaceableObstacle>*& obstacle) const;
    // `carUnlocked` says whether the player owns a car id.
    int GetProgressCar(const std::function<bool(int)>& carUnlocked) const;
    int GetNewCarID(const std::function<bool(int)>& carUnlocked) const;

    // Reads the asset and checks that its content holds together (every template has a variant,
    // the first gift car exists, the picks have something to pick from).
    void Read(engine::AssetReader& r);
};

} // namespace Korvella::Core
