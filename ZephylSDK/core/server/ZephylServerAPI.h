/*
 * Declares an HTTP client whose operations follow one pattern: a Create...JSON builder makes the
 * body, GetURL or GetGameURL the address, the private send templates carry both, and a static
 * parser turns the answer into the typed response for onDone. BaseUrl is read at each GetURL call
 * and the shared config at each body build, so a change shows in what is built next, not in
 * strings already returned. A counter held jointly by the client and its RequestScope objects
 * tells whether a single request is under way, and BusyMessage words the refusal.
 */
#pragma once
// The backend client: builds each operation's JSON body, posts it through ZephylWeb and
// reads the answer envelope into the operation's result. Used on the main thread only.
#include "ZephylSDK/core/IZephylAPI.h"
#include "ZephylSDK/core/ZephylConnectConfig.h"
#include "ZephylSDK/core/records/ZephylJson.h"
#include "ZephylSDK/core/server/ZephylServerAPIResponse.h"
#include "ZephylSDK/core/web/ZephylWebRequest.h"

#include <functional>
#include <memory>
#include <string>

namespace QuillfenZephylSDK {

// Builders are const and parsers static, and both are public and separate from sending, so a body
// or an answer can be checked without any network traffic.
class ZephylServerAPI final : public IZephylAPI {
public:
    // Every path starts with a slash and ends without one, because GetURL joins it to BaseUrl with
    // nothing in between. A BaseUrl that ends in a slash would therefore give a double slash.
    struct Paths {
        // The longer paths spell this prefix out again instead of building on the constant.
        // Changing it here leaves "/prize_distribution/{0}/campaigns" as it was, so a new prefix
        // has to be entered in each path.
        static constexpr const char* PrizeDistribution = "/prize_distribution";
        static constexpr const char* GamePrizeDistribution = "/prize_distribution/{0}";
        static constexpr const char* PrizeRedemption = "/prize_redemption";
        static constexpr const char* Notifications = "/notifications";
        static constexpr const char* AdDistribution = "/ad_distribution";
        static constexpr const char* ClaimCampaignPrize = "/prize_distribution/{0}/prize";
        static constexpr const char* ClaimInGameRewards = "/prize_distribution/{0}/in_game_rewards";
        static constexpr const char* ClearRewards = "/prize_distribution/{0}/user_credentials";
        static constexpr const char* RequestCampaignShowcase = "/prize_distribution/{0}/campaign_showcase";
        static constexpr const char* RequestCampaigns = "/prize_distribution/{0}/campaigns";
        static constexpr const char* RequestCampaign = "/prize_distribution/{0}/prize_campaign";
        static constexpr const char* RequestCampaignHistory = "/prize_distribution/{0}/prize_history";
        static constexpr const char* RequestRedemptionEmail = "/prize_redemption/redemption_email";
        static constexpr const char* RequestQRCode = "/prize_redemption/redemption_qr_code";
        static constexpr const char* RequestNotifications = "/notifications/game_api";
        static constexpr const char* RefreshRedemptions = "/notifications/redemption";
        static constexpr const char* RequestInGameAds = "/ad_distribution/in_game_ads";
        // Impressions are posted under /notifications, while the ads themselves are requested
        // under /ad_distribution.
        static constexpr const char* SendInGameAdImpressionEvents = "/notifications/analytics/in_game_ads_impressions";
    };

