/*
 * Checks star ratings, daily events, the event catalogue and the building of an event from a race
 * maker. Tests set up their inputs in memory or write JSON through ContentFolder, and the asset
 * references then resolve to those files; the zombie catalogue test reads the shipped content
 * instead. Two pieces of state outlive a single object: RNG, which tests seed and measure through
 * drawCount, and EventsList::instance, which has to be reset before another catalogue can load.
 * Expected random results are recomputed from the same seed rather than written down as numbers.
 */
#include "game/core/ContentFixture.h"

#include "game/core/data/ActiveDailyEvent.h"
#include "game/core/util/ArgumentOutOfRangeError.h"
#include "game/core/data/DailyEvent.h"
#include "game/core/data/DailyEventDifficultySettings.h"
#include "game/core/data/EventsList.h"
#include "game/core/util/RNG.h"
#include "game/track/RaceMakerData.h"

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

using namespace Korvella::Core;

namespace {

// The tables pass -1 as the value for Finish, Wreck and NoDamage, which have no limit to compare
// with.
EventStarRating Rating(StarRatingType type, int value) { return {type, value}; }

} // namespace

TEST(EventStarRating, ConditionsAgainstResults) {
    struct Case {
        EventStarRating rating;
        // The braces hold, in order, the finished flag, the flag that meets Wreck and fails
        // NoDamage, the position and the time.
        PlayerFinishData result;
        bool achieved;
    };
    // Limits are inclusive: Position 3 accepts third place and rejects fourth. A time of 95.01
    // misses Time 95 even from first place, so position does not make up for time.
    const Case cases[] = {
        {Rating(StarRatingType::Position, 3), {true, false, 3, 80}, true},
        {Rating(StarRatingType::Position, 3), {true, false, 4, 80}, false},
        {Rating(StarRatingType::Time, 95), {true, false, 5, 95.0f}, true},   // exactly the limit
        {Rating(StarRatingType::Time, 95), {true, false, 1, 95.01f}, false},
        {Rating(StarRatingType::Finish, -1), {true, true, 6, 200}, true},
        {Rating(StarRatingType::Finish, -1), {false, false, 1, 10}, false},
        {Rating(StarRatingType::Wreck, -1), {false, true, 9, 0}, true},
        {Rating(StarRatingType::NoDamage, -1), {true, false, 2, 50}, true},
        {Rating(StarRatingType::NoDamage, -1), {true, true, 1, 50}, false},
    };
    for (auto& c : cases) EXPECT_EQ(c.rating.StarAchieved(c.result), c.achieved) << int(c.rating.type) << " " << c.rating.value;
    // The cast gives a kind that no condition handles. It has to throw, because returning false
    // would look like an ordinary missed star.
    EXPECT_THROW(Rating(StarRatingType(7), 1).StarAchieved({}), ArgumentOutOfRangeError);
}

TEST(StarRatings, EachConditionIsTestedOnItsOwnFromThreeDown) {
    // The braces run from three stars down to one.
    StarRatings ratings{Rating(StarRatingType::Position, 1), Rating(StarRatingType::Position, 2),
                        Rating(StarRatingType::Finish, -1)};
    struct Case {
        PlayerFinishData result;
        int stars;
    };
    // Second place misses Position 1 but meets Position 2, giving 2 stars. Fifth place meets
    // Finish alone, giving 1, and an unfinished race meets none of the three, giving 0.
    const Case cases[] = {{{true, false, 1, 60}, 3}, {{true, false, 2, 60}, 2}, {{true, false, 5, 60}, 1}, {{false, false, 5, 60}, 0}};
    for (auto& c : cases) EXPECT_EQ(ratings.GetStarRating(c.result), c.stars);

    // Three and two stars missed, one star met: 1, whatever the two-star condition would say.
    StarRatings odd{Rating(StarRatingType::Position, 1), Rating(StarRatingType::NoDamage, -1), Rating(StarRatingType::Wreck, -1)};
    // Fourth place misses Position 1, and the set second flag fails NoDamage but meets Wreck.
    EXPECT_EQ(odd.GetStarRating({true, true, 4, 60}), 1);
}

