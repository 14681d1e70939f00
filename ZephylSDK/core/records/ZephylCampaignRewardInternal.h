/*
 * Declares the JSON-backed reward, which needs a campaign as well as JSON and keeps the prize's
 * picture and video URLs for later requests.
 */
#pragma once
#include "ZephylSDK/core/records/ZephylCampaignReward.h"
#include "ZephylSDK/core/records/ZephylJson.h"

namespace QuillfenZephylSDK {

class ZephylCampaignRewardInternal final : public ZephylCampaignReward {
public:
    // Repeats the interface's constant with the same value; it is not a second sentinel.
    static constexpr int64_t NoTimestampValue = IZephylReward::NoTimestampValue;

    // The claimed campaign must not be null (ZephylArgumentNullError "campaign").
    ZephylCampaignRewardInternal(std::shared_ptr<ZephylCampaign> campaign, const ZephylJson& json);

    // Answers for the prize picture; the campaign's promo picture is not consulted.
    bool hasImageMedia() const override { return _rewardImageURL.has_value(); }
    bool hasVideoMedia() const override { return _rewardVideoURL.has_value(); }
    void GetTexture(const std::string& cookie, OnTextureGet onGet) override;
    void GetVideoURL(const std::string& cookie, OnVideoGet onGet) override;
    void ClearCache() override;

    const ZephylText& GetRewardImageURL() const { return _rewardImageURL; }
    const ZephylText& GetRewardVideoURL() const { return _rewardVideoURL; }
    bool GetRewardVideoLooping() const { return _rewardVideoLooping; }

private:
    ZephylText _rewardImageURL;
    ZephylText _rewardVideoURL;
    bool _rewardVideoLooping = false;
};

} // namespace QuillfenZephylSDK