    // Key names as they stand in the JSON. The constant's name can differ from the key:
    // SceneObjectName is "game_object_name", ApiKey is "key" and CountryOverride is "country".
    // Renaming a constant changes nothing in the body, but editing its text does.
    struct ParameterKeys {
        static constexpr const char* Language = "language";
        static constexpr const char* CountryOverride = "country";
        static constexpr const char* DeviceModel = "model";
        static constexpr const char* DevicePlatform = "platform";
        static constexpr const char* SdkVersion = "sdk_version";
        static constexpr const char* GameEngine = "game_engine";
        static constexpr const char* RenderPipeline = "render_pipeline";
        static constexpr const char* AdvertisingId = "advertising_id";
        static constexpr const char* ApiKey = "key";
        static constexpr const char* UserId = "user_id";
        static constexpr const char* CampaignId = "campaign_id";
        // Differs from CampaignId by one letter: this key is for a list, the other for a single
        // id. TextureId and TextureIds form the same kind of pair.
        static constexpr const char* CampaignIds = "campaign_ids";
        static constexpr const char* EmailAddress = "email";
        static constexpr const char* GenerateCode = "generate_code";
        static constexpr const char* UserReset = "user_reset";
        static constexpr const char* NotificationTypes = "notification_types";
        static constexpr const char* Events = "events";
        static constexpr const char* EventId = "event_id";
        static constexpr const char* TextureId = "texture_id";
        static constexpr const char* SurfaceId = "surface_id";
        static constexpr const char* SceneObjectName = "game_object_name";
        static constexpr const char* AssetImage = "asset_image";
        static constexpr const char* LoadCount = "load_count";
        static constexpr const char* ScreenTimes = "screen_times";
        static constexpr const char* StartTimestamp = "start_timestamp";
        static constexpr const char* EndTimestamp = "end_timestamp";
        static constexpr const char* TextureIds = "texture_ids";
        static constexpr const char* SessionId = "session_id";
    };

    // Counts this client's single request for as long as it lives.
    class RequestScope {
    public:
        // The pointer is needed only during construction, since the scope stores the counter and
        // not the client.
        explicit RequestScope(ZephylServerAPI* serverApi);
        ~RequestScope();
        // A copy would count one request down twice, taking the counter from 1 to 0 and then to
        // -1. Declaring this also suppresses the implicit move constructor, so a scope that must
        // outlive its block has to be held through a pointer.
        RequestScope(const RequestScope&) = delete;

    private:
        // Shared ownership keeps the integer alive when the client is destroyed before the scope,
        // so the destructor still has a valid counter to reach.
        std::shared_ptr<int32_t> _count;
    };

    // `config` is shared with the facade and read whenever a body is built. Null arguments
    // raise ZephylArgumentNullError ("config", "apiKey", "baseUrl"); empty texts are accepted.
    ZephylServerAPI(std::shared_ptr<ZephylConnectConfig> config, const ZephylText& apiKey, const ZephylText& baseUrl);

    // Assigning here bypasses the constructor's null checks, but a std::string has no null state,
    // so the worst a later edit can leave is an empty text.
    std::string ApiKey;    // the samples edit these two at run time
    std::string BaseUrl;
    // The reference lives only as long as the client, so copy the pointer to keep it longer. Const
    // covers the pointer alone: the settings behind it can still be changed through it.
    const std::shared_ptr<ZephylConnectConfig>& Config() const { return _config; }
    // A count, not a flag: if two scopes overlap, ending one takes it from 2 to 1 and this stays
    // true until the last one ends.
    bool SingleRequestOngoing() const { return *_ongoingSingleRequestCount > 0; }

