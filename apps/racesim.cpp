// racesim EVENT [--level N] [--auto] [--thumb FILE] [--json FILE] [--screenshot FILE]
//
// Runs the race of an event headless, at the game's fixed step (one physics step a frame), to
// the player's finish, and prints one line: the event, the fixed steps, the race time, the
// wall time and how many times faster than real time the race ran.
//
// EVENT is an event asset path such as "Events List/000 - Starting Rally", or with --level N
// an island variant such as "Islands/Variants/Sandbar Isle A" and its level N (1 = first).
// --auto lets the player's car drive itself (the developer switch playerAIDrive) and gives the
// first touch that ends the slow rolling start; --thumb FILE plays a touch timeline instead:
// the touch steps of a session script (down X Y, move X Y, up, hold X Y SECONDS,
// wait SECONDS, frames N). --json writes the
// result with a hash of every car's position, rotation and velocity after every fixed step.
//
// Every run starts from a fresh save in a temporary folder, and the platform's unseeded
// random source is seeded the same way each time, so two runs of the same event and input
// give the same race bit for bit.
#include "engine/app/Application.h"
#include "engine/app/SessionScript.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Random.h"
#include "game/core/GameManager.h"
#include "game/core/GameScenes.h"
#include "game/core/GameVars.h"
#include "game/core/dev/GameTests.h"
#include "game/core/dev/TouchTimeline.h"
#include "game/core/data/DailyEventData.h"
#include "game/menus/Island.h"
#include "game/race/Car.h"
#include "game/race/RaceScene.h"
#include "game/race/TrackManager.h"
#include "game/track/CurveTrackCreator.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

using namespace Korvella::Core;

namespace {

int Usage(FILE* out, int code) {
    std::fprintf(out,
                 "usage: racesim EVENT [--level N] [--auto] [--thumb FILE] [--json FILE] [--screenshot FILE]\n"
                 "  EVENT         an event asset path, e.g. \"Events List/000 - Starting Rally\",\n"
                 "                or with --level an island variant, e.g. \"Islands/Variants/Sandbar Isle A\"\n"
                 "  --level N     level N (from 1) of the island variant EVENT\n"
                 "  --auto        the player's car drives itself\n"
                 "  --thumb FILE  a touch timeline for the player's thumb\n"
                 "  --json FILE   the result, with a hash of every car's state after every fixed step\n"
                 "  --screenshot FILE  a picture of the last frame\n");
    return code;
}

std::string KnownEvents() {
    std::string list;
    for (const char* folder : {"Events List", "GeneratedEvents"})
        for (auto& path : engine::Assets::List(folder)) list += "  " + path + "\n";
    for (auto& path : engine::Assets::List("Islands/Variants")) list += "  " + path + " --level N\n";
    return list;
}

// FNV-1a over the bytes of the cars' state.
struct StateHash {
    uint64_t value = 14695981039346656037ull;
    void Add(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            value ^= (bits >> (8 * i)) & 0xff;
            value *= 1099511628211ull;
        }
    }
};

struct Run {
    bool autoDrive = false;
    std::optional<TouchTimeline> thumb;
    int steps = 0;
    bool finished = false;
    bool started = false;
    StateHash hash;
    std::map<const Car*, float> finishTimes;
    std::map<const Car*, std::map<std::string, int>> nitroCharges;   // earned charges by kind
    std::vector<engine::Subscription> chargeWatches;
    std::map<const Car*, int> takeDowns, takenDown;   // take-downs made and suffered
    float raceTime = 0;
    nlohmann::json cars = nlohmann::json::array();
    static constexpr float kLongestRace = 1200;   // seconds of race time before giving up
};

Run run;

std::string Role(const Car& car) {
    if (car.isPlayer) return "player";
    if (car.isBombDrone) return "bomb drone";
    if (car.isDrone) return "drone";
    if (car.isRival) return "rival";
    if (car.isOpponent) return "opponent";
    return "car";
}

nlohmann::json Cars(const TrackManager& manager);

// Lives across the scene load: starts the race, hashes every fixed step, feeds the thumb
// and stops the run at the finish.
class RaceRunner final : public engine::Behaviour {
public:
    static inline bool tutorial = false;   // the tutorial event is raced as the tutorial race

