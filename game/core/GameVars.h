#pragma once
// Process-wide game state. Every field but those marked "set once" is put back to its default
// by Init when the program loads.
#include "game/core/data/ActiveDailyEvent.h"
#include "game/core/data/DailyEvent.h"
#include "game/core/save/IslandLevelData.h"
#include "game/race/NewLevelScore.h"

#include "engine/core/Object.h"

#include <optional>
#include <vector>

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace Korvella::Core {

enum class Scene { Splash = 0, MapScreen = 1, Gameplay = 2 };

class GameVars {
public:
    static constexpr float mphToKph = 1.60934f;

    static inline bool isDemoScene = true;     // "Gameplay" runs the demo race behind the menu
    static inline float angle = 0;             // steering angle of the touch steering
    static inline float takeDownTimeScale = 1; // set once
    static inline float sunAngle = 45;         // set once; nothing reads it
    static inline bool darkMode = false;
    static inline bool inMenu = true;          // the menus are shown and no player race runs
    static inline engine::Ref<engine::Camera> cam;             // the scene's camera
    static inline engine::Ref<engine::Transform> camTransform;
    static inline bool sceneInitialised = false;   // the race scene has built its track
    static inline bool isPaused = false;
    static inline bool playerBoostOn = false, playerSlowOn = false;   // developer hotkeys
    static inline bool inTakeDown = false;     // set once
    static inline float gameSpeed = 1;         // the time scale race control eases towards
    static inline int tutorialLevel = -1;      // step of the tutorial race; -1 outside it
    static inline int activeEvent = -1;
    static inline int lastPos = -1;
    static inline int selectedEvent = -1;      // linear level number of the race to build; 1 is the tutorial
    static inline std::optional<ActiveDailyEvent> eventData;   // the event raced in this scene
    static inline bool useTestEvent = false;
    static inline const DailyEvent* testEvent = nullptr;
    static inline bool frameStop = false;
    static inline bool adOpen = false;         // a rewarded advert is on screen
    static inline bool movingIsland = false;
    static inline int raceAttempts = 0;
    static inline int raceID = -1;
    static inline bool usingIslandMaps = true;
    static inline bool canNavigateIslands = true;
    static inline Scene scene = Scene::Splash;
    // The last improved linear level score; created by the save system's start-up.
    static inline std::optional<NewLevelScore> newLevelScore;
    // Snapshot of the island level records, per map slot, taken before a race.
    static inline std::optional<std::vector<std::vector<Save::IslandLevelData>>> islandSaveDataProgressCache;
    static inline bool playerStartedRace = false;
    static inline bool isNewDay = false;       // this launch rolled the day over
    static inline bool healthEnabled = false;  // nothing sets it
    static inline float playerSlowDown = 0;

    static void Init() {
        isDemoScene = true;
        angle = 0;
        darkMode = false;
        inMenu = true;
        cam.reset();
        camTransform.reset();
        sceneInitialised = false;
        isPaused = false;
        playerBoostOn = playerSlowOn = false;
        gameSpeed = 1;
        tutorialLevel = -1;
        activeEvent = -1;
        lastPos = -1;
        selectedEvent = -1;
        eventData.reset();
        useTestEvent = false;
        testEvent = nullptr;
        frameStop = false;
        adOpen = false;
        movingIsland = false;
        raceAttempts = 0;
        raceID = -1;
        usingIslandMaps = true;
        canNavigateIslands = true;
        scene = Scene::Splash;
        newLevelScore.reset();
        islandSaveDataProgressCache.reset();
        playerStartedRace = false;
        isNewDay = false;
        healthEnabled = false;
        playerSlowDown = 0;
    }
};

} // namespace Korvella::Core