    // IZephylAPI.
    void ClaimCampaignPrize(const ZephylText& userId, std::shared_ptr<ZephylCampaign> campaign,
                            ZephylAPICallback<std::shared_ptr<ZephylCampaignReward>> onDone) override;
    void ClaimInGameRewards(const ZephylText& userId, const ZephylStringList& campaignIds, ZephylAPICallback<bool> onDone) override;
    void ClearRewards(const ZephylText& userId, ZephylAPICallback<bool> onDone) override;
    void RequestCampaignShowcase(ZephylAPICallback<ZephylOptionalList<ZephylCampaignShowcaseData>> onDone) override;
    void RequestCampaigns(const ZephylText& userId, ZephylAPICallback<std::shared_ptr<ZephylAPIRequestCampaignsResult>> onDone) override;
    // One letter away from RequestCampaigns, but with its own path, body builder, parser and
    // result type.
    void RequestCampaign(const ZephylText& userId, ZephylAPICallback<std::shared_ptr<ZephylAPIRequestCampaignResult>> onDone) override;
    void RequestCampaignHistory(const ZephylText& userId, ZephylAPICallback<ZephylOptionalList<ZephylCampaignHistory>> onDone) override;
    void RequestRedemptionEmail(const ZephylText& userId, const ZephylText& campaignId, const ZephylText& emailAddress,
                                ZephylAPICallback<bool> onDone) override;
    // generateCode is used twice, in the request body and again in ParseQRCode, and both must get
    // the same value for the answer to be read as it was asked for.
    void RequestQRCode(const ZephylText& userId, std::shared_ptr<IZephylReward> reward, bool generateCode,
                       ZephylAPICallback<ZephylText> onDone) override;
    // typeFilter goes into the body. The body builder has no parameter for type, which belongs to
    // the sending side and its single-request rule.
    void RequestNotifications(const ZephylText& userId, const ZephylNotificationTypeList& typeFilter, ZephylAPIRequestType type,
                              ZephylAPICallback<ZephylOptionalList<ZephylNotificationData>> onDone) override;
    void RefreshRedemptions(const ZephylText& userId, ZephylAPICallback<bool> onDone) override;
    // The body builder takes textureIdFilter but not adType. The ad type comes in when
    // ParseInGameAds reads the answer.
    void RequestInGameAds(const ZephylText& userId, ZephylInGameAdType adType, const ZephylStringList& textureIdFilter,
                          ZephylAPICallback<std::shared_ptr<ZephylAPIRequestInGameAdsResult>> onDone) override;
    void SendInGameAdImpressionEvents(const ZephylText& userId, const ZephylImpressionEventList& events,
                                      ZephylAPICallback<bool> onDone) override;

    // URLs and bodies (compact JSON, the operation's keys first, then the common keys).
    std::string GetURL(const char* path) const { return BaseUrl + path; }
    // For the paths that contain "{0}", which GetURL would pass on with the braces still in place.
    std::string GetGameURL(const char* path) const;
    ZephylJson CreateClaimCampaignPrizeJSON(const ZephylText& userId, const ZephylCampaign* campaign) const;
    ZephylJson CreateClaimInGameRewardJSON(const ZephylText& userId, const ZephylStringList& campaignIds) const;
    ZephylJson CreateClearRewardsJSON(const ZephylText& userId) const;
    ZephylJson CreateRequestCampaignShowcaseJSON() const;
    ZephylJson CreateRequestCampaignsJSON(const ZephylText& userId) const;
    ZephylJson CreateRequestCampaignJSON(const ZephylText& userId) const;
    ZephylJson CreateRequestCampaignHistoryJSON(const ZephylText& userId) const;
    ZephylJson CreateRequestRedemptionEmailJSON(const ZephylText& userId, const ZephylText& campaignId, const ZephylText& emailAddress) const;
    // The raw pointer only borrows the reward while the body is built; ownership stays with the
    // caller's shared_ptr.
    ZephylJson CreateRequestQRCodeJSON(const ZephylText& userId, const IZephylReward* reward, bool generateCode) const;
    ZephylJson CreateRequestNotificationsJSON(const ZephylText& userId, const ZephylNotificationTypeList& typeFilter) const;
    ZephylJson CreateRefreshRedemptionsJSON(const ZephylText& userId) const;
    ZephylJson CreateRequestInGameAdsJSON(const ZephylText& userId, const ZephylStringList& textureIdFilter) const;
    ZephylJson CreateSendInGameAdImpressionEventsJSON(const ZephylText& userId, const ZephylImpressionEventList& events) const;

    // The static builders from here on make the value for one key, not a whole body. They depend
    // on their argument alone and cannot reach the config or the API key.
    static ZephylJson CreateInGameRewardCampaignIdsParameterJSON(const ZephylStringList& campaignIds);
    static ZephylJson CreateTextureIDsJSONParameter(const ZephylStringList& textureIds);
    static ZephylJson CreateNotificationTypesJSONParameter(const ZephylNotificationTypeList& types);
    static ZephylJson CreateInGameAdImpressionEventsParameterJSON(const ZephylImpressionEventList& events);
    // Takes a single event, where the builder above takes the whole list, so its result belongs
    // inside that event's entry.
    static ZephylJson CreateInGameAdImpressionEventScreenTimesParameterJSON(const ZephylInGameAdImpressionEvent& event);

