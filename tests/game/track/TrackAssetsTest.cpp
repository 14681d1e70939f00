// The authored track content loads, and content the generator cannot run off is refused at
// load with the file and field named.
#include "game/track/CoinPlacement.h"
#include "game/track/LevelData.h"
#include "game/track/Levels.h"
#include "game/track/RaceMakerData.h"
#include "game/track/TrackCreatorData.h"
#include "game/track/TrackTheme.h"

#include "game/core/util/ArgumentOutOfRangeError.h"
#include "game/core/util/RNG.h"
#include "game/core/ContentFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Korvella::Core;

TEST(TrackAssets, AuthoredContentLoads) {
    // Earlier tests in the same process may have filled the cache, so it is emptied before the
    // authored content is read.
    engine::Assets::ClearCache();
    for (auto& world : {"TrackCreators/Desert", "TrackCreators/Forest", "TrackCreators/Snow"}) {
        auto data = engine::Assets::Read<TrackCreatorData>(world);
        EXPECT_GE(data.lightThemes.size(), 2u) << world;
        EXPECT_GE(data.darkThemes.size(), 2u) << world;
        // The last theme has to sit exactly at 1, the finish: the refusal test below shows a list
        // that ends at 0.8 being turned away.
        EXPECT_EQ(data.lightThemes.back().pos, 1) << world;
        for (auto& t : data.lightThemes) EXPECT_NO_THROW(t.theme.Get()) << world;
        for (auto& t : data.darkThemes) EXPECT_NO_THROW(t.theme.Get()) << world;
        EXPECT_FALSE(data.trackObjectList->objectList.empty()) << world;
    }
    auto themes = engine::Assets::List("Themes");
    // The count also guards the loop below, which would pass without checking a single theme if
    // the list came back empty.
    EXPECT_GE(themes.size(), 6u);
    for (auto& t : themes) EXPECT_NO_THROW(engine::Assets::Read<TrackTheme>(t)) << t;
    auto levels = engine::Assets::Read<Levels>("Levels");
    for (auto& l : levels.levels) EXPECT_NO_THROW(l.Get()) << l.path();
    for (auto& m : engine::Assets::List("RaceMakers")) EXPECT_NO_THROW(engine::Assets::Read<RaceMakerData>(m)) << m;
    for (auto& c : engine::Assets::List("CoinPlacements")) {
        auto coins = engine::Assets::Read<CoinPlacement>(c);
        EXPECT_FALSE(coins.coinPositions.empty()) << c;
    }
}

