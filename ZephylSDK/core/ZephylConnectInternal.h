#pragma once
// The facade's implementation: the authored settings, the request configuration, the three
// backends (staging and production server clients, the local test backend), the kept results
// of the last requests, notification polling, and the seams the media cache and the in-game
// ads fill.
//
// Set the settings before the component is awoken, in the template that builds its object:
//   GameObject::Instantiate([](GameObject& o) {
//       auto& sdk = o.AddComponent<ZephylConnectInternal>();
//       nlohmann::json settings = engine::Assets::LoadJson("Zephyl/ZephylConnect");
//       engine::AssetReader r(settings, "Zephyl/ZephylConnect.json");
//       sdk.Read(r);
//   });
#include "ZephylSDK/core/cache/IZephylAssetCache.h"
#include "ZephylSDK/core/cache/ZephylMediaProvider.h"
#include "ZephylSDK/core/IZephylInGameAdImpressionEventHandler.h"
#include "ZephylSDK/core/ZephylConnect.h"
#include "ZephylSDK/core/ZephylConnectConfig.h"
#include "ZephylSDK/core/records/ZephylInGameAdImpressionEvent.h"
#include "ZephylSDK/core/local/ZephylLocalTestAPI.h"
#include "ZephylSDK/core/server/ZephylServerAPI.h"
#include "engine/core/Assets.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace QuillfenZephylSDK {

class ZephylConnectInternal : public ZephylConnect {
public:
    using OnSendInGameImpressionEventsCompleted = std::function<void(const ZephylText& userID, const ZephylImpressionEventList& inGameAdImpressionEvents, Code code, const std::string& message)>;

    // A creative of the local test ads.
    struct TestAdInfo {
        engine::Texture* Texture = nullptr;
        uint8_t BackgroundColor[4] = {0, 0, 0, 0};   // red, green, blue, alpha
    };

    // Authored settings (defaults as constructed). The keys and base URLs are the game's
    // configuration: none is built in.
    ZephylEnvironment _zephylEnvironment = ZephylEnvironment::Test;
    ZephylPresentationOrientation _presentationOrientation = ZephylPresentationOrientation::Landscape;
    std::string _gameName;
    std::string _campaignKeyTest;
    std::string _campaignKeyProduction;
    std::string _testBaseUrl;         // staging server, without a trailing slash
    std::string _productionBaseUrl;   // production server, without a trailing slash
    engine::Texture* _defaultPrizeBox = nullptr;
    std::string _language = "en";
    bool _requestAdvertisingId = true;
    std::vector<TestAdInfo> TestAdInfos = std::vector<TestAdInfo>(4);
    std::string testCountryCode;

    // Reads the settings above that a configuration file can hold (every key optional);
    // "defaultPrizeBox" names a picture under assets/.
    void Read(engine::AssetReader& r);

    // Made at creation: the SDK's media cache (a ZephylAssetCache, which also answers the
    // records' media requests while the facade lives) unless a test puts its own in here.
    static inline std::function<std::unique_ptr<IZephylAssetCache>()> CreateAssetCache;
    // Filled by another part of the SDK: the impression handler component taken from (or
    // added to) the facade's object.
    static inline std::function<IZephylInGameAdImpressionEventHandler*(engine::GameObject&)> GetOrAddInGameAdImpressionEventHandler;

    // The concrete facade in use; other SDK parts reach the cache and test ads through it.
    static inline engine::Ref<ZephylConnectInternal> baseInstance;

    std::unique_ptr<IZephylAssetCache> assetCache;

    const std::shared_ptr<ZephylConnectConfig>& Config() const { return _config; }
    // The backend of the current environment: Production, Test, else the local test backend.
    IZephylAPI* GetAPI() const;
    bool networkActive() const;
    ZephylLocalTestAPI* localTestApi() const { return _localTestApi.get(); }
    IZephylInGameAdImpressionEventHandler* inGameAdImpressionEventHandler() const { return _inGameAdImpressionEventHandler; }

    // ZephylConnect.
    void StartPollingNotifications(const ZephylText& userId, ZephylNotificationTypeList typeFilter, float intervalSeconds,
                                   StartPollingNotificationsFlags flags, OnNotificationsPolled onPolled) override;
    void StopPollingNotifications(const ZephylText& userId) override;
    ZephylEnvironment environment() const override { return _zephylEnvironment; }
    void SetEnvironment(ZephylEnvironment value) override { _zephylEnvironment = value; }
    ZephylPresentationOrientation orientation() const override { return _presentationOrientation; }
    void SetOrientation(ZephylPresentationOrientation value) override { _presentationOrientation = value; }
    const std::string& language() const override { return _language; }
    void SetLanguage(const std::string& value) override;
    engine::Texture* defaultPrizeBox() const override { return _defaultPrizeBox; }

