#pragma once
// The ads mediation service: rewarded videos, interstitials and a bottom banner.
// The game calls the operations and listens to the notifications; which service is behind
// them is the platform's business. On the desktop an advert is an overlay drawn by the engine
// (DesktopAds); tests install ScriptedAds (engine/testing/ScriptedAds.h).
#include "engine/core/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AdsService {
public:
    virtual ~AdsService() = default;

    virtual void Init(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
    virtual void ValidateIntegration() {}
    virtual void ShowRewardedVideo(const std::string& placement) = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void LoadBanner() = 0;        // the standard banner size, at the bottom of the screen
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Notifications, all raised on the main thread.
    Event<> onInitComplete;
    Event<> onRewardedOpened;
    Event<> onRewardedRewarded;
    Event<const std::string&> onRewardedShowFailed;   // the reason
    Event<> onRewardedClosed;
    Event<bool> onRewardedAvailabilityChanged;
    Event<> onInterstitialOpened;
    Event<> onInterstitialClosed;
    Event<> onInterstitialReady;
    Event<const std::string&> onInterstitialLoadFailed;
    Event<> onBannerLoaded;

    static AdsService& current();
    static void Set(std::unique_ptr<AdsService> service);   // null: back to the desktop overlay
};

} // namespace engine
