// What the menu sessions left in their data folders: the save file read back, and for the
// restart the settings screen as the restarted game showed it. Each runs after its session
// (tests/CMakeLists.txt), with the folder in KORVELLA_SESSION_DATA.
#include "engine/platform/Files.h"
#include "game/core/data/GameData.h"
#include "game/core/save/SaveManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace Korvella::Core {
namespace {

namespace fs = std::filesystem;

class SessionSave : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dir = std::getenv("KORVELLA_SESSION_DATA");
        if (!dir) GTEST_SKIP() << "run after a session, with KORVELLA_SESSION_DATA set";
        data = dir;
        if (fs::exists(data / "skipped")) GTEST_SKIP() << "the session was skipped";
        engine::Paths::UseRoot(data);
        auto loaded = Save::SaveManager::Load();
        ASSERT_TRUE(loaded) << "no save file in " << data;
        save = *loaded;
    }
    bool Owns(int id) const {
        return save.unlockedCars && std::find(save.unlockedCars->begin(), save.unlockedCars->end(), id) != save.unlockedCars->end();
    }
    fs::path data;
    Save::PlayerSaveData save;
};

using GarageSession = SessionSave;
using UpgradeSession = SessionSave;
using SettingsSession = SessionSave;
using SettingsRestartSession = SessionSave;
using TaskSession = SessionSave;
using FirstSession = SessionSave;
using RaceScreensSession = SessionSave;
using EndScreenSession = SessionSave;

TEST_F(GarageSession, TheBoughtCarIsOwnedChosenAndPaidFor) {
    EXPECT_EQ(save.coins, 1000 - 400);   // the video's coins less the first car's price
    EXPECT_TRUE(save.boughtCar);
    EXPECT_TRUE(Owns(GameData::kFirstGiftCarID));
    EXPECT_EQ(save.unlockedCars->size(), 2u);
    EXPECT_EQ(save.selectedCar, GameData::kFirstGiftCarID);
}

TEST_F(UpgradeSession, SpeedWasBoughtThreeTimesWithCoinsAndOnceForAVideo) {
    EXPECT_EQ(save.speedLevel, 5);
    EXPECT_EQ(save.coins, 1000 - 200 - 240 - 290);
    EXPECT_EQ(save.accelerationLevel, 1);
    ASSERT_TRUE(save.taskPageProgress);   // the upgrades count on the challenge page and save it
}

