/*
 * Translates the ads service's notifications into RewardedAdStarted and RewardedAdFinished, and
 * listens to both itself to keep the polled flags. A rewarded video moves from None to Open, and
 * to Closed if it is shut before its reward; FinishRewarded brings it back to None and reports the
 * result. Interstitials raise the same two events without touching that state. Subscriptions are
 * made once, by the registered instance, and live as long as their tokens.
 */
#include "game/core/ads/AdManager.h"

#include "engine/core/Singleton.h"
#include "engine/core/Log.h"
#include "game/core/ads/Analytics.h"
#include "game/core/GameVars.h"

#include <cstdlib>

namespace Korvella::Core {

std::string AdManager::ApplicationKey() {
    const char* key = std::getenv("KORVELLA_ADS_APP_KEY");
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    return key ? key : "";
}

void AdManager::Awake() {
    if (!engine::RegisterPersistent(instance, *this)) return;
}

void AdManager::OnDestroy() {
    engine::Unregister(instance, *this);
}

void AdManager::OnEnable() {
    // Without this guard a second enable would add every handler again, and one advert would be
    // reported twice.
    if (started_ || instance.lock() != this) return;
    started_ = true;
    engine::AdsService& ads = engine::AdsService::current();
    // Added ahead of Init, so that a completion reported during the call is not missed.
    tokens_.push_back(ads.onInitComplete.Add([] { engine::Log::Info("Complete"); }));
    ads.Init(ApplicationKey(), {"rewardedvideo", "interstitial", "banner"});
    ads.ValidateIntegration();

    tokens_.push_back(ads.onRewardedOpened.Add([this] {
        engine::Log::Info("open reward");
        rewardedState_ = RewardedState::Open;
        RewardedAdStarted.Invoke();
    }));
    tokens_.push_back(ads.onRewardedRewarded.Add([this] {
        engine::Log::Info("Got reward");
        // Once a showing has been reported as finished, a reward for it is dropped, or listeners
        // would get a second result.
        if (rewardedState_ == RewardedState::None) {
            engine::Log::Warning("A reward arrived after its advert had ended; it was not paid");
            return;
        }
        FinishRewarded(true);
    }));
    tokens_.push_back(ads.onRewardedShowFailed.Add([this](const std::string&) {
        engine::Log::Info("Failed ");
        FinishRewarded(false);
    }));
    tokens_.push_back(ads.onRewardedClosed.Add([this] {
        engine::Log::Info("Closed");
        // Closed before its reward: every listener still expects one RewardedAdFinished.
        // The service may send the reward just after the close, so wait a moment for it.
        if (rewardedState_ == RewardedState::Open) {
            rewardedState_ = RewardedState::Closed;
            StartRoutine(EndUnpaidAfterGrace(rewardedShowing_));
        }
    }));
    tokens_.push_back(ads.onRewardedAvailabilityChanged.Add(
        [](bool available) { engine::Log::Info(std::string("rewardedVideoAvailability: ") + (available ? "True" : "False")); }));
    // Interstitials share the rewarded events so that adOpen also covers them; they finish with
    // false, as they earn nothing.
    tokens_.push_back(ads.onInterstitialOpened.Add([this] { RewardedAdStarted.Invoke(); }));
    tokens_.push_back(ads.onInterstitialClosed.Add([this] {
        if (auto* analytics = Analytics::instance.lock()) analytics->SeenInterstitial();
        RewardedAdFinished.Invoke(false);
        // The next interstitial is fetched as soon as this one closes, to be ready for the next
        // PlayInterstitial.
        engine::AdsService::current().LoadInterstitial();
    }));
    ads.LoadInterstitial();

    tokens_.push_back(RewardedAdStarted.Add([this] { OnRewardedAdStarted(); }));
    tokens_.push_back(RewardedAdFinished.Add([this](bool success) { OnRewardedAdFinished(success); }));
}

void AdManager::FinishRewarded(bool success) {
    // State and count change before the listeners are called, so one that starts another video
    // from its callback does not have its state overwritten afterwards.
    rewardedState_ = RewardedState::None;
    ++rewardedShowing_;
    RewardedAdFinished.Invoke(success);
}

engine::Routine AdManager::EndUnpaidAfterGrace(int showing) {
    co_await engine::WaitForSecondsRealtime{lateRewardGrace};
    // Both tests are needed. If video 4 closes and its reward comes 0.2 s later, the count is 5
    // when this wakes and nothing happens; the count also keeps it from ending a later video that
    // is itself Closed.
    if (showing == rewardedShowing_ && rewardedState_ == RewardedState::Closed) FinishRewarded(false);
}

void AdManager::PlayRewarded(const std::string& placement) {
    // Cleared before the show, so that a screen polling the flag cannot take the last video's
    // reward for this one's.
    rewardedSuccess = false;
    adID = placement;
    engine::AdsService::current().ShowRewardedVideo(placement);
}

void AdManager::PlayInterstitial() { engine::AdsService::current().ShowInterstitial(); }

void AdManager::ShowBanner(bool show) {
    if (!show) {
        engine::AdsService::current().HideBanner();
        return;
    }
    // The first request only starts the load; BannerRoutine sets bannerLoaded after its 2 s wait
    // and calls back here to display the banner.
    if (!bannerLoaded) {
        StartRoutine(BannerRoutine());
        return;
    }
    if (auto* analytics = Analytics::instance.lock()) analytics->SeenBanner();
    engine::AdsService::current().DisplayBanner();
}

engine::Routine AdManager::BannerRoutine() {
    engine::AdsService::current().LoadBanner();
    co_await engine::WaitForSeconds{2};
    bannerLoaded = true;
    ShowBanner(true);
}

void AdManager::OnRewardedAdStarted() { GameVars::adOpen = true; }

void AdManager::OnRewardedAdFinished(bool success) {
    if (success) {
        if (auto* analytics = Analytics::instance.lock()) analytics->WatchedRewardedVideo(adID);
        // Set before adOpen is cleared: a screen that waits for adOpen to fall then finds the
        // result ready.
        rewardedSuccess = true;
    }
    GameVars::adOpen = false;
}

engine::Routine AdManager::Test() {
    co_await engine::WaitForSecondsRealtime{4};
    PlayRewarded("Test");
}

void AdManager::OnApplicationPause(bool paused) { engine::AdsService::current().OnApplicationPause(paused); }

} // namespace Korvella::Core
