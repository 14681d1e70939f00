/*
 * Holds the developer switches and answers the developer hotkeys. The board registers itself as
 * the shared instance in Awake, and static readers go through Switches, which falls back to an
 * all-off board. Switches are reached by name through one table that ties each name to its field.
 * Each frame Update refreshes the held modifier keys first, since the hotkeys after them read
 * those flags to choose between two actions. Most actions look up the save, menu, car or track at
 * the moment of use and do nothing when it is absent.
 */
#include "game/core/dev/GameTests.h"

#include "game/core/GameVars.h"
#include "game/core/audio/MusicManager.h"
#include "game/core/save/SaveSystem.h"
#include "game/menus/EventsTaskList.h"
#include "game/menus/MenuUI.h"
#include "game/race/Car.h"
#include "game/race/NitroCharge.h"
#include "game/race/TrackManager.h"
#include "game/menus/map/Map.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Random.h"

#include <iterator>
#include <string_view>

namespace Korvella::Core {
namespace {

using engine::Input;

bool EitherDown(const char* left, const char* right) { return Input::GetKeyDown(left) || Input::GetKeyDown(right); }
bool EitherUp(const char* left, const char* right) { return Input::GetKeyUp(left) || Input::GetKeyUp(right); }
bool EitherHeld(const char* left, const char* right) { return Input::GetKey(left) || Input::GetKey(right); }

// A held modifier follows its keys on both edges.
void Follow(bool& flag, const char* left, const char* right) {
    // Written only on a press or release, and then from both keys: letting go of left Control
    // while right Control is down leaves the flag true.
    if (EitherDown(left, right) || EitherUp(left, right)) flag = EitherHeld(left, right);
}

Save::SaveSystem* SaveSystemOrNull() { return Save::SaveSystem::instance.lock(); }
Car* PlayerCar() { return Car::player.lock(); }

// A pointer to member lets a name found at run time select a bool on whichever board is being
// changed.
struct NamedSwitch {
    std::string_view name;
    bool GameTests::*field;
};

// The name is made from the field itself, so the two can't drift apart when a field is renamed.
#define KORVELLA_SWITCH(field) NamedSwitch{#field, &GameTests::field}
// A new switch needs an entry here, or TurnOn and SwitchNames won't know it. Only bool fields fit;
// companion values such as testLevelNum stay out.
const NamedSwitch kSwitches[] = {
    KORVELLA_SWITCH(drawDebug), KORVELLA_SWITCH(skipMenu), KORVELLA_SWITCH(quickStart), KORVELLA_SWITCH(doTestLevelNum),
    KORVELLA_SWITCH(doTestEvent), KORVELLA_SWITCH(useTestRaceMaker), KORVELLA_SWITCH(stationaryCars), KORVELLA_SWITCH(onlyPlayer),
    KORVELLA_SWITCH(playerAIDrive), KORVELLA_SWITCH(useGeneratedEvents), KORVELLA_SWITCH(noMusic), KORVELLA_SWITCH(hideUI),
    KORVELLA_SWITCH(useLeftRightControls), KORVELLA_SWITCH(zombieMode), KORVELLA_SWITCH(coinsAreZombies),
    KORVELLA_SWITCH(infiniteNitro), KORVELLA_SWITCH(disableDynamicDamage), KORVELLA_SWITCH(disableDynamicAISpeed),
    KORVELLA_SWITCH(doTestDynamicAttempts), KORVELLA_SWITCH(doCarClassTest), KORVELLA_SWITCH(skipTutorial),
    KORVELLA_SWITCH(testEndMoment), KORVELLA_SWITCH(openTasksMenu), KORVELLA_SWITCH(testEndingPosition),
    KORVELLA_SWITCH(testEndingTime), KORVELLA_SWITCH(startInDarkMode), KORVELLA_SWITCH(skipToCarSelect),
    KORVELLA_SWITCH(navigateCarPages), KORVELLA_SWITCH(skipCoinsMoment), KORVELLA_SWITCH(clearDataOnLaunch),
    KORVELLA_SWITCH(openSettings), KORVELLA_SWITCH(testDeath), KORVELLA_SWITCH(testRestoreAfterDeath),
    KORVELLA_SWITCH(testGiftRevealUI), KORVELLA_SWITCH(testGiftReveal), KORVELLA_SWITCH(testGiftRevealWithAd),
    KORVELLA_SWITCH(completeSomeTasks), KORVELLA_SWITCH(completeAllTasks), KORVELLA_SWITCH(alwaysTurboBoost),
    KORVELLA_SWITCH(useDebugCam), KORVELLA_SWITCH(allCarsUnlocked), KORVELLA_SWITCH(testCar), KORVELLA_SWITCH(allLevelsUnlocked),
    KORVELLA_SWITCH(setUpgradeLevels), KORVELLA_SWITCH(cameraZoom), KORVELLA_SWITCH(touchDisabled),
};
#undef KORVELLA_SWITCH

} // namespace

// The result may refer to the live board, so read it at once and don't keep it beyond the board's
// life.
const GameTests& GameTests::Switches() {
    static const GameTests allOff;
    if (auto* board = instance.lock()) return *board;
    return allOff;
}

const std::vector<std::string_view>& GameTests::SwitchNames() {
    // Built once, on the first call. The views point at string literals and so stay valid for the
    // whole run.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> list;
        for (auto& s : kSwitches) list.push_back(s.name);
        return list;
    }();
    return names;
}

