// Every race builds from seed 1, so the authored event data alone decides what a level's track
// looks like. These tests build the tracks of the real content: every level of every island
// variant, the catalogue and the demo races must be a track of its own, and an island's levels
// must get harder towards the boss.
#include "game/track/CurveTrackCreator.h"
#include "game/track/RoadPointsJson.h"

#include "game/core/data/DailyEventData.h"
#include "game/menus/Island.h"

#include "engine/core/Assets.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace Korvella::Core;

namespace {

// FNV-1a over the bits of every road point's centre: equal only for the same centre path.
uint64_t RoadHash(const ActiveDailyEvent& event) {
    CurveTrackCreator creator;
    creator.ChooseEvent(event);
    creator.DoBoth();
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](float v) {
        uint32_t bits = std::bit_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) h = (h ^ ((bits >> (8 * i)) & 0xFF)) * 1099511628211ull;
    };
    for (auto& p : creator.roadPoints) {
        mix(p.roadCenter.x);
        mix(p.roadCenter.y);
    }
    return h;
}

// Across the first kilometre, how far the centre of one track runs from the other's on
// average (sideways, at the same distance up the screen).
float MeanApart(const CurveTrackCreator& a, const CurveTrackCreator& b) {
    auto xAt = [](const CurveTrackCreator& c, float y) -> std::optional<float> {
        for (auto& p : c.roadPoints)
            if (p.roadCenter.y >= y) return p.roadCenter.x;
        return std::nullopt;
    };
    float sum = 0;
    int n = 0;
    for (float y = 150; y < 1100; y += 25) {
        auto xa = xAt(a, y), xb = xAt(b, y);
        if (!xa || !xb) continue;
        sum += std::abs(*xa - *xb);
        ++n;
    }
    return n ? sum / float(n) : 0;
}

// The largest value a setting can take: a range's maximum or the fixed value.
float Most(const RangedFloat& r) { return r.rangeOrFixed == RangeOrFixed::Range ? r.maxValue : r.fixedValue; }

} // namespace

TEST(IslandTracks, EveryLevelCatalogueEventDemoAndZombieRaceIsATrackOfItsOwn) {
    std::map<uint64_t, std::string> seen;
    auto add = [&seen](const std::string& name, const ActiveDailyEvent& event) {
        auto [at, added] = seen.emplace(RoadHash(event), name);
        EXPECT_TRUE(added) << name << " builds the same track as " << at->second;
    };
    add("the tutorial", CurveTrackCreator::TutorialEvent());

    auto variants = engine::Assets::List("Islands/Variants");
    ASSERT_GE(variants.size(), 6u);
    for (auto& path : variants) {
        auto island = engine::Assets::Load<Island>(path);
        for (size_t level = 0; level < island->locations.size(); ++level)
            add(path + " level " + std::to_string(level), ActiveDailyEvent(island->locations[level].eventData));
    }
    for (const char* folder : {"Events List", "GeneratedEvents", "Events List Z"})
        for (auto& path : engine::Assets::List(folder))
            if (path != CurveTrackCreator::tutorialEventPath) add(path, ActiveDailyEvent(engine::AssetRef<DailyEventData>(path)));
    EXPECT_GE(seen.size(), 50u);
}

// A different hash is not yet a different track: a player would take two roads that stay
// within a road's width of each other for a whole kilometre for the same one.
TEST(IslandTracks, NoTwoLevelsOfTheIslandsAndNoLevelAndTheTutorialRunAlike) {
    std::vector<std::pair<std::string, std::unique_ptr<CurveTrackCreator>>> tracks;
    auto build = [&tracks](const std::string& name, const ActiveDailyEvent& event) {
        auto creator = std::make_unique<CurveTrackCreator>();
        creator->ChooseEvent(event);
        creator->DoBoth();
        tracks.emplace_back(name, std::move(creator));
    };
    build("the tutorial", CurveTrackCreator::TutorialEvent());
    for (auto& path : engine::Assets::List("Islands/Variants")) {
        auto island = engine::Assets::Load<Island>(path);
        for (size_t level = 0; level < island->locations.size(); ++level)
            build(path + " level " + std::to_string(level), ActiveDailyEvent(island->locations[level].eventData));
    }
    const float kRoadWidth = 10;
    for (size_t i = 0; i < tracks.size(); ++i)
        for (size_t j = i + 1; j < tracks.size(); ++j)
            EXPECT_GT(MeanApart(*tracks[i].second, *tracks[j].second), kRoadWidth)
                << tracks[i].first << " runs alike " << tracks[j].first;
}

TEST(IslandTracks, LevelsGetHarderAlongAnIslandAndTheBossIsTheLongestAndHardest) {
    for (auto& path : engine::Assets::List("Islands/Variants")) {
        SCOPED_TRACE(path);
        auto island = engine::Assets::Load<Island>(path);
        const auto& levels = island->locations;
        const DailyEvent& boss = levels.back().eventData;
        for (size_t j = 0; j + 1 < levels.size(); ++j) {
            SCOPED_TRACE("level " + std::to_string(j));
            const DailyEvent& e = levels[j].eventData;
            if (j > 0) {
                const DailyEvent& before = levels[j - 1].eventData;
                EXPECT_GT(e.trackLength, before.trackLength);
                EXPECT_GT(Most(e.maxTurnAmount), Most(before.maxTurnAmount)) << "bends as sharp as the level before";
                EXPECT_LE(Most(e.roadThickness), Most(before.roadThickness)) << "a wider road than the level before";
                EXPECT_GE(e.aiMultiplier, before.aiMultiplier);
            }
            EXPECT_GT(boss.trackLength, e.trackLength);
            EXPECT_GE(Most(boss.maxTurnAmount), Most(e.maxTurnAmount));
            EXPECT_LE(Most(boss.roadThickness), Most(e.roadThickness));
            EXPECT_GT(boss.aiMultiplier, e.aiMultiplier);
        }
    }
}

TEST(IslandTracks, TrackgenWritesTheTrackOfOneIslandLevel) {
    const std::string island = "Islands/Variants/Sandbar Isle A";
    auto file = std::filesystem::temp_directory_path() / ("korvella-level-" + std::to_string(::getpid()) + ".json");
    std::string command = std::string("'") + KORVELLA_TRACKGEN + "' '" + island + "' --level 3 --json '" + file.string() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(file, std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    std::filesystem::remove(file);

    CurveTrackCreator creator;
    creator.ChooseEvent(ActiveDailyEvent(engine::Assets::Load<Island>(island)->locations.at(3).eventData));
    creator.DoBoth();
    EXPECT_EQ(written.str(), RoadPointsJson(creator)) << "the level's track, as a race builds it";

    // A level the island does not have is refused.
    std::string beyond = std::string("'") + KORVELLA_TRACKGEN + "' '" + island + "' --level 6 --json /dev/null 2>/dev/null";
    EXPECT_NE(std::system(beyond.c_str()), 0);
}
