#pragma once
// The developer switch board. Production code reads these switches at fixed points; with every
// switch off (our build's defaults) the game is the player's game. The keyboard hotkeys work
// only when the game was started with --dev (a desktop build has a keyboard, and a player's
// Ctrl+C must not wipe their save).
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/core/data/DailyEvent.h"
#include "game/core/data/EventDifficulty.h"
#include "game/race/CarBodyData.h"
#include "game/race/CarClass.h"
#include "game/track/RaceMakerData.h"
#include "game/track/TrackCreatorData.h"

#include <string>
#include <string_view>
#include <vector>

namespace Korvella::Core {

class GameTests final : public engine::Behaviour {
public:
    static inline engine::Ref<GameTests> instance;
    // Whether the hotkeys and developer panels answer (set from the --dev option at start-up).
    static inline bool developerMode = false;

    bool drawDebug = false;
    bool skipMenu = false;
    bool quickStart = false;
    bool doTestLevelNum = false;
    int testLevelNum = 1;
    bool doTestEvent = false;
    engine::AssetRef<DailyEvent> testEvent;
    bool useTestRaceMaker = false;
    engine::AssetRef<TrackCreatorData> testTheme;
    engine::AssetRef<RaceMakerData> testRaceMaker;
    EventDifficulty difficultyToUse{};
    bool stationaryCars = false;
    bool onlyPlayer = false;
    bool playerAIDrive = false;
    bool useGeneratedEvents = false;
    bool noMusic = false;
    bool hideUI = false;
    bool useLeftRightControls = false;
    bool zombieMode = false;
    bool coinsAreZombies = false;
    bool infiniteNitro = false;
    bool disableDynamicDamage = false;
    bool disableDynamicAISpeed = false;
    bool doTestDynamicAttempts = false;
    int testDynamicAttempts = 1;
    bool doCarClassTest = false;
    CarClass testCarClass{};
    bool skipTutorial = false;
    bool testEndMoment = false;
    bool openTasksMenu = false;
    bool testEndingPosition = false;
    int endingPosition = 2;
    bool testEndingTime = false;
    float endingTime = 23;
    bool startInDarkMode = false;
    bool skipToCarSelect = false;
    bool navigateCarPages = false;
    bool skipCoinsMoment = false;
    std::vector<engine::AssetRef<CarBodyData>> testUnlockedCars;
    bool clearDataOnLaunch = false;
    bool openSettings = false;
    bool testDeath = false;
    bool testRestoreAfterDeath = false;
    bool testGiftRevealUI = false;
    bool testGiftReveal = false;
    bool testGiftRevealWithAd = false;
    bool completeSomeTasks = false;
    bool completeAllTasks = false;
    bool alwaysTurboBoost = false;
    bool useDebugCam = false;
    bool allCarsUnlocked = false;
    bool testCar = false;
    engine::AssetRef<CarBodyData> testCarData;
    bool allLevelsUnlocked = false;
    bool setUpgradeLevels = false;
    int speedLevel = 0, accelerationLevel = 0, nitroLevel = 0;
    engine::Ref<engine::Canvas> uiCanvas;
    bool cameraZoom = false;
    bool controlPressed = false;
    bool shiftPressed = false;
    bool touchDisabled = false;

    // A switch read where no board is in the scene counts as off.
    static const GameTests& Switches();

    // The on/off switches by field name, in declaration order (the held-key flags are not
    // switches).
    static const std::vector<std::string_view>& SwitchNames();
    // Turns on the named switch; false when the board has none of that name.
    bool TurnOn(std::string_view name);
    // Switches turned on from the command line (--switch); every board a scene builds has
    // them on.
    static inline std::vector<std::string> launchSwitches;

    // The attempt count the retry-based difficulty factors are looked up with: the race's
    // attempts, or the test count when `doTestDynamicAttempts` is on. The race passes it with
    // `disableDynamicAISpeed` / `disableDynamicDamage` to GameData's dynamic factors.
    static int DynamicAttempts();

    // The game speed goes to 0.1 when it is 1 or more, else back to 1 (hotkey S and the debug menu).
    static void ToggleGameSpeed();

    // On the selected island of the save: reveal the first hidden level and the one after it;
    // with every level revealed, unlock the last one; with that done, give every level 3 stars.
    void UnlockAllLevels();

    // A busy loop that makes the frame it runs in slow (a frame-time test).
    void SlowDown();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine UnlockTestCars();
    void GiveCoins();
    void GiveNitro();
    void GiveGift();
};

} // namespace Korvella::Core