TEST(StarRatings, DeepCopyFillsAbsentConditionsOfTheSource) {
    StarRatings source{Rating(StarRatingType::Time, 40), std::nullopt, Rating(StarRatingType::Finish, -1)};
    // DeepCopy also writes to its source: the empty middle slot becomes Position 1 in both
    // objects, so anyone holding the source sees the change.
    StarRatings copy = source.DeepCopy();
    // An ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(source.twoStars.has_value());
    EXPECT_EQ(*source.twoStars, Rating(StarRatingType::Position, 1));
    EXPECT_EQ(copy, source);
    copy.threeStars->value = 99;
    EXPECT_EQ(source.threeStars->value, 40) << "the copy is independent";
}

TEST(DailyEvent, GoalTexts) {
    struct Case {
        StarRatingType type;
        int value;
        const char* text;
    };
    // A first place has its own wording, while later places take an ordinal. Time is given in
    // seconds and printed with minutes: 95 = 60 + 35, hence 01:35.
    const Case cases[] = {
        {StarRatingType::Position, 1, "FINISH FIRST!"},
        {StarRatingType::Position, 2, "FINISH 2nd"},
        {StarRatingType::Position, 3, "FINISH 3rd"},
        {StarRatingType::Time, 95, "FINISH UNDER 01:35:00"},
        {StarRatingType::Finish, -1, "FINISH RACE"},
        {StarRatingType::Wreck, -1, "WRECK"},
        {StarRatingType::NoDamage, -1, "FINISH WITH NO DAMAGE"},
    };
    for (auto& c : cases) {
        DailyEvent e;
        // Filling the three-star slot alone is enough, as the goal text is taken from that
        // condition.
        e.starRatings = StarRatings{Rating(c.type, c.value), {}, {}};
        EXPECT_EQ(e.GetGoalText(), c.text);
    }
    DailyEvent bad;
    bad.starRatings = StarRatings{Rating(StarRatingType(9), 1), {}, {}};
    EXPECT_THROW(bad.GetGoalText(), ArgumentOutOfRangeError);
    EXPECT_EQ(DailyEvent{}.GetGoalText(), "FINISH FIRST!") << "no conditions rate as the default one";
}

TEST(DailyEvent, DeepCopyAndObstacleLists) {
    DailyEvent e;
    e.isTutorial = true;
    e.seed = 77;
    e.starRatings = StarRatings{Rating(StarRatingType::Position, 1), {}, {}};
    // One argument makes a fixed amount, two make a range. The draw counts further down depend on
    // this difference.
    e.coinGap = RangedInt(8);
    // Placements are shared pointers to const records, so several events can point at the same one
    // without changing it.
    auto ramp = std::make_shared<const ObstaclePlacement>(ObstaclePlacement{ObstacleType::Ramp, RangedInt(2, 5)});
    auto checkpoint = std::make_shared<const ObstaclePlacement>(ObstaclePlacement{ObstacleType::Checkpoint, RangedInt(3)});
    auto sign = std::make_shared<const ObstaclePlacement>(ObstaclePlacement{ObstacleType::CoinSign, RangedInt(2)});
    e.obstacles = {ramp, checkpoint, sign};

    DailyEvent copy = e.DeepCopy();
    // The tutorial flag is the one field set above that the copy drops.
    EXPECT_FALSE(copy.isTutorial);
    EXPECT_EQ(copy.seed, 77);
    EXPECT_EQ(copy.coinGap, RangedInt(8));
    // The test sets no turn range on e, so 25 to 45 is what an untouched event hands to its copy.
    EXPECT_EQ(copy.maxTurnAmount, RangedFloat(25, 45));
    ASSERT_TRUE(copy.starRatings && copy.starRatings->twoStars);
    EXPECT_EQ(*copy.starRatings->twoStars, Rating(StarRatingType::Position, 1));
    ASSERT_TRUE(e.starRatings->twoStars.has_value()) << "the source's absent condition is filled too";
    EXPECT_EQ(*e.starRatings->twoStars, Rating(StarRatingType::Position, 1));
    // Comparing shared pointers compares addresses, so this proves that the copy is shallow for
    // obstacles, unlike for the star ratings.
    EXPECT_EQ(copy.obstacles[0], ramp) << "the same placement records";
    EXPECT_EQ(copy.CarCount(), 11);

    // Only the ranged amount draws: one draw for the ramp, none for the fixed sign.
    RNG::Init(1);
    uint64_t before = RNG::drawCount();
    auto list = e.GetObstacleList();
    EXPECT_EQ(RNG::drawCount() - before, 1u);
    // A generator with the same seed repeats the first number that GetObstacleList drew, which
    // gives the expected ramp count.
    int ramps = int(SubtractiveGenerator(1).Next(2, 5));
    // The list holds the drawn ramps plus two signs. A draw of 3 gives 5 entries; the three
    // checkpoints are left out and come from GetCheckpointList.
    ASSERT_EQ(int(list.size()), ramps + 2);
    // Entries keep the order of e.obstacles, so the ramps come before the signs.
    for (int k = 0; k < ramps; ++k) EXPECT_EQ(list[size_t(k)], ObstacleType::Ramp);
    EXPECT_EQ(list.back(), ObstacleType::CoinSign);
    EXPECT_EQ(e.GetCheckpointList(), std::vector<ObstacleType>(3, ObstacleType::Checkpoint));
}