TEST_F(TaskSession, TheCollectedPageGaveACarAndTheNextPageStartsAtZero) {
    EXPECT_EQ(save.taskPageListNum, 1);
    ASSERT_TRUE(save.taskPageProgress);
    EXPECT_EQ(*save.taskPageProgress, std::vector<int>(save.taskPageProgress->size(), 0));
    EXPECT_FALSE(save.taskPageProgress->empty());
    EXPECT_TRUE(Owns(GameData::kFirstGiftCarID));
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The end screen as dumped once its gift buttons showed: the result, the goal and the stars.
TEST_F(EndScreenSession, TheEndScreenShowedTheRatedResult) {
    std::ifstream in(data / "end.json");
    ASSERT_TRUE(in) << "no end.json";
    const auto ui = nlohmann::json::parse(in);
    auto find = [&](const std::string& name) -> const nlohmann::json* {
        for (const auto& e : ui["objects"])
            if (e["name"] == name) return &e;
        return nullptr;
    };
    for (const char* name : {"Result Panel", "Goal Text", "Star 1", "Star 2", "Star 3", "Coins Text", "Gift Percent"})
        EXPECT_NE(find(name), nullptr) << name;
    ASSERT_NE(find("Goal Text"), nullptr);
    EXPECT_FALSE((*find("Goal Text"))["text"].get<std::string>().empty());
    ASSERT_NE(find("Gift Percent"), nullptr);
    EXPECT_EQ((*find("Gift Percent"))["text"], "10% UNLOCKED");
}

TEST_F(EndScreenSession, TheCoinsTheGiftProgressAndTheRunReachedTheFile) {
    EXPECT_GT(save.coins, 0);                // the race coins, its star coins and the bonus
    EXPECT_EQ(save.unlockCarProgress, 10);
    EXPECT_EQ(save.runs, 1);
    EXPECT_EQ(save.interstitialCounter, 0);  // the bonus advert spares the interstitial count
}

TEST_F(EndScreenSession, TheSharedCardIsAValidPicture) {
    const std::string png = Bytes(engine::Paths::dataPath() / "screenshot.png");
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    auto be32 = [&](size_t at) { return (uint8_t(png[at]) << 24) | (uint8_t(png[at + 1]) << 16) | (uint8_t(png[at + 2]) << 8) | uint8_t(png[at + 3]); };
    EXPECT_EQ(be32(16), 450);   // the 900 x 1200 card on the 540 x 960 screen
    EXPECT_EQ(be32(20), 600);
    EXPECT_EQ(Bytes(engine::Paths::temporaryCachePath() / "screenshot.png"), png);
}

void ExpectChangedSettings(const Save::PlayerSaveData& save) {
    EXPECT_TRUE(save.autoAccelerate);
    EXPECT_FALSE(save.vibrationOn);
    EXPECT_NEAR(save.musicVolume, 0.5f, 0.01f);   // tapped in the middle of the slider
    EXPECT_NEAR(save.sfxVolume, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(save.carVolume, 1);
}

TEST_F(SettingsSession, TheChangesAreInTheSaveFile) { ExpectChangedSettings(save); }

TEST_F(SettingsRestartSession, TheChangesSurviveARestartAndTheScreenShowsThem) {
    ExpectChangedSettings(save);
    std::ifstream in(data / "settings.json");
    ASSERT_TRUE(in) << "no UI dump of the restarted settings screen";
    auto dump = nlohmann::json::parse(in);
    auto find = [&](const std::string& path) -> const nlohmann::json* {
        for (auto& o : dump["objects"])
            if (o["path"].get<std::string>().ends_with(path)) return &o;
        return nullptr;
    };
    auto* autoCheck = find("Auto Accelerate/Auto Accelerate Check");
    auto* vibrationCheck = find("Vibration/Vibration Check");
    ASSERT_TRUE(autoCheck && vibrationCheck);
    EXPECT_EQ((*autoCheck)["sprite"], "tick");
    EXPECT_EQ((*vibrationCheck)["sprite"], "check_box");
    auto* track = find("Music Volume/Music Volume Slider");
    auto* fill = find("Music Volume/Music Volume Slider/Fill");
    ASSERT_TRUE(track && fill);
    EXPECT_NEAR((*fill)["rect"]["width"].get<double>() / (*track)["rect"]["width"].get<double>(), 0.5, 0.02);
}

TEST_F(FirstSession, TheSaveHoldsTheTutorialTheFirstIslandTheRacesAndTheUpgrade) {
    EXPECT_TRUE(save.completedTutorial);
    EXPECT_EQ(save.islandsUnlocked, 0);          // the welcome opened the first island
    EXPECT_EQ(save.selectedIsland, 0);
    ASSERT_TRUE(save.islandSaveData);
    ASSERT_FALSE(save.islandSaveData->empty());
    const auto& levels = save.islandSaveData->front().levels;
    ASSERT_GE(levels.size(), 3u);
    EXPECT_TRUE(levels[0].revealed && levels[1].revealed);
    EXPECT_TRUE(levels[0].unlocked);
    EXPECT_GE(levels[0].attempts, 2);            // raced twice
    EXPECT_EQ(save.speedLevel, 2);               // one speed upgrade
    EXPECT_EQ(save.runs, 2);                     // two races ended through the end screen
    EXPECT_EQ(save.unlockCarProgress, 20);       // the gift bar moved twice, 10 a race
    EXPECT_EQ(save.interstitialCounter, 0);      // the second plain end screen showed an interstitial
}

// The coins of both races: what each end screen offered reached the bank, on top of the
// tutorial's coins and less the upgrade.
TEST_F(FirstSession, BothRacesCoinsReachedTheBank) {
    auto read = [&](const char* file) {
        std::ifstream in(data / file);
        EXPECT_TRUE(in) << "no UI dump " << file;
        return in ? nlohmann::json::parse(in) : nlohmann::json::object();
    };
    auto number = [](const nlohmann::json& dump, const std::string& path) {
        for (auto& o : dump["objects"])
            if (o["path"].get<std::string>().ends_with(path) && o["visible"] == true && o.contains("text"))
                return std::stoi(o["text"].get<std::string>());
        ADD_FAILURE() << "no " << path;
        return 0;
    };
    const int first = number(read("bonus-1.json"), "Collect Amount"), second = number(read("bonus-2.json"), "Collect Amount");
    const int beforeUpgrade = number(read("home.json"), "Coins/Amount");
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    EXPECT_GT(beforeUpgrade, first) << "the tutorial's coins were in the bank before the first race's";
    EXPECT_EQ(save.coins, beforeUpgrade - 200 + second);
}

// The stars of the first level, recorded once by each end screen.
TEST_F(FirstSession, TheFirstLevelsStarsWereRecorded) {
    ASSERT_TRUE(save.islandSaveData);
    const auto& level = save.islandSaveData->front().levels.at(0);
    EXPECT_GE(level.stars, 1);
    EXPECT_LE(level.stars, 3);
    EXPECT_EQ(save.stars, level.stars) << "the map credits the level's stars to the star count";
}

// The UI dumps the race-screens session took: the count-in of the first race, the race
// screen's gauges, the pause screen and the race after it.
TEST_F(RaceScreensSession, TheDumpsShowTheCountInTheGaugesAndThePause) {
    auto read = [&](const char* file) {
        std::ifstream in(data / file);
        EXPECT_TRUE(in) << "no UI dump " << file;
        return in ? nlohmann::json::parse(in) : nlohmann::json::object();
    };
    auto visible = [](const nlohmann::json& dump, const std::string& name) -> const nlohmann::json* {
        for (auto& o : dump["objects"])
            if (o["name"] == name && o["visible"] == true) return &o;
        return nullptr;
    };
    for (const char* file : {"first-go.json", "go.json"}) {
        auto dump = read(file);
        auto* count = visible(dump, "Count In Text");
        ASSERT_TRUE(count) << file;
        EXPECT_EQ((*count)["text"], "GO!!!") << file;
    }
    auto hud = read("hud.json");
    for (const char* name : {"Player Pos", "Race Time", "Speed", "Nitro Fill", "Progress Line", "Player Nub", "Pause Button",
                              "Coins Text", "Nitro Plate L", "Nitro Plate R"})
        EXPECT_TRUE(visible(hud, name)) << name;
    ASSERT_TRUE(visible(hud, "Speed"));
    EXPECT_GE((*visible(hud, "Speed"))["text"].get<std::string>().size(), 3u);
    EXPECT_FALSE(visible(hud, "Resume Button"));
    auto pause = read("pause.json");
    for (const char* name : {"Paused", "Exit Button", "Settings Button", "Restart Button", "Resume Button"})
        EXPECT_TRUE(visible(pause, name)) << name;
    auto resumed = read("resumed.json");
    EXPECT_FALSE(visible(resumed, "Resume Button"));
    EXPECT_TRUE(visible(resumed, "Race Time"));
}

} // namespace
} // namespace Korvella::Core