bool GameTests::TurnOn(std::string_view name) {
    for (auto& s : kSwitches)
        if (s.name == name) {
            this->*s.field = true;
            return true;
        }
    return false;
}

int GameTests::DynamicAttempts() {
    const GameTests& s = Switches();
    return s.doTestDynamicAttempts ? s.testDynamicAttempts : GameVars::raceAttempts;
}

void GameTests::ToggleGameSpeed() { GameVars::gameSpeed = GameVars::gameSpeed >= 1 ? 0.1f : 1.0f; }

void GameTests::Awake() {
    // The newest board to wake takes over as the shared instance.
    instance = this;
    if (skipMenu) {
        GameVars::isDemoScene = false;
        GameVars::inMenu = false;
        GameVars::activeEvent = 0;
    }
    if (!testUnlockedCars.empty()) StartRoutine(UnlockTestCars());
}

void GameTests::OnDestroy() {
    // Cleared only if this board is still the registered one, so destroying an old board can't
    // unregister its successor.
    if (instance.lock() == this) instance.reset();
}

engine::Routine GameTests::UnlockTestCars() {
    co_await engine::WaitForSeconds{0.1f};
    // The save is looked up after the wait, so one that registers during that 0.1 seconds is still
    // found.
    auto* save = SaveSystemOrNull();
    if (!save) co_return;
    for (auto& car : testUnlockedCars) save->UnlockCar(car->carID);
}

// The hotkeys. They answer only in developer mode: a desktop player has a keyboard too.
void GameTests::Update() {
    if (!developerMode) return;

    // Must run before the hotkeys below, so that Control or Shift pressed in the same frame as a
    // letter already counts.
    Follow(controlPressed, "left ctrl", "right ctrl");
    if (EitherDown("left shift", "right shift") || EitherUp("left shift", "right shift"))
        GameVars::playerSlowOn = shiftPressed = EitherHeld("left shift", "right shift");
    // Set on the press and release frames only; in between, a value written elsewhere stands.
    if (Input::GetKeyDown("space") || Input::GetKeyUp("space")) GameVars::playerBoostOn = Input::GetKey("space");

    if (Input::GetKeyDown("s")) ToggleGameSpeed();
    if (Input::GetKeyDown("z")) cameraZoom = !cameraZoom;
    if (Input::GetKeyDown("p")) playerAIDrive = !playerAIDrive;
    if (Input::GetKeyDown("m"))
        if (auto* music = MusicManager::instance.lock()) music->ToggleMusic();
    if (Input::GetKeyDown("c")) GiveCoins();
    if (Input::GetKeyDown("n")) GiveNitro();
    // Both edges pass the current key state, so nitro is asked for on the press and ended on the
    // release.
    if (Input::GetKeyDown("x") || Input::GetKeyUp("x"))
        if (auto* car = PlayerCar()) car->SetNitro(Input::GetKey("x"));
    if (Input::GetKeyDown("k"))
        if (auto* car = PlayerCar()) car->IncrementHealth(-100);
    if (Input::GetKeyDown("f"))
        if (auto* car = PlayerCar()) car->SetHealth(100);
    if (Input::GetKeyDown("l"))
        if (auto* car = PlayerCar()) car->SetHealth(10);
    if (Input::GetKeyDown("d"))
        if (auto* manager = TrackManager::instance.lock()) manager->DemoCamToggle();
    if (Input::GetKeyDown("g")) GiveGift();
    if (Input::GetKeyDown("u")) {
        if (controlPressed) UnlockAllLevels();
        else if (auto* menu = MenuUI::instance.lock()) menu->ToggleCanvas();
    }
    // In a player's race I skips the car towards the end (with Control to the very end); in the
    // menus it opens the SDK's in-game ads sample, when the executable registered it.
    if (Input::GetKeyDown("i")) {
        // The else branch also runs outside the menus when there is no player car.
        if (auto* car = PlayerCar(); car && !GameVars::inMenu) {
            if (controlPressed) car->SkipToTheActualEnd();
            else car->SkipToTheEnd();
        } else if (engine::Runtime::SceneExists("InGameAdsSample")) {
            engine::Scenes::Load("InGameAdsSample");
        }
    }
    // The SDK's prize sample (with Shift the sample of its older popups), when the executable
    // registered it.
    if (Input::GetKeyDown("z")) {
        const char* sample = shiftPressed ? "LegacySample" : "DefaultSamplePortrait";
        if (engine::Runtime::SceneExists(sample)) engine::Scenes::Load(sample);
    }
}