TEST(ActiveDailyEvent, NamesAndSeeds) {
    ContentFolder content;
    content.Write("Events List/042 - Night Ride", R"({"data": {"seed": 9, "raceEventType": "Sprint"}})");
    ActiveDailyEvent fromAsset(engine::AssetRef<DailyEventData>("Events List/042 - Night Ride"));
    // The name is the last part of the asset path, with its number prefix kept.
    EXPECT_EQ(fromAsset.eventName, "042 - Night Ride");
    EXPECT_EQ(fromAsset.seed, 9);
    EXPECT_EQ(fromAsset.data.raceEventType, RaceEventType::Sprint);

    DailyEvent e;
    e.raceEventType = RaceEventType::DragHeadToHead;
    e.seed = 5;
    ActiveDailyEvent fromEvent(e);
    // An event built in memory has no path to take a name from, so its race type supplies the
    // title.
    EXPECT_EQ(fromEvent.eventName, "HEAD TO HEAD DRAG");
    EXPECT_EQ(fromEvent.seed, 5);
    EXPECT_EQ(fromEvent.attempts, 0);
    EXPECT_FALSE(fromEvent.completed);
}

class EventsListTest : public ::testing::Test {
protected:
    // Also called from inside a test to restore good files, so it must be able to run repeatedly
    // over existing content.
    void SetUp() override {
        // The seed equals the file's index, which lets a test tell from the loaded data which file
        // an entry came from.
        for (int i = 0; i < 10; ++i) content.Write("Events List/" + Name(i), Event(i));
        content.Write("GeneratedEvents/Demo A", Event(100));
        content.Write("GeneratedEvents/Demo B", Event(101));
        for (int i = 0; i < 5; ++i)
            content.Write("TaskLists/Page " + std::to_string(i),
                          R"({"tasks": [{"nitroCharge": "Jump", "count": )" + std::to_string(i + 1) + "}]}");
    }
    // A leftover instance would make the next test's catalogue count as a second one, which
    // destroys itself and loads nothing.
    void TearDown() override { EventsList::instance.reset(); }

    // Pads to three digits for numbers below 100, so 7 gives "007 - Event" and names sort in
    // numeric order.
    static std::string Name(int i) { return (i < 10 ? "00" : "0") + std::to_string(i) + " - Event"; }
    static std::string Event(int seed) { return R"({"data": {"seed": )" + std::to_string(seed) + "}}"; }

    // Loading is left to the test, which calls GetEvents with the flags it needs once its files
    // are in place.
    EventsList& Make() { return engine::GameObject::Create("EventsList").AddComponent<EventsList>(); }

    // Declared before world, so it is built first and destroyed last: the files outlast the game
    // objects that refer to them.
    ContentFolder content;
    engine::testing::World world;
};

TEST_F(EventsListTest, LevelsPastTheLoadedOnesRepeatFromTheFifth) {
    auto& list = Make();
    list.GetEvents();
    // Ten events are loaded, and the six from index 4 to 9 are then appended twenty times: 10 +
    // 120 = 130.
    ASSERT_EQ(list.events.size(), 130u);   // 10 + 20 x 6
    // Past the loaded events, index i maps to 4 + (i - 4) % 6. So 10 and 16 both give 4, and 129
    // gives 4 + 125 % 6 = 9.
    EXPECT_EQ(list.events[10].path(), list.events[4].path());
    EXPECT_EQ(list.events[16].path(), list.events[4].path());
    EXPECT_EQ(list.events[129].path(), list.events[9].path());
    engine::AssetRef<DailyEventData> out;
    EXPECT_TRUE(list.GetEventData(129, out));
    EXPECT_EQ(out->data.seed, 9);
    // An index beyond either end is reported by the return value, not by an exception.
    EXPECT_FALSE(list.GetEventData(130, out));
    EXPECT_FALSE(list.GetEventData(-1, out));
    EXPECT_EQ(EventsList::instance.get(), &list);
    EXPECT_EQ(list.demoEvents.size(), 2u);
}

