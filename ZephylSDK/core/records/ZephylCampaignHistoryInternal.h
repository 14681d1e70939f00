/*
 * Declares the JSON-backed history record: the has methods answer from the stored URLs, and the
 * media requests use the same URLs.
 */
#pragma once
#include "ZephylSDK/core/records/ZephylCampaignHistory.h"
#include "ZephylSDK/core/records/ZephylJson.h"

namespace QuillfenZephylSDK {

class ZephylCampaignHistoryInternal final : public ZephylCampaignHistory {
public:
    // The same value as the interface's constant, so the parsing fallback matches what the base
    // class tests against.
    static constexpr int64_t NoTimestampValue = IZephylReward::NoTimestampValue;

    // Raises when an "in_game_reward" lacks its "currency" object.
    explicit ZephylCampaignHistoryInternal(const ZephylJson& json);

    // True as soon as a URL was parsed; it does not tell whether the picture is loaded or can be.
    bool hasImageMedia() const override { return _promoImageURL.has_value(); }
    bool hasVideoMedia() const override { return _promoVideoURL.has_value(); }
    bool hasLogo() const override { return _logoImageURL.has_value(); }
    void GetTexture(const std::string& cookie, OnTextureGet onGet) override;
    void GetVideoURL(const std::string& cookie, OnVideoGet onGet) override;
    void GetLogoTexture(const std::string& cookie, OnTextureGet onGet) override;
    void ClearCache() override;

private:
    ZephylText _promoImageURL;
    ZephylText _logoImageURL;
    ZephylText _promoVideoURL;
    bool _promoVideoLooping = false;
};

} // namespace QuillfenZephylSDK