void GameTests::GiveCoins() {
    auto* save = SaveSystemOrNull();
    if (!save) return;
    // With Control the key wipes the save and quits instead; the return keeps the coins out of the
    // cleared data.
    if (controlPressed) {
        save->ClearData();
        engine::Input::FeedQuit();
        return;
    }
    save->IncrementCoins(1000, "Game Test", "Debug add coins", true);
}

void GameTests::GiveNitro() {
    if (shiftPressed && EventsTaskList::activeList && SaveSystemOrNull()) {
        const auto& tasks = EventsTaskList::activeList->tasks;
        // Progress is matched to tasks by index, and the loop stops at the shorter list so neither
        // is read past its end.
        for (size_t i = 0; i < tasks.size() && i < EventsTaskList::listProgress.size(); ++i) {
            if (EventsTaskList::listProgress[i].count < tasks[i].count) {
                // One completion is registered per key press: a task at 1 of 3 needs two presses
                // before the search moves on to the next.
                EventsTaskList::RegisterTaskComplete(tasks[i].nitroCharge);
                EventsTaskList::Save();
                return;
            }
        }
    }
    // No task below its target, or no Shift: the player's car.
    auto* car = PlayerCar();
    if (!car) return;
    // Control sets the charge straight to 1; otherwise a randomly chosen kind is added.
    if (controlPressed) car->nitroCharge = 1;
    else car->AddNitroCharge(NitroCharge(engine::Random::Range(0, int(std::size(kNitroChargeNames)))));
}

void GameTests::GiveGift() {
    if (!controlPressed) {
        if (auto* menu = MenuUI::instance.lock()) menu->WinGift();
        return;
    }
    if (!EventsTaskList::activeList || !SaveSystemOrNull()) return;
    const auto tasks = EventsTaskList::activeList->tasks;   // a copy: registering may replace the page
    // Registers each task's full count whatever its progress so far: a task with count 3 gets
    // three completions.
    for (const auto& task : tasks)
        for (int k = 0; k < task.count; ++k) EventsTaskList::RegisterTaskComplete(task.nitroCharge);
    EventsTaskList::Save();
}

// Each press carries out one stage, so repeated presses walk through them in order.
void GameTests::UnlockAllLevels() {
    auto* save = SaveSystemOrNull();
    if (!save || !save->saveData.islandSaveData) return;
    int island = save->saveData.selectedIsland;
    // The selected island comes from the save, so it is checked before it is used as an index.
    if (island < 0 || island >= int(save->saveData.islandSaveData->size())) return;
    auto& levels = (*save->saveData.islandSaveData)[size_t(island)].levels;
    int n = int(levels.size());
    if (n == 0) return;

    for (int j = 0; j < n; ++j) {
        // With five levels and the first two revealed, this press reveals indexes 2 and 3. The
        // bound on j + 1 matters when only the last level is hidden.
        if (!levels[size_t(j)].revealed) {
            save->RevealIslandLevel(island, j);
            if (j + 1 < n) save->RevealIslandLevel(island, j + 1);
            return;
        }
    }
    if (!levels[size_t(n - 1)].unlocked) {
        save->UnlockIslandLevel(island, n - 1);
        return;
    }
    // Stays false only if every level already had 3 stars. The press that grants stars therefore
    // doesn't open an island; the next one can.
    bool changed = false;
    for (int j = 0; j < n; ++j) {
        if (levels[size_t(j)].stars == 3) continue;
        save->SetIslandLevelStars(island, j, 3);
        save->IncrementStars(3);
        changed = true;
    }
    save->Save();
    save->SetLevelDataCache();
    if (!changed && save->saveData.islandsUnlocked <= 4) {
        engine::Log::Info("UNLOCK");
        // The map runs this routine itself, so without a map in the scene no island opens.
        if (auto* map = Map::instance.lock()) map->StartRoutine(map->UnlockIsland(island + 1));
    }
}

void GameTests::SlowDown() {
    static constexpr std::string_view text = "The quick brown fox jumps over the lazy dog";
    // Writes to a volatile must really happen, which keeps the optimiser from removing the loop.
    volatile char sink = 0;
    // The remainder wraps the index over the text, so substr never starts past its end.
    for (int i = 0; i < 500000; ++i) sink = char(sink + text.substr(size_t(i) % text.size(), 1)[0]);
    (void)sink;
}

} // namespace Korvella::Core
