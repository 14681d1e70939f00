/*
 * Keeps a log of the ad calls the game makes and lets the test fire the matching events itself.
 * The overridden methods only record or answer and raise no event, so after a show request nothing
 * more happens until the test calls one of the delivery methods. Nothing checks the order of those
 * calls, so a test can also play out unusual sequences.
 */
#pragma once
// An ads service whose notifications the test delivers by hand:
//   auto& ads = engine::testing::ScriptedAds::Install();
//   adManager.PlayRewarded("Restore");
//   ads.Open(); ads.Reward(); ads.Close();      // or ads.FailToShow(), or nothing at all
#include "engine/platform/AdsService.h"

#include <string>
#include <vector>

namespace engine::testing {

class ScriptedAds final : public AdsService {
public:
    static ScriptedAds& Install() {
        auto ads = std::make_unique<ScriptedAds>();
        // Taken before the move: moving a unique_ptr leaves the object where it is, so the
        // reference stays good for as long as the service is installed.
        ScriptedAds& ref = *ads;
        AdsService::Set(std::move(ads));
        return ref;
    }
    static void Uninstall() { AdsService::Set(nullptr); }

    void Init(const std::string& key, const std::vector<std::string>& units) override {
        calls.push_back("Init " + key);
        adUnits = units;
    }
    void ValidateIntegration() override { calls.push_back("ValidateIntegration"); }
    void ShowRewardedVideo(const std::string& placement) override { calls.push_back("ShowRewardedVideo " + placement); }
    // Not recorded in `calls`, and showing a video doesn't change the answer; only the test sets
    // `available`.
    bool IsRewardedVideoAvailable() override { return available; }
    void LoadInterstitial() override { calls.push_back("LoadInterstitial"); }
    void ShowInterstitial() override { calls.push_back("ShowInterstitial"); }
    void LoadBanner() override { calls.push_back("LoadBanner"); }
    void DisplayBanner() override { calls.push_back("DisplayBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "Pause" : "Resume"); }

    void Open() { onRewardedOpened.Invoke(); }
    void Reward() { onRewardedRewarded.Invoke(); }
    void Close() { onRewardedClosed.Invoke(); }
    void FailToShow(const std::string& why = "no fill") { onRewardedShowFailed.Invoke(why); }
    void OpenInterstitial() { onInterstitialOpened.Invoke(); }
    void CloseInterstitial() { onInterstitialClosed.Invoke(); }

    // In call order, with a key or placement after a space: PlayRewarded asking for "Restore"
    // would show up as "ShowRewardedVideo Restore". Ad units go to `adUnits` instead, where a
    // later Init overwrites them.
    std::vector<std::string> calls;
    std::vector<std::string> adUnits;
    bool available = true;
};

} // namespace engine::testing