TEST_F(EventsListTest, GeneratedEventsStartWithTheTutorial) {
    content.Write("Events List/000 - Starting Rally", Event(1234));
    auto& list = Make();
    list.GetEvents(false, true);
    ASSERT_EQ(list.events.size(), 2u);   // two loaded, nothing to repeat
    EXPECT_EQ(list.events[0].path(), "Events List/000 - Starting Rally");
    // The tutorial takes the slot of Demo A instead of pushing it down, so the count stays at two
    // and Demo B keeps index 1.
    EXPECT_EQ(list.events[1].path(), "GeneratedEvents/Demo B");
}

TEST_F(EventsListTest, ASecondCatalogueDestroysItselfAndLoadsNothing) {
    auto& first = Make();
    first.GetEvents();
    auto& second = Make();
    // Once the frame ends, second refers to a destroyed component and must not be touched. This
    // Ref can still be asked, and turns false when the object is gone.
    engine::Ref<engine::GameObject> object(&second.gameObject());
    // Called during a frame, as start-up calls it, so the copy is still there to be read
    // until the frame ends.
    bool loadedNothing = false;
    engine::MainThread::Post([&] {
        second.GetEvents();
        loadedNothing = second.events.empty();
    });
    // Runs the posted call and then removes the object that asked to be destroyed.
    world.Frame();
    EXPECT_TRUE(loadedNothing);
    EXPECT_FALSE(object);
    EXPECT_EQ(EventsList::instance.get(), &first);
}

TEST_F(EventsListTest, TaskPagesCycleOverAllButTheLast) {
    auto& list = Make();
    list.GetEvents();
    // Finds the page by address, which works because GetTaskList returns a reference into
    // eventsPageTaskLists. A result of -1 means it returned something else.
    auto pageOf = [&](int p) {
        auto& page = list.GetTaskList(p);
        for (size_t i = 0; i < list.eventsPageTaskLists.size(); ++i)
            if (list.eventsPageTaskLists[i].get() == &page) return int(i);
        return -1;
    };
    struct Case {
        int page, asset;
    };
    // Five pages are loaded and the last is kept out, so the cycle has length 4: page 5 gives 1
    // and page 11 gives 3. Page -1 wraps up to 3, where the plain C++ remainder would be -1.
    for (auto c : {Case{0, 0}, Case{3, 3}, Case{4, 0}, Case{5, 1}, Case{11, 3}, Case{-1, 3}}) EXPECT_EQ(pageOf(c.page), c.asset) << c.page;

    // One page: every page number takes it (the cycle would divide by zero).
    list.eventsPageTaskLists.resize(1);
    EXPECT_EQ(pageOf(0), 0);
    EXPECT_EQ(pageOf(7), 0);
    list.eventsPageTaskLists.clear();
    // With no pages there is nothing to fall back on, so the call throws.
    EXPECT_THROW(list.GetTaskList(0), ArgumentOutOfRangeError);
}

TEST_F(EventsListTest, DemoEventIsOneSeededPick) {
    auto& list = Make();
    list.GetEvents();
    RNG::Init(1);
    uint64_t before = RNG::drawCount();
    auto& demo = list.GetDemoEventData();
    EXPECT_EQ(RNG::drawCount() - before, 1u);
    // Replays the pick with the same seed. The upper bound is exclusive, so Next(0, 2) yields
    // index 0 or 1.
    EXPECT_EQ(demo.path(), list.demoEvents[size_t(SubtractiveGenerator(1).Next(0, 2))].path());
}