    void RequestCampaignShowcase(OnRequestCampaignShowcaseCompleted onCompleted, const ZephylText& countryCodeOverride = std::string()) override;
    void RequestCampaigns(const ZephylText& userID, OnRequestCampaignsCompleted onCompleted, const ZephylText& countryCodeOverride = std::string()) override;
    void RequestCampaign(const ZephylText& userID, OnRequestCampaignCompleted onCompleted, const ZephylText& countryCodeOverride = std::string()) override;
    void ClaimCampaignPrize(const ZephylText& userID, std::shared_ptr<ZephylCampaign> campaign, OnClaimCampaignCompleted onCompleted) override;
    void RequestCampaignHistory(const ZephylText& userID, OnRequestCampaignHistoryCompleted onCompleted) override;
    void RequestRedemptionEmail(const ZephylText& userID, const ZephylText& campaignID, const ZephylText& emailAddress,
                                OnRequestRedemptionEmailCompleted onCompleted) override;
    void RequestQRCode(const ZephylText& userID, std::shared_ptr<IZephylReward> reward, bool generateCode,
                       OnRequestQRCodeCompleted onCompleted) override;
    void ClearRewards(const ZephylText& userID, OnClearRewardsCompleted onCompleted) override;
    void RequestNotifications(const ZephylText& userID, const ZephylNotificationTypeList& typeFilter,
                              OnRequestNotificationsCompleted onCompleted) override;
    void ClaimInGameRewards(const ZephylText& userID, const ZephylStringList& campaignIDs, OnClaimInGameRewardsCompleted onCompleted) override;
    void RequestInGameAds(const ZephylText& userID, ZephylInGameAdType adType, const ZephylStringList& textureIDFilter,
                          OnRequestInGameAdsCompleted onCompleted) override;
    void RefreshRedemptions(const ZephylText& userID, OnRefreshRedemptionsCompleted onCompleted) override;
    void RedeemPrizeCode(const std::shared_ptr<IZephylReward>& reward) override;
    void ClearCache() override;

    // Impression entry points.
    void PushInGameAdLoadImpression(const std::string& userId, const std::string& sessionId, const std::string& textureId,
                                    const std::string& surfaceId, const std::string& sceneObjectName, const std::string& campaignId,
                                    const std::string& assetImageUrl, const std::optional<std::vector<std::string>>& impressionUrls);
    void PushInGameAdScreenTimeImpression(const std::string& userId, const std::string& sessionId, const std::string& textureId,
                                          const std::string& surfaceId, const std::string& sceneObjectName,
                                          const std::string& campaignId, const std::string& assetImageUrl,
                                          const std::optional<std::vector<std::string>>& impressionUrls, int64_t startMilliseconds,
                                          int64_t endMilliseconds);
    void SendInGameAdImpressionEvents(const ZephylText& userID, const ZephylImpressionEventList& events,
                                      OnSendInGameImpressionEventsCompleted onCompleted);
    void WritePendingInGameAdImpressionEventsToDisk();

    // Internal steps.
    void SetCountryCodeOverride(const ZephylText& country);
    void InternalRequestNotifications(const ZephylText& userID, const ZephylNotificationTypeList& typeFilter,
                                      ZephylAPIRequestType type, OnRequestNotificationsCompleted onCompleted);
    void InternalRedeemPrizeCode(const ZephylText& url, const ZephylText& code);
    static float LimitPollingIntervalSeconds(float interval, float minimum);
    void ResetPreviouslyPolledNotifications(const std::string& userId);
    void InternalOnNotificationsPolled(const std::string& userId, const List<ZephylNotificationData>& notifications, Code code,
                                       const std::string& message);
    void UpdatePolledNotifications(const std::string& userId, std::vector<std::shared_ptr<ZephylNotificationData>>& notifications);
    std::vector<std::string>& GetOrCreatePreviouslyPolledNotificationIds(const std::string& userId);
    static std::string GetPlatform();

    // Kept results.
    std::shared_ptr<ZephylCampaign> _currentCampaign;
    List<ZephylCampaign> _currentCampaigns;
    std::shared_ptr<ZephylCampaignReward> _currentReward;
    List<ZephylCampaignHistory> _rewardHistory;
    List<ZephylCampaignShowcaseData> _campaignShowcase;

    // Polling state.
    std::map<std::string, engine::RoutineHandle> _pollNotificationsRoutinesByUserId;
    std::map<std::string, OnNotificationsPolled> _pollNotificationsCallbacksByUserId;
    std::map<std::string, std::vector<std::string>> _previouslyPolledNotificationIdsByUserId;
    // Counts starts and stops per user; a routine whose count is no longer current ends, even
    // one stopped or replaced inside its first answer, before its handle was stored.
    std::map<std::string, uint64_t> _pollNotificationsGenerationByUserId;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Where a facade variant registers its UI-event frameworks; empty here.
    virtual void InitEventFrameworks() {}

private:
    void InitAssetCache();
    void InitApis();
    void InitConfig();
    void InitInGameAdImpressionEventHandler();
    engine::Routine HandlePollingNotifications(std::string userId, ZephylNotificationTypeList typeFilter, float interval,
                                               uint64_t generation);
    void OnAdvertisingId(const ZephylText& advertisingId, bool trackingEnabled, const ZephylText& error);

    // Calls the current backend; its answer comes back through `onAnswer` on the main thread,
    // only while this facade exists. A backend that throws answers EUnknown with the failure's text.
    template <class T, class Call, class OnAnswer> void Send(Call call, OnAnswer onAnswer);

    std::shared_ptr<ZephylConnectConfig> _config = std::make_shared<ZephylConnectConfig>();
    std::unique_ptr<ZephylServerAPI> _testApi;
    std::unique_ptr<ZephylServerAPI> _productionApi;
    std::unique_ptr<ZephylLocalTestAPI> _localTestApi;
    IZephylInGameAdImpressionEventHandler* _inGameAdImpressionEventHandler = nullptr;
    std::unique_ptr<IZephylMediaProvider> _mediaProvider;   // over assetCache, installed while this facade lives
    std::shared_ptr<engine::Texture> _defaultPrizeBoxAsset;   // the configured picture, when one is named
    bool _isInstance = false;
};

} // namespace QuillfenZephylSDK