    // Appends to the body it is given, so it has to run after the operation's own keys are set, or
    // the promised key order breaks.
    void AddCommonParameters(ZephylJson& body) const;
    // Being static, it cannot look the country up in the config; the caller passes it in.
    static void AddCountryOverride(ZephylJson& body, const std::string& country);
    void AddAdvertisingId(ZephylJson& body) const;

    // Reading the answers of each operation (the envelope is read by ZephylServerAPIResponse).
    static ZephylAPIResponse<std::shared_ptr<ZephylCampaignReward>> ParseClaimCampaignPrize(
        const ZephylServerAPIResponse& r, const std::shared_ptr<ZephylCampaign>& campaign);
    // The only parser with a bool result, matching the operations whose callback reports just
    // success or failure, such as ClearRewards.
    static ZephylAPIResponse<bool> ParseSuccess(const ZephylServerAPIResponse& r);
    static ZephylAPIResponse<ZephylOptionalList<ZephylCampaignShowcaseData>> ParseCampaignShowcase(const ZephylServerAPIResponse& r);
    static ZephylAPIResponse<std::shared_ptr<ZephylAPIRequestCampaignsResult>> ParseCampaigns(const ZephylServerAPIResponse& r);
    static ZephylAPIResponse<std::shared_ptr<ZephylAPIRequestCampaignResult>> ParseCampaign(const ZephylServerAPIResponse& r);
    static ZephylAPIResponse<ZephylOptionalList<ZephylCampaignHistory>> ParseCampaignHistory(const ZephylServerAPIResponse& r);
    static ZephylAPIResponse<ZephylText> ParseQRCode(const ZephylServerAPIResponse& r, bool generateCode);
    static ZephylAPIResponse<ZephylOptionalList<ZephylNotificationData>> ParseNotifications(const ZephylServerAPIResponse& r);
    static ZephylAPIResponse<std::shared_ptr<ZephylAPIRequestInGameAdsResult>> ParseInGameAds(const ZephylServerAPIResponse& r,
                                                                                            ZephylInGameAdType adType);

    // For "RequestCampaigns" this gives "Cannot perform RequestCampaigns. Another request in
    // progress. Try again later."
    static std::string BusyMessage(const std::string& name) {
        return "Cannot perform " + name + ". Another request in progress. Try again later.";
    }

private:
    // A lambda does not let the compiler deduce T through this alias, so callers passing one name
    // T themselves, as in SendPostRequest<bool>.
    template <class T> using Parser = std::function<ZephylAPIResponse<T>(const ZephylServerAPIResponse&)>;

    template <class T>
    void SendPostRequest(const std::string& name, const std::string& url, const ZephylJson& body, ZephylAPIRequestType type,
                         Parser<T> parse, ZephylAPICallback<T> onDone);
    template <class T>
    void SendRequest(const std::string& name, const ZephylWebRequest& request, ZephylAPIRequestType type, Parser<T> parse,
                     ZephylAPICallback<T> onDone);
    // Static, so it touches neither the client nor its counter, and it has no request type
    // parameter. The decision to refuse a second single request must be made before this step.
    template <class T>
    static void DoSendRequest(const std::string& name, const ZephylWebRequest& request, Parser<T> parse,
                              std::function<void(ZephylAPIResponse<T>)> onDone);
    // T appears only in the return type, so callers must always name it, as in
    // SignalBusy<bool>(name).
    template <class T> static ZephylAPIResponse<T> SignalBusy(const std::string& name);
    // `secrets`: the request's own, masked in the error line.
    template <class T>
    static ZephylAPIResponse<T> SignalNetworkError(const std::string& name, const std::string& description,
                                                   const std::vector<std::string>& secrets = {});

    std::shared_ptr<ZephylConnectConfig> _config;
    // Allocated with the client, so SingleRequestOngoing can dereference it without a check. It is
    // a plain integer with no atomic access, which holds only while all use stays on the main
    // thread.
    std::shared_ptr<int32_t> _ongoingSingleRequestCount = std::make_shared<int32_t>(0);
};

} // namespace QuillfenZephylSDK