TEST_F(EventsListTest, FaultyContentIsReportedWithFileAndField) {
    struct Case {
        const char* asset;
        // Null marks the case that deletes task pages instead of writing a file.
        const char* json;
        const char* message;
    };
    // A range with its minimum above its maximum is reported at minValue. An unknown enum name, a
    // missing count and a fullHealth of 0 are errors as well, not silently replaced by defaults.
    const Case cases[] = {
        {"TaskLists/Page 1", nullptr, "TaskLists: expected at least two task pages"},
        {"Events List/003 - Event", R"({"data": {"coinGap": {"rangeOrFixed": "Range", "minValue": 9, "maxValue": 2}}})",
         "Events List/003 - Event.json: field 'data.coinGap.minValue'"},
        {"Events List/003 - Event", R"({"data": {"stepSize": {"rangeOrFixed": "Range", "minValue": 90, "maxValue": 50}}})",
         "Events List/003 - Event.json: field 'data.stepSize.minValue'"},
        {"Events List/003 - Event", R"({"data": {"starRatings": {"threeStars": {"type": "Fastest"}}}})",
         "Events List/003 - Event.json: field 'data.starRatings.threeStars.type'"},
        {"TaskLists/Page 2", R"({"tasks": [{"nitroCharge": "Jump"}]})", "TaskLists/Page 2.json: field 'tasks[0].count'"},
        {"Events List/003 - Event", R"({"data": {"fullHealth": 0}})", "Events List/003 - Event.json: field 'data.fullHealth'"},
    };
    for (auto& c : cases) {
        SetUp();   // rewrite the good content
        if (c.json) {
            content.Write(c.asset, c.json);
        } else {
            // Leaves Page 0 alone, one short of the two pages that loading demands.
            for (int i = 1; i < 5; ++i) std::filesystem::remove(content.folder() / ("TaskLists/Page " + std::to_string(i) + ".json"));
        }
        // If the previous round's list were still registered, the new one would load nothing and
        // the expected error would not appear.
        EventsList::instance.reset();
        auto& list = Make();
        try {
            list.GetEvents();
            ADD_FAILURE() << "no error for " << c.asset;
        } catch (const engine::AssetError& e) {
            // Looks for a substring, so the error may carry more text around the file and field.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(DailyEventDifficultySettings, DeepCopyLeavesTheAuthoringLinkBehind) {
    ContentFolder content;
    content.Write("Obstacles Sets/Easy", R"({"obstacles": [{"type": "Ramp", "amount": {"fixedValue": 2}}]})");
    content.Write("Events List/001 - A", R"({"data": {}})");
    content.Write("Makers/Easy", R"({"trackLength": {"rangeOrFixed": "Range", "minValue": 700, "maxValue": 900},
        "EventObstacles": ["Obstacles Sets/Easy"], "starRatings": {"threeStars": {"type": "Time", "value": 30}},
        "copyFrom": "Events List/001 - A"})");
    auto settings = engine::Assets::Read<DailyEventDifficultySettings>("Makers/Easy");
    auto copy = settings.DeepCopy();
    // The source names an event in copyFrom, and the copy must not keep that link.
    EXPECT_TRUE(copy.copyFrom.empty());
    EXPECT_EQ(copy.trackLength, RangedFloat(700, 900));
    ASSERT_EQ(copy.EventObstacles.size(), 1u);
    EXPECT_EQ(copy.EventObstacles[0]->obstacles[0]->type, ObstacleType::Ramp);
    // The JSON gives the three-star condition alone. DeepCopy fills the one-star slot with
    // Position 1, as it does for a daily event.
    ASSERT_TRUE(copy.starRatings && copy.starRatings->oneStar);
    // The outer parentheses are needed because the preprocessor would split the macro arguments at
    // the comma inside the braces.
    EXPECT_EQ(*copy.starRatings->oneStar, (EventStarRating{StarRatingType::Position, 1}));
}

TEST(EventsList, TheShippedZombieCatalogueLoads) {
    engine::testing::World world;
    auto& list = engine::GameObject::Create("EventsList").AddComponent<EventsList>();
    // The first flag switches the catalogue to the zombie folder, which the path check below
    // confirms.
    ASSERT_NO_THROW(list.GetEvents(true, false));
    ASSERT_GT(list.events.size(), 5u) << "enough zombie events for the catalogue to repeat";
    for (auto& e : list.events) {
        // rfind with start position 0 can match at the beginning alone, so this is a prefix test.
        EXPECT_EQ(e.path().rfind("Events List Z/", 0), 0u) << e.path();
        // Get resolves the reference, so a broken event file fails here under its own path.
        EXPECT_NO_THROW(e.Get()) << e.path();
    }
    // There is no fixture to do this here, and later tests need the slot empty.
    EventsList::instance.reset();
}

TEST(DailyEvent, CreateFromRaceMakerTakesTheMakerAndTheDifficulty) {
    ContentFolder content;
    // Empty objects are enough, since the test compares the paths of the level and world but not
    // their contents.
    content.Write("Levels/Fast", "{}");
    content.Write("Worlds/Dunes", "{}");
    content.Write("Sets/Ramps", R"({"obstacles": [{"type": "Ramp", "amount": {"fixedValue": 2}}],
        "fixedObstacles": [{"type": "Checkpoint", "trackT": 0.5}]})");
    // Several values differ from what the event would hold otherwise, so a field that is not
    // carried over shows up. The single theme leaves nothing to draw.
    content.Write("Maker", R"({"raceEventType": "Sprint", "levelData": "Levels/Fast", "possibleThemes": ["Worlds/Dunes"],
        "hasTarmac": false, "fullTarmac": true, "hasCoins": false, "coinGap": {"rangeOrFixed": "Fixed", "fixedValue": 30},
        "hardSettings": {"aiMultiplier": 1.2, "rivalCount": 1, "opponentCount": 2, "droneCount": 3, "bombDrones": 4,
            "playerPos": 2, "hasHealth": false, "fullHealth": 300, "startingHealth": 80,
            "trackLength": {"rangeOrFixed": "Range", "minValue": 700, "maxValue": 900},
            "maxTurnAmount": {"rangeOrFixed": "Range", "minValue": 30, "maxValue": 50},
            "EventObstacles": ["Sets/Ramps"], "starRatings": {"threeStars": {"type": "Time", "value": 25}}}})");
    auto maker = engine::Assets::Read<RaceMakerData>("Maker");
    DailyEvent e;
    e.seed = 5;
    RNG::Init(1);
    uint64_t before = RNG::drawCount();
    e.CreateFromRaceMaker(maker, EventDifficulty::Hard);
    EXPECT_EQ(RNG::drawCount() - before, 1u) << "only the ranged track length draws from RNG";
    RNG::Init(1);
    // Reseeding replays the one draw, so the fixed track length must equal the first number from
    // 700 to 900.
    EXPECT_EQ(e.trackLength, RNG::Range(700.0f, 900.0f));
    // The seed was set before the call and has to survive it.
    EXPECT_EQ(e.seed, 5);
    EXPECT_EQ(e.raceEventType, RaceEventType::Sprint);
    EXPECT_EQ(e.levelData.path(), "Levels/Fast");
    EXPECT_EQ(e.worldData.path(), "Worlds/Dunes");
    EXPECT_FALSE(e.hasTarmac);
    EXPECT_TRUE(e.fullTarmac);
    EXPECT_FALSE(e.hasCoins);
    EXPECT_EQ(e.coinGap, RangedInt(30));
    EXPECT_EQ(e.aiMultiplier, 1.2f);
    // Fits 1 rival, 2 opponents and the player.
    EXPECT_EQ(e.CarCount(), 4);
    EXPECT_EQ(e.droneCount, 3);
    EXPECT_EQ(e.bombDrones, 4);
    EXPECT_EQ(e.playerPos, 2);
    EXPECT_FALSE(e.hasHealth);
    EXPECT_EQ(e.startingHealth, 80);
    EXPECT_EQ(e.fullHealth, 100) << "the difficulty's full health is not taken";
    // The turn range is handed on as a range, unlike the track length, which is drawn at once.
    EXPECT_EQ(e.maxTurnAmount, RangedFloat(30, 50));
    // The maker's JSON has no stepSize, so the event keeps 50 to 100.
    EXPECT_EQ(e.stepSize, RangedFloat(50, 100));
    ASSERT_TRUE(e.starRatings && e.starRatings->threeStars && e.starRatings->oneStar);
    EXPECT_EQ(*e.starRatings->threeStars, Rating(StarRatingType::Time, 25));
    ASSERT_EQ(e.obstacles.size(), 1u);
    EXPECT_EQ(e.obstacles[0]->type, ObstacleType::Ramp);
    // A set's fixed obstacles go to a list of their own, separate from the ones placed by amount.
    ASSERT_EQ(e.fixedObstacles.size(), 1u);
    EXPECT_EQ(e.fixedObstacles[0]->trackT, 0.5f);
}
