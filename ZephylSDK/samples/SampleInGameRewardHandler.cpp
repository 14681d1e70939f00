/*
 * Takes notified rewards from a queue to a confirmed claim. NotifyReward only queues; Update later
 * takes at most one reward per call, shows it, records the campaign id in the cache and sends the
 * claim. The answer returns through OnClaimInGameRewardsCompleted, which either takes the ids out
 * of the cache, schedules another request or leaves them. Start has to load the cache before
 * Update works, because Update both checks it and writes to its file.
 */
#include "ZephylSDK/samples/SampleInGameRewardHandler.h"

#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/ui/popups/ZephylInGameRewardPopup.h"
#include "ZephylSDK/ui/popups/ZephylPopups.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#include <algorithm>

using namespace QuillfenZephylSDK;

void SampleInGameRewardHandler::Start() {
    _cache.Init((engine::Paths::persistentDataPath() / CacheFileName).string());
    // One claim per user with ids left from an earlier run. Each request carries a copy of the
    // user's ids, so the answer takes off only those: an id added while it is on its way stays.
    for (const auto& [userId, campaignIds] : _cache.PendingClaimsByUserId())
        if (!campaignIds.empty()) RequestClaimInGameRewardsImmediately(userId, campaignIds);
}

void SampleInGameRewardHandler::Update() {
    if (_rewardQueue.empty() || ZephylPopups::IsAPopupActive()) return;
    // Moved into a local so the reward outlives pop_front; campaignId below is a reference into it
    // and is used until the end of the call.
    RewardQueueItem item = std::move(_rewardQueue.front());
    _rewardQueue.pop_front();
    // The item has already left the queue, so incomplete data is dropped with a warning and cannot
    // block the rewards behind it.
    if (!item.UserId || !item.Reward || !item.Reward->campaignId()) {
        engine::Log::Warning("Missing reward data.");
        return;
    }
    const std::string& campaignId = *item.Reward->campaignId();
    if (const auto* pending = _cache.PendingClaimsOf(*item.UserId))
        if (std::find(pending->begin(), pending->end(), campaignId) != pending->end()) return;   // shown once only
    // Without a live popup the reward is still recorded and claimed, just not shown.
    if (auto* popup = _rewardPopup.lock()) popup->Show(item.Reward, nullptr, ZephylPopupConstants::NoSortingOrderOverride);
    const ZephylStringList ids = std::vector<std::string>{campaignId};
    _cache.AddPendingClaims(item.UserId, ids);   // on disk before the request leaves
    RequestClaimInGameRewardsImmediately(*item.UserId, ids);
}

void SampleInGameRewardHandler::NotifyReward(const ZephylText& userId, const std::shared_ptr<ZephylInGameRewardData>& reward) {
    if (!userId) throw ZephylArgumentNullError("userId");
    if (!reward) throw ZephylArgumentNullError("reward");
    _rewardQueue.push_back({userId, reward});
    const auto& currency = reward->currency();
    engine::Log::Info(TextOrEmpty(reward->campaignName()) + " - " + std::to_string(reward->currencyAmount()) + " " +
                      (currency ? TextOrEmpty(currency->name()) : std::string()) + " queued.");
}

void SampleInGameRewardHandler::RequestClaimInGameRewardsImmediately(const std::string& userId, const ZephylStringList& campaignIds) {
    auto* sdk = ZephylConnect::instance.lock();
    if (!sdk) return;
    // The answer may come after this component is gone; lock() then gives null and the answer is
    // ignored.
    engine::Ref<SampleInGameRewardHandler> self(this);
    sdk->ClaimInGameRewards(std::string(userId), campaignIds,
                            [self](const ZephylText& user, const ZephylStringList& ids, ZephylConnectResponseCode code, const std::string& message) {
                                if (auto* handler = self.lock()) handler->OnClaimInGameRewardsCompleted(user, ids, code, message);
                            });
}

// The arguments are taken by value because the routine outlives the call that starts it;
// references would dangle after the wait.
engine::Routine SampleInGameRewardHandler::RequestClaimInGameRewardsAfter(std::string userId, ZephylStringList campaignIds, float delaySeconds) {
    co_await engine::WaitForSecondsRealtime{delaySeconds};
    RequestClaimInGameRewardsImmediately(userId, campaignIds);
}

void SampleInGameRewardHandler::OnClaimInGameRewardsCompleted(const ZephylText& userId, const ZephylStringList& campaignIds,
                                                              ZephylConnectResponseCode code, const std::string& message) {
    // The cache is left alone here, so the ids survive a shutdown during the wait. Each further
    // network error schedules another request, without a limit.
    if (code == ZephylConnectResponseCode::ENetworkError) {
        if (userId) StartRoutine(RequestClaimInGameRewardsAfter(*userId, campaignIds, NetworkErrorRetrySeconds));
        return;
    }
    if (code == ZephylConnectResponseCode::IOk) {
        _cache.RemovePendingClaims(userId, campaignIds);
        return;
    }
    engine::Log::Error(message);   // left pending: claimed again at the next start
}