    void Start() override {
        engine::GameObject::DontDestroyOnLoad(&gameObject());
        // The race as a player's race, not the menu's demo.
        GameVars::inMenu = false;
        GameVars::isDemoScene = false;
        GameVars::tutorialLevel = tutorial ? 0 : -1;
        engine::Scenes::Load("Gameplay");
        StartRoutine(HashSteps());
    }

    void Update() override {
        auto* manager = TrackManager::instance.lock();
        if (!manager || !GameVars::sceneInitialised) return;
        if (run.autoDrive) {
            if (auto* board = GameTests::instance.lock()) board->playerAIDrive = true;
            if (!run.started) TrackManager::PlayerInput();
        }
        run.started = true;
        if (run.thumb) run.thumb->Advance(engine::Time::unscaledDeltaTime);
        for (Car* car : manager->cars) {
            if (car->finished && !run.finishTimes.contains(car)) run.finishTimes[car] = manager->raceTime;
            if (run.nitroCharges.try_emplace(car).second) {
                run.chargeWatches.push_back(car->OnNitroChargeAdded.Add(
                    [car](NitroCharge kind) { ++run.nitroCharges[car][std::string(kNitroChargeNames[int(kind)])]; }));
                run.chargeWatches.push_back(car->OnTakeDown.Add([car](Car& victim) {
                    ++run.takeDowns[car];
                    ++run.takenDown[&victim];
                }));
            }
        }
        run.raceTime = manager->raceTime;
        run.finished = manager->player && manager->player->finished;
        if (run.finished || manager->raceTime > Run::kLongestRace) {
            run.cars = Cars(*manager);
            engine::Input::FeedQuit();
        }
    }

private:
    engine::Routine HashSteps() {
        for (;;) {
            co_await engine::WaitForFixedUpdate{};
            auto* manager = TrackManager::instance.lock();
            if (!manager || !GameVars::sceneInitialised) continue;
            ++run.steps;
            for (Car* car : manager->cars) {
                if (!car->rb) continue;
                glm::vec2 p = car->rb->position(), v = car->rb->velocity();
                run.hash.Add(p.x), run.hash.Add(p.y), run.hash.Add(car->rb->rotation());
                run.hash.Add(v.x), run.hash.Add(v.y);
            }
        }
    }
};

std::string Hex(uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// Each car's name, role, place, finish time, distance, coins taken (and the player's race
// coins), nitro tank, earned nitro charges and take-downs (made, and suffered), read while the
// race is still there.
nlohmann::json Cars(const TrackManager& manager) {
    nlohmann::json cars = nlohmann::json::array();
    for (Car* car : manager.cars) {
        nlohmann::json c = {{"name", car->driverName}, {"role", Role(*car)}, {"place", car->racePosition},
                            {"distance", car->position.y - manager.startLineY}};
        auto it = run.finishTimes.find(car);
        c["finishTime"] = it == run.finishTimes.end() ? nlohmann::json(nullptr) : nlohmann::json(it->second);
        c["coins"] = car->coinsTaken;
        if (car->isPlayer)
            if (auto* game = GameManager::instance.lock()) c["eventCoins"] = game->EventCoins();
        c["nitro"] = car->nitroCharge;
        auto charges = run.nitroCharges.find(car);
        c["nitroCharges"] = charges == run.nitroCharges.end() ? nlohmann::json::object() : nlohmann::json(charges->second);
        auto count = [car](const std::map<const Car*, int>& counts) {
            auto found = counts.find(car);
            return found == counts.end() ? 0 : found->second;
        };
        c["takeDowns"] = count(run.takeDowns);
        c["takenDown"] = count(run.takenDown);
        cars.push_back(c);
    }
    return cars;
}

nlohmann::json Result(const std::string& event) {
    return {{"event", event},
            {"seed", RaceScene::runnerEvent->seed},
            {"steps", run.steps},
            {"raceTime", run.raceTime},
            {"finished", run.finished},
            {"cars", run.cars},
            {"stateHash", Hex(run.hash.value)}};
}

} // namespace

