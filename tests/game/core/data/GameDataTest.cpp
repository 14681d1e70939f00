/*
 * Checks the game's tuning numbers, lookup tables, coin tally and random picks, along with the
 * validation of its main data file. The first tests use a default GameData and need no files. The
 * AuthoredContent tests load the shipped content and check rules that other code leans on, while
 * the last ones write small faulty files and expect an error naming file and field. RNG is shared
 * by all of them, so draw counts are measured as differences and repeatable picks seed it first.
 */
#include "game/core/ContentFixture.h"

#include "game/core/util/ArgumentOutOfRangeError.h"
#include "game/core/data/EventCoins.h"
#include "game/core/data/EventsList.h"
#include "game/core/data/GameData.h"
#include "game/core/util/RNG.h"
#include "game/core/util/Ulvo.h"

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <set>

using namespace Korvella::Core;

TEST(GameData, UpgradePrices) {
    GameData data;
    struct Case {
        Upgrade upgrade;
        int level, coins, price;
    };
    // The price is 200 x 1.2^(level - 1), rounded to the nearest ten: level 4 gives 345.6, so 350,
    // and level 5 gives 414.72, so 410. Coins are compared with the rounded price: at level 3 the
    // raw value is 288, yet 289 coins are not enough for 290.
    const Case cases[] = {
        {Upgrade::Speed, 1, 0, 200},
        {Upgrade::Speed, 2, 0, 240},           // level 2 always shows its price
        {Upgrade::Speed, 3, 290, 290},
        {Upgrade::Speed, 3, 289, -1},          // from level 3, unaffordable means an advert
        {Upgrade::Acceleration, 4, 10000, 350},
        {Upgrade::Nitro, 5, 10000, 410},
        {Upgrade::Nitro, 10, 100000, 1030},    // 200 x 1.2^9 = 1031.99 -> 103.2 -> 103 -> 1030
    };
    for (auto& c : cases) EXPECT_EQ(data.GetUpgradePrice(c.upgrade, c.level, c.coins), c.price) << c.level;
    EXPECT_THROW(data.GetUpgradePrice(Upgrade(3), 1, 0), ArgumentOutOfRangeError);
}

TEST(GameData, UpgradeAndNitroCurves) {
    GameData data;
    struct Case {
        Upgrade upgrade;
        bool isPlayer;
        int level;
        float value;
    };
    // The value rises in a straight line from level 1 to level 41 and then stays flat. Speed at
    // level 21 is 0.75 + 0.75 x 20 / 40 = 1.125, and level 99 still gives 1.5. With isPlayer false
    // the level has no effect here: speed stays at 0.75 and nitro at 0.
    const Case cases[] = {
        {Upgrade::Speed, true, 1, 0.75f},  {Upgrade::Speed, true, 41, 1.5f},  {Upgrade::Speed, true, 99, 1.5f},
        {Upgrade::Speed, true, 21, 1.125f}, {Upgrade::Speed, false, 41, 0.75f},
        {Upgrade::Acceleration, true, 11, 0.875f}, {Upgrade::Nitro, true, 41, 1.0f}, {Upgrade::Nitro, false, 30, 0.0f},
    };
    for (auto& c : cases) EXPECT_FLOAT_EQ(data.GetUpgradeLevel(c.upgrade, c.isPlayer, c.level), c.value) << c.level;
    EXPECT_THROW(data.GetUpgradeLevel(Upgrade(-1), true, 1), ArgumentOutOfRangeError);

    EXPECT_FLOAT_EQ(data.GetNitroT(1), 0);
    // The factor is (level - 1) / 40, so level 81 gives 2. Limiting it is left to the curve
    // methods tested below.
    EXPECT_FLOAT_EQ(data.GetNitroT(81), 2) << "not clamped";
    struct Curve {
        // A pointer to a member function lets a single table and loop cover all four curves.
        float (GameData::*f)(float) const;
        float t, value;
    };
    // Inputs outside 0 to 1 are clamped: -3 charges in 20 like 0, and 4 in 5 like 1. Charge time
    // and cost fall as the factor grows, while speed stops at 1.5.
    const Curve curves[] = {
        {&GameData::GetNitroChargeTime, 0, 20}, {&GameData::GetNitroChargeTime, 1, 5},
        {&GameData::GetNitroChargeTime, -3, 20}, {&GameData::GetNitroChargeTime, 4, 5},
        {&GameData::GetNitroDuration, 0.5f, 2.25f}, {&GameData::GetNitroCost, 0, 0.5f},
        {&GameData::GetNitroCost, 1, 0.1f}, {&GameData::GetNitroSpeed, 1, 1.5f}, {&GameData::GetNitroSpeed, 2, 1.5f},
    };
    // The parentheses around data.*c.f are required, because a call binds more tightly than the .*
    // operator.
    for (auto& c : curves) EXPECT_FLOAT_EQ((data.*c.f)(c.t), c.value) << c.t;
}

