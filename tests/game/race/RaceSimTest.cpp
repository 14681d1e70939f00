// The race runner as a developer uses it: whole races to the finish, by the car itself or by a
// scripted thumb, the same race bit for bit from the same input, and plain refusals.
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Outcome {
    // Stays -1 when the runner could not be started or did not exit normally, so it matches no
    // expected exit code.
    int status = -1;
    std::string output;   // stdout and stderr
    // Null when the runner wrote no result file.
    nlohmann::json result;
};

// Runs the race runner through the shell, waits for it to end, and gathers its exit code, its text
// and its JSON result. The arguments go into the command as they are, so callers must quote names
// that contain spaces.
Outcome RaceSim(const std::string& arguments) {
    static int counter = 0;
    // The process id keeps test processes running side by side apart, and the counter keeps calls
    // within one process apart.
    auto json = std::filesystem::temp_directory_path() /
                ("racesim-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".json");
    std::string command = std::string("\"") + KORVELLA_RACESIM + "\" " + arguments + " --json \"" + json.string() + "\" 2>&1";
    Outcome o;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return o;
    // The output is read to its end before pclose: a runner facing a full pipe would wait for a
    // reader, and pclose would wait for the runner.
    std::array<char, 4096> buffer;
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) o.output.append(buffer.data(), n);
    int status = ::pclose(pipe);
    // The wait status is not the exit code itself; a runner ended by a signal has none and gives
    // -1.
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // With exceptions off, a broken file gives a discarded value instead of throwing out of the
    // helper.
    if (std::ifstream in(json); in) o.result = nlohmann::json::parse(in, nullptr, false);
    std::filesystem::remove(json);
    return o;
}

// Returns a reference into the result, so the Outcome must outlive it. Without a player it refers
// to a static null, which callers test with is_null.
const nlohmann::json& Player(const nlohmann::json& result) {
    for (auto& car : result["cars"])
        if (car["role"] == "player") return car;
    static const nlohmann::json none;
    return none;
}

TEST(RaceSim, TheTutorialAndIslandRacesRunToTheFinishByThemselves) {
    // The quotes enclose the event's name only; --level stays outside as an argument of its own.
    const char* events[] = {"\"Events List/000 - Starting Rally\"", "\"Islands/Variants/Sandbar Isle A\" --level 1",
                            "\"Islands/Variants/Frostpeak B\" --level 3"};
    for (const char* event : events) {
        SCOPED_TRACE(event);
        Outcome o = RaceSim(std::string(event) + " --auto");
        ASSERT_EQ(o.status, 0) << o.output;
        const auto& r = o.result;
        EXPECT_TRUE(r["finished"].get<bool>());
        EXPECT_GT(r["raceTime"].get<double>(), 20);
        EXPECT_GT(r["steps"].get<int>(), 1000);
        const auto& player = Player(r);
        ASSERT_FALSE(player.is_null());
        EXPECT_EQ(player["name"], "YOU");
        // Places count from 1, so the last one equals the number of cars.
        int place = player["place"];
        EXPECT_GE(place, 1);
        EXPECT_LE(place, int(r["cars"].size()));
        // Each car's tank and earned charges; only the player's car earns any.
        for (const auto& car : r["cars"]) {
            EXPECT_TRUE(car["nitro"].is_number()) << car;
            ASSERT_TRUE(car["nitroCharges"].is_object()) << car;
            if (car["role"] != "player") { EXPECT_TRUE(car["nitroCharges"].empty()) << car; }
            // Take-downs made and suffered: only the player takes cars down, and never itself.
            ASSERT_TRUE(car["takeDowns"].is_number_integer() && car["takenDown"].is_number_integer()) << car;
            if (car["role"] != "player") { EXPECT_EQ(car["takeDowns"], 0) << car; }
            else EXPECT_EQ(car["takenDown"], 0) << car;
        }
        // The coins each car drove through; the player's are paid into the race's coins.
        for (const auto& car : r["cars"]) EXPECT_GE(car["coins"].get<int>(), 0) << car;
        EXPECT_GT(player["coins"].get<int>(), 0);
        // At least as many, not equal: the race's coins may have other sources than those driven
        // through.
        EXPECT_GE(player["eventCoins"].get<int>(), player["coins"].get<int>());
        // The player's finish time is the race's.
        EXPECT_NEAR(player["finishTime"].get<double>(), r["raceTime"].get<double>(), 0.1);
        // The one line: the event, the steps, the race time, the wall time and the ratio.
        EXPECT_NE(o.output.find(std::to_string(r["steps"].get<int>()) + " fixed steps, race time "), std::string::npos)
            << o.output;
        EXPECT_NE(o.output.find("x real time"), std::string::npos);
    }
}

TEST(RaceSim, TheTutorialWithAThumbThatHoldsAndSlides) {
    // The data directory is a string literal, joined to its neighbours when compiled.
    Outcome o = RaceSim("\"Events List/000 - Starting Rally\" --thumb \"" KORVELLA_TEST_DATA_DIR "/race/tutorial-thumb.txt\"");
    ASSERT_EQ(o.status, 0) << o.output;
    EXPECT_TRUE(o.result["finished"].get<bool>());
    EXPECT_FALSE(Player(o.result).is_null());
}

// Each run is a new process, so no state carries over from one to the next. Steps and cars are
// compared besides the hash, to show where two runs part.
TEST(RaceSim, TheSameEventAndInputGiveTheSameStateHash) {
    Outcome first = RaceSim("\"Islands/Variants/Sandbar Isle A\" --level 2 --auto");
    Outcome second = RaceSim("\"Islands/Variants/Sandbar Isle A\" --level 2 --auto");
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(first.result["stateHash"], second.result["stateHash"]);
    EXPECT_EQ(first.result["steps"], second.result["steps"]);
    EXPECT_EQ(first.result["cars"], second.result["cars"]);
    // Another level must change the hash, or a constant one would pass the checks above.
    Outcome other = RaceSim("\"Islands/Variants/Sandbar Isle A\" --level 3 --auto");
    EXPECT_NE(first.result["stateHash"], other.result["stateHash"]);
}

TEST(RaceSim, UnknownEventsAndBadTimelinesAreRefused) {
    // A refusal exits with 2 and lists what could have been asked for, both plain events and those
    // that take a level.
    Outcome unknown = RaceSim("\"Events List/999 - Nowhere\" --auto");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.output.find("known:"), std::string::npos) << unknown.output;
    EXPECT_NE(unknown.output.find("Events List/000 - Starting Rally"), std::string::npos);
    EXPECT_NE(unknown.output.find("Islands/Variants/Sandbar Isle A --level N"), std::string::npos);

    Outcome level = RaceSim("\"Islands/Variants/Sandbar Isle A\" --level 99");
    EXPECT_EQ(level.status, 2);
    EXPECT_NE(level.output.find("has levels 1 to"), std::string::npos) << level.output;

    auto bad = std::filesystem::temp_directory_path() / ("racesim-bad-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(bad) << "down 1 2\ntap 3\n";
    Outcome timeline = RaceSim("\"Events List/000 - Starting Rally\" --thumb \"" + bad.string() + "\"");
    std::filesystem::remove(bad);
    EXPECT_EQ(timeline.status, 2);
    EXPECT_NE(timeline.output.find(":2: \"tap 3\" is not a touch step"), std::string::npos) << timeline.output;
}

} // namespace
