#pragma once
// The samples' in-game rewards: each notified reward is shown once in the in-game reward
// popup (one at a time, when no popup is open), then claimed from the backend. Claims the
// backend has not confirmed stay in "ZephylPendingClaims.zdb" and are claimed again at the
// next start; a network error retries every 120 s of real time.
//
//   handler.NotifyReward(userId, notification->reward());
#include "ZephylSDK/core/ZephylConnect.h"
#include "ZephylSDK/samples/SamplePendingClaimCache.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <deque>
#include <memory>
#include <string>

namespace QuillfenZephylSDK { class ZephylInGameRewardPopup; }

class SampleInGameRewardHandler : public engine::Behaviour {
public:
    static constexpr const char* CacheFileName = "ZephylPendingClaims.zdb";
    static constexpr float NetworkErrorRetrySeconds = 120;

    struct RewardQueueItem {
        QuillfenZephylSDK::ZephylText UserId;
        std::shared_ptr<QuillfenZephylSDK::ZephylInGameRewardData> Reward;
    };

    engine::Ref<QuillfenZephylSDK::ZephylInGameRewardPopup> _rewardPopup;   // authored

    // Null arguments are argument errors naming "userId" or "reward".
    void NotifyReward(const QuillfenZephylSDK::ZephylText& userId, const std::shared_ptr<QuillfenZephylSDK::ZephylInGameRewardData>& reward);
    void RequestClaimInGameRewardsImmediately(const std::string& userId, const QuillfenZephylSDK::ZephylStringList& campaignIds);
    engine::Routine RequestClaimInGameRewardsAfter(std::string userId, QuillfenZephylSDK::ZephylStringList campaignIds, float delaySeconds);
    void OnClaimInGameRewardsCompleted(const QuillfenZephylSDK::ZephylText& userId, const QuillfenZephylSDK::ZephylStringList& campaignIds,
                                       QuillfenZephylSDK::ZephylConnectResponseCode code, const std::string& message);
    // The sample credits no currency.
    void GrantRewardToPlayer(const std::shared_ptr<QuillfenZephylSDK::ZephylInGameRewardData>&) {}

    const SamplePendingClaimCache& cache() const { return _cache; }
    size_t queuedRewards() const { return _rewardQueue.size(); }

protected:
    void Start() override;
    void Update() override;

private:
    std::deque<RewardQueueItem> _rewardQueue;
    SamplePendingClaimCache _cache;
};