TEST(GameData, RewardsPricesAndDynamicFactors) {
    GameData data;
    // Counts outside 1 to 3 earn nothing and do not throw, unlike the lookups that take an enum.
    const std::pair<int, int> stars[] = {{0, 0}, {1, 10}, {2, 20}, {3, 50}, {4, 0}, {-1, 0}};
    for (auto [n, coins] : stars) EXPECT_EQ(data.GetStarCoins(n), coins) << n;
    EXPECT_EQ(data.GetCarPrice(false), 400);
    EXPECT_EQ(data.GetCarPrice(true), 1000);
    // The table stops at its last step: 2 and 7 both give 0.95.
    const std::pair<int, float> speeds[] = {{0, 1}, {1, 0.98f}, {2, 0.95f}, {7, 0.95f}};
    for (auto [a, v] : speeds) EXPECT_FLOAT_EQ(data.GetDynamicAISpeed(a), v) << a;
    // Passing true as the second argument switches the adjustment off and returns the neutral
    // factor 1, whatever the count.
    EXPECT_FLOAT_EQ(data.GetDynamicAISpeed(7, true), 1);
    EXPECT_FLOAT_EQ(data.GetDynamicDamage(7), 0.8f);
    EXPECT_FLOAT_EQ(data.GetDynamicDamage(1), 0.9f);
    EXPECT_FLOAT_EQ(data.GetDynamicDamage(2, true), 1);
}

TEST(GameData, LookupTables) {
    GameData data;
    // Distinct texts show which field a lookup returned.
    data.dayIcon = "day", data.nightIcon = "night", data.desertIcon = "desert", data.forestIcon = "forest";
    data.futureIcon = "future", data.snowIcon = "snow";
    EXPECT_EQ(data.GetWeatherIcon(Weather::Night), "night");
    EXPECT_EQ(data.GetWeatherString(Weather::Day), "Day");
    // RaceTrack and Gravel borrow the desert sprite but keep their own names, so sprite and text
    // need separate checks.
    const std::tuple<Location, const char*, const char*> locations[] = {
        {Location::Desert, "desert", "Desert"},     {Location::Forest, "forest", "Forest"},
        {Location::Future, "future", "Future"},     {Location::Snow, "snow", "Snow"},
        {Location::RaceTrack, "desert", "Race Track"}, {Location::Gravel, "desert", "Gravel"}};
    for (auto& [l, sprite, text] : locations) {
        EXPECT_EQ(data.GetLocationSprite(l), sprite);
        EXPECT_EQ(data.GetLocationString(l), text);
    }
    // Returns the parameter name carried by the error. A call that fails to throw yields "no
    // error", which then shows up in the failed comparison.
    auto param = [](auto&& call) {
        try { call(); } catch (const ArgumentOutOfRangeError& e) { return e.paramName(); }
        return std::string("no error");
    };
    // Beach and DesertBrown are real enumerators without an entry in the lookup concerned, so they
    // are rejected just like a value cast from a number.
    EXPECT_EQ(param([&] { data.GetLocationSprite(Location::Beach); }), "location");
    EXPECT_EQ(param([&] { data.GetLocationString(Location::DesertBrown); }), "location");
    EXPECT_EQ(param([&] { data.GetWeatherIcon(Weather(2)); }), "weather");
    EXPECT_EQ(param([&] { data.GetWeatherString(Weather(2)); }), "weather");
}

