/*
 * Gathers the field names used to look up values in the backend's JSON, so that each spelling
 * stands in one place. The constants hold no logic and no state. A constant can be renamed freely
 * as long as its users follow, but its text has to match the backend's spelling, or the lookup
 * misses the field.
 */
#pragma once

namespace QuillfenZephylSDK {

// The JSON keys of the backend's answers.
class ReturnValueKeys {
public:
    // These are plain character pointers, so == between two of them compares addresses, not text;
    // wrap one side in std::string_view to compare spellings. As static constexpr members they are
    // implicitly inline and need no definition in a source file.
    static constexpr const char* Message = "message";
    // Message, response code and data have the same three roles as the members of
    // ZephylAPIResponse.
    static constexpr const char* ResponseCode = "response_code";
    static constexpr const char* Data = "data";
    static constexpr const char* UserId = "user_id";
    static constexpr const char* WinningMessage = "winning_message";
    static constexpr const char* StartDate = "start_date";
    static constexpr const char* EndDate = "end_date";
    static constexpr const char* TermsAndConditions = "terms_and_conditions";
    static constexpr const char* RedemptionMethod = "redemption_method";
    static constexpr const char* RedemptionUrl = "redemption_url";
    static constexpr const char* RedemptionCode = "redemption_code";
    static constexpr const char* RedemptionSteps = "redemption_steps";
    // Not to be confused with InGameRewardClaimTimestamp further down, whose text says "claimed"
    // where this one says "claim".
    static constexpr const char* ClaimTimestamp = "claim_timestamp";
    static constexpr const char* AlreadyClaimed = "already_claimed";
    static constexpr const char* CampaignId = "campaign_id";
    static constexpr const char* CampaignName = "campaign_name";
    static constexpr const char* CampaignDescription = "campaign_description";
    // The constant says box image, but the field is plain "campaign_image"; search for the text,
    // not the constant's name, when reading an answer.
    static constexpr const char* CampaignBoxImage = "campaign_image";
    static constexpr const char* CampaignLogoImage = "campaign_logo_image";
    static constexpr const char* CampaignPromoImage = "campaign_promo_image";
    static constexpr const char* CampaignPromoVideo = "campaign_promo_video";
    static constexpr const char* CampaignPromoVideoLooping = "campaign_promo_video_looping";
    static constexpr const char* PrizeName = "prize_name";
    static constexpr const char* PrizeDescription = "prize_description";
    static constexpr const char* PrizeImage = "prize_image";
    static constexpr const char* PrizeVideo = "prize_video";
    static constexpr const char* PrizeVideoLooping = "prize_video_looping";
    // Another pair that differs: "visit" in the constant is "direct" in the field.
    static constexpr const char* VisitRedemptionAllowed = "direct_redemption_allowed";
    static constexpr const char* EmailRedemptionAllowed = "email_redemption_allowed";
    // The field name does not mention a QR code; only the constant does.
    static constexpr const char* QRCodePNG = "png_code";
    static constexpr const char* NotificationId = "notification_id";
    static constexpr const char* NotificationTimestamp = "notification_timestamp";
    static constexpr const char* NotificationType = "notification_type";
    static constexpr const char* NotificationData = "notification_data";
    static constexpr const char* Currency = "currency";
    static constexpr const char* CurrencyName = "currency_name";
    static constexpr const char* CurrencyImage = "currency_image";
    static constexpr const char* CurrencyAmount = "currency_amount";
    static constexpr const char* InGameReward = "in_game_reward";
    static constexpr const char* RedemptionConfirmedTimestamp = "redemption_confirmed_timestamp";
    static constexpr const char* InGameRewardClaimTimestamp = "in_game_reward_claimed_timestamp";
    static constexpr const char* TextureId = "texture_id";
    static constexpr const char* TextureWidth = "texture_width";
    static constexpr const char* TextureHeight = "texture_height";
    static constexpr const char* TextureSurfaces = "texture_surfaces";
    static constexpr const char* SurfaceId = "surface_id";
    static constexpr const char* SurfacePositionX = "surface_position_x";
    static constexpr const char* SurfacePositionY = "surface_position_y";
    static constexpr const char* SurfaceWidth = "surface_width";
    static constexpr const char* SurfaceHeight = "surface_height";
    // SurfaceAssets and SurfaceAsset differ by one letter and are separate fields, as are
    // ImpressionUrls and ImpressionUrl at the end. Swapping them compiles without complaint and
    // reads the wrong field.
    static constexpr const char* SurfaceAssets = "surface_assets";
    static constexpr const char* SurfaceAsset = "surface_asset";
    static constexpr const char* AssetImage = "asset_image";
    // The unit, seconds, appears only in the constant's name; the field itself does not state it.
    static constexpr const char* DisplayDurationSeconds = "display_duration";
    static constexpr const char* ClickUrl = "click_url";
    static constexpr const char* AdSettings = "ad_settings";
    // The screen area, distance and angle limits have counterparts in
    // ZephylAPIRequestInGameAdsResult. Its two Enabled flags have no key of their own in this
    // list.
    static constexpr const char* MinScreenArea = "min_screen_area";
    static constexpr const char* MaxDistance = "max_distance";
    static constexpr const char* MaxAngle = "max_angle";
    static constexpr const char* UseTestTexture = "use_test_texture";
    static constexpr const char* TestTextureIndex = "test_texture_index";
    static constexpr const char* TestTextureWidth = "test_texture_width";
    static constexpr const char* TestTextureHeight = "test_texture_height";
    static constexpr const char* SessionId = "session_id";
    static constexpr const char* ImpressionUrls = "impression_urls";
    static constexpr const char* ImpressionUrl = "impression_url";
};

} // namespace QuillfenZephylSDK
