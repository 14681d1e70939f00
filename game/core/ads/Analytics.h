#pragma once
// The game's analytics events, sent to the attribution and analytics service, and the small
// context record that other parts fill as the player moves through the game.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/core/data/Upgrade.h"

#include <string>

namespace Korvella::Core {

struct AnalyticData {
    int daysPlayed = 0;
    std::string selectedCar;
    int selectedIsland = 0;
    int selectedLevel = 0;
    int selectedLevelAttempts = 0;
    int abGroup = 0;
    std::string abGroupName;
    std::string scene;

    // The overlay text: each field's name and a colon padded to 27 characters, then its value.
    std::string Log() const;
};

class Analytics final : public engine::Behaviour {
public:
    static inline engine::Ref<Analytics> instance;
    static inline AnalyticData data;
    // The application's version text, sent as "app_version".
    static constexpr const char* appVersion = "0.1";

    bool doLog = true;
    bool showGUI = false;   // the context overlay (developer runs with a display)

    void LogFTUEStep(int step);
    void StartLevel(int level);
    void LevelCompleted(int level, const std::string& result, int stars);
    void IncrementCoins(int amount, const std::string& location, const std::string& product);
    void WatchedRewardedVideo(const std::string& placement);
    void SeenBanner();
    void SeenInterstitial();
    // Log lines only.
    void Upgrade(Upgrade upgrade, int cost, int level);
    void ChangeCar();
    void LevelFailed(int level);
    void CollectCoinsEndOfLevel(int level, int amount, bool usedAd);
    void Log(const std::string& text);

    void OnSelectedCarChange(int carId);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // The overlay: the context text in white at (10, 10) and black at (10, 12), size 40, in a
    // 500 x 300 box tinted black at 30 %. Drawn each frame while showGUI is on.
    void DrawOverlay() const;

private:
    bool enabledOnce_ = false;
    engine::Subscription carChange_, overlay_;
};

} // namespace Korvella::Core