TEST(EventCoins, TalliesByKind) {
    GameData data;
    // Three different rates, so that mixing up two kinds would change the sum.
    data.coinsForTakeDown = 12, data.coinsForSpinJump = 7, data.coinsForMaxSpeed = 3;
    EventCoins tally(data);
    // A new tally already holds an entry for each of its six kinds, before anything is registered.
    EXPECT_EQ(tally.coinBreakDown.size(), 6u);
    // Register takes a count, multiplies it by the rate and returns the coins just earned: 2 x 12
    // = 24.
    EXPECT_EQ(tally.Register(EventCoinType::TakeDown, 2), 24);
    tally.Register(EventCoinType::JumpSpin, 1);
    tally.Register(EventCoinType::MaxSpeed, 1);
    tally.Register(EventCoinType::Pickup, 10);
    tally.Register(EventCoinType::Multiplier, 5);
    tally.Register(EventCoinType::Misc, 1);
    // Pickup, Multiplier and Misc count at face value: 10 pickups add 10 coins.
    EXPECT_EQ(tally.coins, 24 + 7 + 3 + 10 + 5 + 1);
    EXPECT_EQ(tally.coinBreakDown[EventCoinType::TakeDown], 24);
    try {
        tally.GetValue(EventCoinType(6));
        ADD_FAILURE();
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.paramName(), "coinType");
    }
    // Init clears the total and the breakdown together, which lets the same tally start over.
    tally.Init();
    EXPECT_EQ(tally.coins, 0);
    EXPECT_EQ(tally.coinBreakDown[EventCoinType::TakeDown], 0);
}

// The game's own content.
class AuthoredContent : public ::testing::Test {
protected:
    // gtest calls this after the fixture is constructed, so data has been loaded by then. Its
    // shared pointer keeps that object alive when the cache is emptied.
    void SetUp() override { engine::Assets::ClearCache(); }
    std::shared_ptr<const GameData> data = engine::Assets::Load<GameData>("GameData");
};

TEST_F(AuthoredContent, GameDataHoldsTogether) {
    EXPECT_GE(data->allCars.size(), 6u);
    const CarBodyData* gift;
    // GetNewCarID hands out this car before any other, so the content must contain it.
    ASSERT_TRUE(data->GetCar(GameData::kFirstGiftCarID, gift));
    std::set<CarSelectPage> pages;
    int bikes = 0, progression = 0;
    for (auto& car : data->allCars) {
        pages.insert(car->GetPage());
        // IsBike is added as 0 or 1.
        bikes += car->IsBike();
        progression += car->buyOption == BuyOption::Progression;
    }
    EXPECT_EQ(pages.size(), 5u) << "a car on every garage page";
    EXPECT_GE(bikes, 1);
    EXPECT_GE(progression, 2);
    EXPECT_EQ(data->islandMakers.size(), 3u);
    EXPECT_EQ(data->islands.size(), 6u);
    for (auto& island : data->islands) {
        EXPECT_GE(island->locations.size(), 6u);
        EXPECT_LE(island->locations.size(), 8u);
        // An island ends with its boss, so the order of locations in the file matters.
        EXPECT_TRUE(island->locations.back().isBoss);
        for (auto& l : island->locations) {
            // Stops the test here if the ratings are absent, as the next line reads through the
            // optional.
            ASSERT_TRUE(l.eventData.starRatings.has_value()) << island.path();
            EXPECT_TRUE(l.eventData.starRatings->threeStars && l.eventData.starRatings->twoStars && l.eventData.starRatings->oneStar);
        }
    }
    // The lookup must find the entry by its class, not by its place in the list.
    EXPECT_EQ(data->GetCarStat(CarClass::BikeGrippy).carClass, CarClass::BikeGrippy);
    EXPECT_EQ(data->GetSelectedCar(-5).carID, data->allCars[0]->carID) << "unknown ids fall back to the first car";
}

TEST_F(AuthoredContent, TheCatalogueLoads) {
    engine::testing::World world;
    auto& list = engine::GameObject::Create("EventsList").AddComponent<EventsList>();
    list.GetEvents();
    // Repetition starts at the fifth event, so five loaded events would give 5 + 20 = 25. A total
    // above 24 therefore shows that there is something to repeat.
    EXPECT_GT(list.events.size(), 4u + 20u);
    EXPECT_EQ(list.events[0].path(), "Events List/000 - Starting Rally");
    EXPECT_GE(list.demoEvents.size(), 1u);
    EXPECT_GE(list.eventsPageTaskLists.size(), 3u);
    // Done by hand, since this fixture has no TearDown that empties the slot.
    EventsList::instance.reset();
}