int main(int argc, char** argv) {
    std::string event, thumbFile, jsonFile, screenshot;
    int level = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return !out.empty();
        };
        std::string v;
        if (a == "--help" || a == "-h") return Usage(stdout, 0);
        else if (a == "--auto") run.autoDrive = true;
        else if (a == "--thumb") { if (!value(thumbFile)) return Usage(stderr, 2); }
        else if (a == "--json") { if (!value(jsonFile)) return Usage(stderr, 2); }
        else if (a == "--screenshot") { if (!value(screenshot)) return Usage(stderr, 2); }
        else if (a == "--level") {
            if (!value(v)) return Usage(stderr, 2);
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            if (*end || n < 1 || n > 1000) {
                std::fprintf(stderr, "racesim: --level takes a level number from 1, not \"%s\"\n", v.c_str());
                return 2;
            }
            level = int(n);
        } else if (!a.empty() && a[0] != '-' && event.empty()) event = a;
        else return Usage(stderr, 2);
    }
    if (event.empty()) return Usage(stderr, 2);

    // The event: an event asset, or a level of an island variant.
    try {
        bool eventAsset = event.starts_with("Events List/") || event.starts_with("GeneratedEvents/");
        bool island = event.starts_with("Islands/Variants/");
        if (!engine::Assets::Exists(event) || (level ? !island : !eventAsset)) {
            std::fprintf(stderr, "racesim: no %s \"%s\"; known:\n%s", level ? "island variant" : "event", event.c_str(),
                         KnownEvents().c_str());
            return 2;
        }
        if (level) {
            auto island = engine::Assets::Load<Island>(event);
            if (level > int(island->locations.size())) {
                std::fprintf(stderr, "racesim: \"%s\" has levels 1 to %zu\n", event.c_str(), island->locations.size());
                return 2;
            }
            RaceScene::runnerEvent = ActiveDailyEvent(island->locations[size_t(level - 1)].eventData);
        } else {
            RaceScene::runnerEvent = ActiveDailyEvent(engine::AssetRef<DailyEventData>(event));
            RaceRunner::tutorial = event == CurveTrackCreator::tutorialEventPath;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "racesim: %s\n", e.what());
        return 2;
    }
    if (!thumbFile.empty()) {
        std::ifstream in(thumbFile, std::ios::binary);
        if (!in || !std::filesystem::is_regular_file(thumbFile)) {
            std::fprintf(stderr, "racesim: cannot read %s\n", thumbFile.c_str());
            return 2;
        }
        std::error_code ec;
        if (std::filesystem::file_size(thumbFile, ec) > engine::SessionScript::kMaxBytes) {
            std::fprintf(stderr, "racesim: %s is larger than a touch timeline can be (%zu bytes)\n", thumbFile.c_str(),
                         engine::SessionScript::kMaxBytes);
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        run.thumb = TouchTimeline::Parse(text.str(), thumbFile, error);
        if (!run.thumb) {
            std::fprintf(stderr, "racesim: %s\n", error.c_str());
            return 2;
        }
    }

    // A fresh save for every run.
    auto dataDir = std::filesystem::temp_directory_path() / ("racesim-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    engine::AppOptions options;
    options.headless = true;
    options.dt = engine::Time::fixedDeltaTime;
    options.dtGiven = true;
    options.dataDir = dataDir.string();
    options.screenshot = screenshot;

    auto wallStart = std::chrono::steady_clock::now();
    int code = engine::Application::Run(options, "RaceSim", [](const engine::AppOptions&) {
        LoadTimeResets();
        RegisterGameScenes();
        engine::Random::InitState(1);
        // The switch is on from every scene's first frame; the runner keeps it on, as the
        // take-down slow motion turns it off at its end.
        if (run.autoDrive) GameTests::launchSwitches.push_back("playerAIDrive");
        engine::Scenes::Register("RaceSim", [] {
            CreatePersistentManagers();
            engine::GameObject::Create("Race Runner").AddComponent<RaceRunner>();
        });
    });
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    if (code == 0 && !jsonFile.empty()) {
        std::ofstream json(jsonFile, std::ios::binary);
        json << Result(level ? event + " --level " + std::to_string(level) : event).dump(2) << "\n";
        if (!json.flush()) {
            std::fprintf(stderr, "racesim: could not write %s\n", jsonFile.c_str());
            code = 1;
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    if (code != 0) return code;

    std::printf("%s%s: %d fixed steps, race time %.2f s, wall time %.3f s, %.0fx real time%s\n", event.c_str(),
                level ? (" --level " + std::to_string(level)).c_str() : "", run.steps, double(run.raceTime), wall,
                wall > 0 ? double(run.raceTime) / wall : 0.0, run.finished ? "" : " (did not finish)");
    return run.finished ? 0 : 1;
}
