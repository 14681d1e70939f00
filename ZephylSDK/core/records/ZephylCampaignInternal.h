/*
 * Declares the JSON-backed campaign: the has methods and URL getters read the stored values, and
 * the media methods request the content behind them.
 */
#pragma once
#include "ZephylSDK/core/records/ZephylCampaign.h"
#include "ZephylSDK/core/records/ZephylJson.h"

namespace QuillfenZephylSDK {

class ZephylCampaignInternal final : public ZephylCampaign {
public:
    // Raises when an "in_game_reward" lacks its "currency" object.
    explicit ZephylCampaignInternal(const ZephylJson& json);

    // Reports the promo picture alone; a missing box picture does not show here, since
    // GetBoxTexture has its own fallback.
    bool hasImageMedia() const override { return _promoImageURL.has_value(); }
    bool hasVideoMedia() const override { return _promoVideoURL.has_value(); }
    void GetTexture(const std::string& cookie, OnTextureGet onGet) override;
    void GetVideoURL(const std::string& cookie, OnVideoGet onGet) override;
    void GetBoxTexture(const std::string& cookie, OnTextureGet onGet) override;
    void ClearCache() override;

    // Returns a reference into this campaign, so copy the value to keep it longer than the
    // campaign.
    const ZephylText& GetPromoImageURL() const { return _promoImageURL; }
    const ZephylText& GetPromoVideoURL() const { return _promoVideoURL; }
    bool GetPromoVideoLooping() const { return _promoVideoLooping; }
    const ZephylText& GetBoxImageURL() const { return _boxImageURL; }

private:
    ZephylText _promoImageURL;
    ZephylText _promoVideoURL;
    bool _promoVideoLooping = false;
    ZephylText _boxImageURL;
};

} // namespace QuillfenZephylSDK