TEST_F(AuthoredContent, RandomPicksAndTheirDrawCounts) {
    // Islands: one draw per attempt until the variant's template matches.
    RNG::Init(602686843);
    for (auto& islandTemplate : data->islandMakers) {
        uint64_t before = RNG::drawCount();
        // Picks at random and tries again until the variant uses this template. The number of
        // draws therefore varies with the seed, and the test can demand no more than a minimum of
        // one.
        int index = data->GetRandomIslandIndex(islandTemplate);
        EXPECT_EQ(data->islands[size_t(index)]->mapData.path(), islandTemplate.path());
        EXPECT_GE(RNG::drawCount() - before, 1u);
    }
    // The same seed picks the same islands.
    auto pick = [&] {
        // Seeding inside the lambda starts both calls from the same state; outside it, the second
        // call would continue the sequence.
        RNG::Init(42);
        std::vector<int> picks;
        for (auto& t : data->islandMakers) picks.push_back(data->GetRandomIslandIndex(t));
        return picks;
    };
    EXPECT_EQ(pick(), pick());

    // Two calls, one draw apiece. An extra draw would shift each later random result for the same
    // seed.
    uint64_t before = RNG::drawCount();
    data->GetTarmacMark();
    data->GetTarmacTransition();
    EXPECT_EQ(RNG::drawCount() - before, 2u);

    // Gift cars: 3696 first with no draw, then one draw per car.
    std::set<int> owned;
    // Captures owned by reference, so cars inserted later count as unlocked in the following
    // calls.
    auto unlocked = [&](int id) { return owned.contains(id); };
    before = RNG::drawCount();
    EXPECT_EQ(data->GetNewCarID(unlocked), GameData::kFirstGiftCarID);
    EXPECT_EQ(RNG::drawCount(), before);
    owned.insert(GameData::kFirstGiftCarID);
    int next = data->GetNewCarID(unlocked);
    EXPECT_NE(next, GameData::kFirstGiftCarID);
    // The whole list is drawn over, including the car already owned, so the number of draws does
    // not depend on the player's collection.
    EXPECT_EQ(RNG::drawCount() - before, data->allCars.size());
    for (auto& car : data->allCars) owned.insert(car->carID);
    EXPECT_TRUE(owned.contains(data->GetNewCarID(unlocked))) << "all owned: some car still comes back";

    size_t progressionCars = 0;
    for (auto& car : data->allCars) progressionCars += car->buyOption == BuyOption::Progression;
    before = RNG::drawCount();
    // By now owned holds all the cars, so no progression car is left and the answer is -1, not a
    // car already owned.
    EXPECT_EQ(data->GetProgressCar(unlocked), -1);
    // Owned progression cars still cost a draw, which keeps the random sequence independent of
    // what the player has.
    EXPECT_EQ(RNG::drawCount() - before, progressionCars);
    // Starting again with nothing owned, the pick must return a real id that GetCar can resolve.
    owned.clear();
    const CarBodyData* car;
    ASSERT_TRUE(data->GetCar(data->GetProgressCar(unlocked), car));
    EXPECT_EQ(car->buyOption, BuyOption::Progression);
}

TEST_F(AuthoredContent, ObstaclesRespectWorldLocksAndPlacement) {
    const PlaceableObstacle* o;
    // The choice is random, so a single call could miss a wrong candidate. Twenty rounds give
    // others the chance to turn up.
    for (int round = 0; round < 20; ++round) {
        ASSERT_TRUE(data->GetObstacle(int(WorldId::Forest), ObstacleType::Wreck, TrackPlacement::Center, o));
        EXPECT_EQ(o->appearInWorld, WorldId::Forest);
    }
    EXPECT_FALSE(data->GetObstacle(int(WorldId::Desert), ObstacleType::Checkpoint, TrackPlacement::Left, o));
    // A failed search also clears the output pointer, so the obstacle found in the loop above does
    // not linger.
    EXPECT_EQ(o, nullptr);
    EXPECT_FALSE(data->GetObstacle(0, ObstacleType::DontUse, TrackPlacement::Center, o));
    RNG::Init(3);
    uint64_t before = RNG::drawCount();
    EXPECT_TRUE(data->GetObstacle(0, ObstacleType::Ramp, TrackPlacement::Center, o));
    EXPECT_EQ(RNG::drawCount() - before, 1u) << "one candidate, one draw";
}

