#pragma once
// Drives the ads service: a banner at the bottom of the map, interstitials between races and
// rewarded videos. Turns the service's notifications into two callbacks of its own and keeps
// the flags that waiting screens poll (`GameVars::adOpen`, `rewardedSuccess`).
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AdsService.h"

#include <string>
#include <vector>

namespace Korvella::Core {

class AdManager final : public engine::Behaviour {
public:
    static inline engine::Ref<AdManager> instance;

    engine::Event<> RewardedAdStarted;
    engine::Event<bool> RewardedAdFinished;   // true when the player earned the reward
    bool bannerLoaded = false;
    static inline bool rewardedSuccess = false;
    std::string adID;

    // The ads service's application key: a setting ($KORVELLA_ADS_APP_KEY), empty by default.
    static std::string ApplicationKey();
    // How long a closed rewarded video waits for a late reward notice before it ends unpaid.
    static constexpr float lateRewardGrace = 0.5f;

    void PlayRewarded(const std::string& placement);
    void PlayInterstitial();
    void ShowBanner(bool show);
    void OnRewardedAdStarted();
    void OnRewardedAdFinished(bool success);
    engine::Routine Test();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    enum class RewardedState { None, Open, Closed };
    engine::Routine BannerRoutine();
    engine::Routine EndUnpaidAfterGrace(int showing);
    void FinishRewarded(bool success);

    bool started_ = false;
    RewardedState rewardedState_ = RewardedState::None;
    int rewardedShowing_ = 0;   // counts rewarded videos, so a late grace routine knows its own
    std::vector<engine::Subscription> tokens_;
};

} // namespace Korvella::Core