TEST(TrackAssets, DefaultsMatchTheAuthoringTool) {
    LevelData level;
    // The road-end band runs from 0.2 to 1, the right way round (levels that leave it out get this).
    EXPECT_EQ(level.edgeRoadThickness.minValue, 0.2f);
    EXPECT_EQ(level.edgeRoadThickness.maxValue, 1);
    TrackThemeData theme;
    EXPECT_EQ(theme.fogSkyColor1, (engine::Color{1, 0, 1, 1}));
    EXPECT_EQ(theme.fogFloorColor, (engine::Color{0, 1, 1, 1}));
    EXPECT_EQ(theme.curbTwo, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(theme.roadColor, engine::Color::White());
    TrackThemeData other;
    other.roadColor = engine::Color::Black();
    // Addresses are compared, so an equal copy would fail too. At 0.9 a pick of the nearer theme
    // would give the second one, yet the first argument itself must come back.
    EXPECT_EQ(&TrackThemeData::Lerp(theme, other, 0.9f), &theme);   // never blended
}

namespace {

const char* kTheme = R"({"theme": {"roadColor": "#808080"}})";

// Builds the JSON of a world that loads as it stands, so that a case can spoil one thing in it.
// The extra text is pasted straight after the darkThemes array and must therefore start with its
// own comma, as in ', "trackSmoothingCount": 0'; the light text replaces the whole lightThemes
// array.
std::string World(const std::string& extra, const std::string& light = R"([{"pos": 0, "theme": "T"}, {"pos": 1, "theme": "T"}])") {
    return R"({"lightThemes": )" + light + R"(, "darkThemes": [{"pos": 0, "theme": "T"}, {"pos": 1, "theme": "T"}])" + extra + "}";
}

} // namespace

TEST(TrackAssets, ContentTheGeneratorCannotRunOffIsRefused) {
    struct Case { const char* what; std::string world; const char* field; };
    // The field is the exact path the error must name, with list entries counted from 0. The path
    // shows which check fired: a segment range starting at 0 is reported on roadSegmentSize as a
    // whole, while 0.9 to 0.5 is reported on its minValue. A rule running from 0.8 to 0.2 is
    // reported on fromT, not on toT.
    const Case cases[] = {
        {"a single theme position", World("", R"([{"pos": 0, "theme": "T"}])"), "lightThemes"},
        {"themes that stop short of the finish", World("", R"([{"pos": 0, "theme": "T"}, {"pos": 0.8, "theme": "T"}])"), "lightThemes[1].pos"},
        {"themes out of order", World("", R"([{"pos": 0.5, "theme": "T"}, {"pos": 0.2, "theme": "T"}, {"pos": 1, "theme": "T"}])"), "lightThemes[1].pos"},
        {"a missing theme", World("", R"([{"pos": 0, "theme": "T"}, {"pos": 1, "theme": "Nope"}])"), "lightThemes[1].theme"},
        {"a theme position beyond the race", World("", R"([{"pos": 0, "theme": "T"}, {"pos": 1.5, "theme": "T"}])"), "lightThemes[1].pos"},
        {"no smoothing window", World(R"(, "trackSmoothingCount": 0)"), "trackSmoothingCount"},
        {"no race-line window", World(R"(, "raceLineLookAhead": 0)"), "raceLineLookAhead"},
        {"no band-centre window", World(R"(, "averageLookAheadPoints": 0)"), "averageLookAheadPoints"},
        {"road points that never advance", World(R"(, "roadSegmentSize": {"rangeOrFixed": "Range", "minValue": 0, "maxValue": 0.8})"), "roadSegmentSize"},
        {"an inverted segment range", World(R"(, "roadSegmentSize": {"rangeOrFixed": "Range", "minValue": 0.9, "maxValue": 0.5})"), "roadSegmentSize.minValue"},
        {"a rule beyond the track", World(R"(, "objectList": [{"poolId": "Tree", "fromT": 0.2, "toT": 1.2}])"), "objectList[0].toT"},
        {"a rule before the track", World(R"(, "objectList": [{"poolId": "Tree", "fromT": -0.1}])"), "objectList[0].fromT"},
        {"a rule ending before it starts", World(R"(, "objectList": [{"poolId": "Tree", "fromT": 0.8, "toT": 0.2}])"), "objectList[0].fromT"},
        {"a negative count", World(R"(, "objectList": [{"poolId": "Bush", "count": -3}])"), "objectList[0].count"},
        {"a missing object list", World(R"(, "trackObjectList": "Objects/None")"), "trackObjectList"},
        {"an unknown field", World(R"(, "trackSmothingCount": 3)"), "trackSmothingCount"},
    };
    for (auto& c : cases) {
        ContentFolder content;
        content.Write("T", kTheme);
        // The theme T is written for each case as well, so that "Nope" is the only theme name that
        // cannot be found.
        content.Write("W", c.world);
        try {
            engine::Assets::Read<TrackCreatorData>("W");
            // Reached only when the read did not throw. It records the failure and lets the loop
            // go on to the next case; an exception of another type than AssetError would leave the
            // loop and fail the whole test.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const engine::AssetError& e) {
            // The closing quote makes the match exact: an error about 'lightThemes[1].pos' does
            // not satisfy a case that expects 'lightThemes'.
            EXPECT_NE(std::string(e.what()).find("W.json: field '" + std::string(c.field) + "'"), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
    ContentFolder content;
    content.Write("T", kTheme);
    // The unspoilt world must load. Without this check, the cases above could all be refused for a
    // fault in the shared JSON instead of their own.
    content.Write("W", World(""));
    EXPECT_NO_THROW(engine::Assets::Read<TrackCreatorData>("W"));
}

TEST(TrackAssets, LevelRangesMustBeInOrder) {
    ContentFolder content;
    content.Write("L", R"({"edgeRoadThickness": {"rangeOrFixed": "Range", "minValue": 0.2, "maxValue": 1}})");
    // The same name L is rewritten for each case below, so the test relies on Read taking in the
    // file's new text and not handing back this first result.
    EXPECT_NO_THROW(engine::Assets::Read<LevelData>("L"));
    struct Case { const char* json; const char* field; };
    // Four cases turn a range round and are reported on minValue. The range from -10 to 50 is in
    // order but starts below zero, so the error names innerStepSize itself.
    const Case cases[] = {
        {R"({"edgeRoadThickness": {"rangeOrFixed": "Range", "minValue": 1, "maxValue": 0.2}})", "edgeRoadThickness.minValue"},
        {R"({"sideRoadThickness": {"rangeOrFixed": "Range", "minValue": 2, "maxValue": 1}})", "sideRoadThickness.minValue"},
        {R"({"tarmacThickness": {"rangeOrFixed": "Range", "minValue": 4, "maxValue": 2}})", "tarmacThickness.minValue"},
        {R"({"innerStepSize": {"rangeOrFixed": "Range", "minValue": 100, "maxValue": 50}})", "innerStepSize.minValue"},
        {R"({"innerStepSize": {"rangeOrFixed": "Range", "minValue": -10, "maxValue": 50}})", "innerStepSize"},
        {R"({"gameMode": "Drift"})", "gameMode"},
    };
    for (auto& c : cases) {
        content.Write("L", c.json);
        try {
            engine::Assets::Read<LevelData>("L");
            ADD_FAILURE() << c.json << ": accepted";
        } catch (const engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find("field '" + std::string(c.field) + "'"), std::string::npos) << e.what();
        }
    }
}

TEST(TrackAssets, DuplicateCopiesRangesDeeply) {
    LevelData source;
    source.startingLineStartAt = 77;
    source.tarmacThickness = RangedFloat(3);
    source.tarmacThickness.minValue = 9;   // a fixed value whose bounds were edited by hand
    LevelData copy;
    copy.Duplicate(source);
    EXPECT_EQ(copy.startingLineStartAt, 77);
    EXPECT_EQ(copy.tarmacThickness.fixedValue, 3);
    // Copying member by member would bring over the 9. Getting 3 shows that Duplicate sets a fixed
    // range's bounds from its fixed value.
    EXPECT_EQ(copy.tarmacThickness.minValue, 3);   // a deep copy of a fixed value
    EXPECT_EQ(copy.innerStepSize, source.innerStepSize);
}

TEST(TrackAssets, GetLevelShufflesTheLevelsOfThatMode) {
    auto levels = engine::Assets::Read<Levels>("Levels");
    RNG::Init(5);
    // Taken after seeding, so only the draws made by GetLevel count. One draw more or less there
    // would shift the random values that follow it from the same seed.
    auto before = RNG::drawCount();
    EXPECT_EQ(levels.GetLevel(GameMode::Race).gameMode, GameMode::Race);
    EXPECT_EQ(RNG::drawCount() - before, 1u);   // one level of that mode, one draw
    Levels none;
    // With no level of the wanted mode the call must throw, as there is nothing to return.
    EXPECT_THROW(none.GetLevel(GameMode::Stunts), std::out_of_range);
}

TEST(RaceMakerData, DifficultySettingsByDifficulty) {
    auto maker = engine::Assets::Read<RaceMakerData>("RaceMakers/Mixed Rally");
    // Comparing addresses proves that the maker's own member is returned; comparing values could
    // not tell apart two difficulties with equal settings.
    EXPECT_EQ(&maker.GetDifficultySettings(EventDifficulty::Easy), &maker.easySettings);
    EXPECT_EQ(&maker.GetDifficultySettings(EventDifficulty::Medium), &maker.mediumSettings);
    EXPECT_EQ(&maker.GetDifficultySettings(EventDifficulty::Hard), &maker.hardSettings);
    EXPECT_EQ(&maker.GetDifficultySettings(EventDifficulty::Boss), &maker.bossSettings);
    // Neither number names one of the four difficulties, so the call must throw and not fall back
    // on some setting.
    for (int bad : {-1, 4}) {
        try {
            maker.GetDifficultySettings(EventDifficulty(bad));
            ADD_FAILURE() << bad;
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.paramName(), "difficulty");
        }
    }
}

TEST(RaceMakerData, StarPresetsReachEveryDifficulty) {
    RaceMakerData maker;
    maker.TimeTimeFinish();
    for (auto* s : {&maker.easySettings, &maker.mediumSettings, &maker.hardSettings, &maker.bossSettings}) {
        // An ASSERT, because the lines below reach through starRatings and must not run when it is
        // empty.
        ASSERT_TRUE(s->starRatings);
        EXPECT_EQ(s->starRatings->threeStars, (EventStarRating{StarRatingType::Time, 20}));
        EXPECT_EQ(s->starRatings->twoStars, (EventStarRating{StarRatingType::Time, 30}));
        EXPECT_EQ(s->starRatings->oneStar, (EventStarRating{StarRatingType::Finish, -1}));
    }
    maker.easySettings.rivalCount = 9;
    // The 9 set on easy alone must turn up in the boss settings.
    maker.CopyEasyToOthers();
    EXPECT_EQ(maker.bossSettings.rivalCount, 9);
    // The hard settings still hold the Time rating from the first preset, so finding NoDamage
    // shows that a later preset replaces an earlier one.
    maker.NoDamageFinishWreck();
    EXPECT_EQ(maker.hardSettings.starRatings->threeStars->type, StarRatingType::NoDamage);
}