TEST(GameDataContent, FaultsAreNamedByFileAndField) {
    ContentFolder content;
    // The two cars share out the roles: A is rival and opponent, B is the drone. Leaving out
    // either one breaks a rule.
    content.Write("Cars/A", R"({"carID": 3696, "canBeRival": true, "canBeOpponent": true})");
    content.Write("Cars/B", R"({"carID": 5, "canBeDrone": true})");
    content.Write("CarStats/Balanced", R"({"carClass": "CarBalanced"})");
    content.Write("T/One", R"({"displayName": "One"})");
    content.Write("T/Two", R"({"displayName": "Two"})");
    const char* level = R"({"eventData": {}})";
    const char* boss = R"({"isBoss": true, "eventData": {}})";
    // The smallest island used here as valid: one ordinary location followed by the boss. The
    // std::string is needed because + cannot join two character pointers.
    content.Write("V/One A", std::string(R"({"mapData": "T/One", "locations": [)") + level + "," + boss + "]}");
    // Cars and makers vary while the other fields stay valid, so a fault comes from one of these
    // two lists.
    auto gameData = [](const std::string& cars, const std::string& makers) {
        return R"({"allCars": )" + cars + R"(, "tarmacMarks": ["m"], "tarmacTransitions": ["t"], "islands": ["V/One A"],)"
               R"( "islandMakers": )" + makers + R"(, "carStats": ["CarStats/Balanced"]})";
    };
    struct Case {
        std::string json;
        // Null marks the valid content, which must load without an error.
        const char* message;
    };
    // Order of checks matters: listing Cars/A twice also leaves no drone, yet the duplicate id is
    // what gets reported.
    const Case cases[] = {
        {gameData(R"(["Cars/A", "Cars/B"])", R"(["T/One"])"), nullptr},
        {gameData(R"(["Cars/B"])", R"(["T/One"])"), "GameData.json: field 'allCars': no car with id 3696"},
        {gameData(R"(["Cars/A", "Cars/B"])", R"(["T/One", "T/Two"])"),
         "GameData.json: field 'islandMakers[1]': no island variant uses the template \"T/Two\""},
        {gameData(R"(["Cars/A", "Cars/A"])", R"(["T/One"])"), "GameData.json: field 'allCars[1]': car id 3696 is listed twice"},
        // The race deals the computer cars their models from one queue per role.
        {gameData(R"(["Cars/A"])", R"(["T/One"])"), "GameData.json: field 'allCars': no car can be a drone"},
    };
    for (auto& c : cases) {
        content.Write("GameData", c.json);
        try {
            // Every round rewrites the same file, so the test relies on Read picking up the new
            // text under an unchanged name.
            engine::Assets::Read<GameData>("GameData");
            // Reached when nothing was thrown, which is right for the valid case alone.
            EXPECT_EQ(c.message, nullptr);
        } catch (const engine::AssetError& e) {
            // Guards the search below, since find must not be given a null pointer.
            ASSERT_NE(c.message, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // Removes the ordinary location and leaves the boss by itself. GameData is valid again, so the
    // error has to name the island's file and not the one that refers to it.
    content.Write("V/One A", std::string(R"({"mapData": "T/One", "locations": [)") + boss + "]}");
    content.Write("GameData", gameData(R"(["Cars/A", "Cars/B"])", R"(["T/One"])"));
    try {
        engine::Assets::Read<GameData>("GameData");
        ADD_FAILURE();
    } catch (const engine::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("V/One A.json: field 'locations'"), std::string::npos) << e.what();
    }
}

TEST(GameData, AnIslandTemplateWithoutVariantFailsInsteadOfLoopingForEver) {
    ContentFolder content;
    content.Write("T/One", R"({"displayName": "One"})");
    // The default data has no islands, so no attempt could ever match the template.
    GameData data;
    RNG::Init(1);
    uint64_t before = RNG::drawCount();
    EXPECT_THROW(data.GetRandomIslandIndex(engine::AssetRef<MapData>("T/One")), ArgumentOutOfRangeError);
    // The missing variant is noticed before the first draw, so the failed call leaves the random
    // sequence where it was.
    EXPECT_EQ(RNG::drawCount(), before);
}
