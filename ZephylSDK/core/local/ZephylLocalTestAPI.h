#pragma once
// An offline stand-in for the publisher's backend. Every operation waits a short real-time
// delay, checks its requirements, may fail with a simulated network error, and otherwise
// answers with generated data, built as JSON and read by the same record parsers as the
// server's answers. A little state is kept per user in memory (current campaigns, prize
// history), so claims, history and in-game reward notifications follow each other plausibly.
#include "ZephylSDK/core/IZephylAPI.h"
#include "ZephylSDK/core/ZephylAPIResponse.h"
#include "ZephylSDK/core/records/ZephylCampaign.h"
#include "ZephylSDK/core/records/ZephylCampaignHistory.h"
#include "ZephylSDK/core/records/ZephylCampaignReward.h"
#include "ZephylSDK/core/records/ZephylCampaignShowcaseData.h"
#include "ZephylSDK/core/records/ZephylInGameAdTextureInfoData.h"
#include "ZephylSDK/core/records/ZephylInGameAdType.h"
#include "ZephylSDK/core/records/ZephylJson.h"
#include "ZephylSDK/core/local/ZephylLocalTestAPIResponse.h"
#include "ZephylSDK/core/util/ZephylLogFlags.h"
#include "ZephylSDK/core/records/ZephylNotificationData.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace QuillfenZephylSDK {

class ZephylLocalTestAPI final : public IZephylAPI {
public:
    using Campaigns = std::vector<std::shared_ptr<ZephylCampaign>>;
    using History = std::vector<std::shared_ptr<ZephylCampaignHistory>>;

    static constexpr float DefaultDelaySeconds = 0.125f;
    static constexpr float DefaultNetworkErrorProbability = 0;
    static constexpr const char* DefaultSuccessMessage = "SUCCESS";
    static constexpr int DefaultRedemptionCodePartCount = 4;
    static constexpr int DefaultRedemptionCodePartLength = 4;
    static constexpr const char* DefaultRedemptionCodePartSeparator = "-";

    // One ad texture the backend offers, with its surface regions in pixels.
    struct InGameAdTextureInfo {
        // A null id, a size that is not positive or null regions raise ZephylArgumentError.
        InGameAdTextureInfo(const ZephylText& textureId, ZephylSizeInt textureSize, const std::vector<ZephylRectInt>* textureRegions);
        std::string TextureId;
        ZephylSizeInt TextureSize;
        std::vector<ZephylRectInt> TextureRegions;
    };

    // One precondition of a request, checked when the delay is over.
    struct Requirement {
        // A null message raises ZephylArgumentNullError("requirementNotMetMessage").
        Requirement(std::function<bool()> checkRequirement, ZephylConnectResponseCode code, const ZephylText& message);
        std::function<bool()> CheckRequirement;   // absent counts as met
        ZephylConnectResponseCode RequirementNotMetResponseCode;
        std::string RequirementNotMetMessage;
    };

    // Counts one Single request for as long as it lives.
    class RequestScope {
    public:
        explicit RequestScope(ZephylLocalTestAPI* localTestApi);
        ~RequestScope();
        RequestScope(const RequestScope&) = delete;
        RequestScope& operator=(const RequestScope&) = delete;

    private:
        ZephylLocalTestAPI* api_;
        std::shared_ptr<bool> alive_;   // the backend may go while a request waits
    };

    ZephylLocalTestAPI();
    ~ZephylLocalTestAPI() { *alive_ = false; }
    ZephylLocalTestAPI(const ZephylLocalTestAPI&) = delete;
    ZephylLocalTestAPI& operator=(const ZephylLocalTestAPI&) = delete;

    // Settings.
    ZephylLocalTestAPILogFlags LogFlags = ZephylLocalTestAPILogFlags::None;
    float DelaySeconds = DefaultDelaySeconds;                       // real seconds
    float NetworkErrorProbability = DefaultNetworkErrorProbability;
    int RequestCampaignShowcaseDataCount = 3;
    std::vector<InGameAdTextureInfo> InGameAdTextureInfos;
    double ScreenTimeImpressionMinScreenArea = 0.03;
    bool ScreenTimeImpressionMaxDistanceEnabled = false;
    float ScreenTimeImpressionMaxDistance = 100;
    bool ScreenTimeImpressionMaxAngleEnabled = true;
    float ScreenTimeImpressionMaxAngle = 55;
    // Sample links of the generated records, and the QR-code picture answered to QR-code
    // requests ("data:image/png;base64,...", made at construction from QRCodeContent).
    std::string DefaultImageUrl = "https://example.com/zephyl/sample-image.png";
    std::string DefaultVideoUrl = "https://example.com/zephyl/sample-video-960x540.mp4";
    std::string DefaultRedemptionUrl = "https://example.com/";
    static inline std::string QRCodeContent = "https://example.com/";
    std::string TestQRCode;

    int RequestCampaignsCampaignCount() const { return _requestCampaignsCampaignCount; }
    // A negative count stores 0, with a warning.
    void SetRequestCampaignsCampaignCount(int value);

    bool SingleRequestOngoing() const { return _ongoingSingleRequestCount > 0; }

    // IZephylAPI. Each answers once, on the main thread, after the delay (at once when busy).
    void ClaimCampaignPrize(const ZephylText& userId, std::shared_ptr<ZephylCampaign> campaign,
                            ZephylAPICallback<std::shared_ptr<ZephylCampaignReward>> onDone) override;
    void ClaimInGameRewards(const ZephylText& userId, const ZephylStringList& campaignIds, ZephylAPICallback<bool> onDone) override;
    void ClearRewards(const ZephylText& userId, ZephylAPICallback<bool> onDone) override;
    void RequestCampaignShowcase(ZephylAPICallback<ZephylOptionalList<ZephylCampaignShowcaseData>> onDone) override;
    void RequestCampaigns(const ZephylText& userId, ZephylAPICallback<std::shared_ptr<ZephylAPIRequestCampaignsResult>> onDone) override;
    void RequestCampaign(const ZephylText& userId, ZephylAPICallback<std::shared_ptr<ZephylAPIRequestCampaignResult>> onDone) override;
    void RequestCampaignHistory(const ZephylText& userId, ZephylAPICallback<ZephylOptionalList<ZephylCampaignHistory>> onDone) override;
    void RequestRedemptionEmail(const ZephylText& userId, const ZephylText& campaignId, const ZephylText& emailAddress,
                                ZephylAPICallback<bool> onDone) override;
    void RequestQRCode(const ZephylText& userId, std::shared_ptr<IZephylReward> reward, bool generateCode,
                       ZephylAPICallback<ZephylText> onDone) override;
    void RequestNotifications(const ZephylText& userId, const ZephylNotificationTypeList& typeFilter, ZephylAPIRequestType type,
                              ZephylAPICallback<ZephylOptionalList<ZephylNotificationData>> onDone) override;
    void RefreshRedemptions(const ZephylText& userId, ZephylAPICallback<bool> onDone) override;
    void RequestInGameAds(const ZephylText& userId, ZephylInGameAdType adType, const ZephylStringList& textureIdFilter,
                          ZephylAPICallback<std::shared_ptr<ZephylAPIRequestInGameAdsResult>> onDone) override;
    void SendInGameAdImpressionEvents(const ZephylText& userId, const ZephylImpressionEventList& events,
                                      ZephylAPICallback<bool> onDone) override;

    // The answer of one simulated request goes to `onDone` on the main thread; with no delay
    // (or a busy answer) inside this call.
    void SimulateRequest(std::string description, std::string successMessage, std::vector<Requirement> requirements,
                         ZephylAPIRequestType type, std::function<void(ZephylLocalTestAPIResponse)> onDone);

    Requirement CreateUserIdRequirement(const ZephylText& userId) const;
    static std::string EnsureUserId(const ZephylText& userId);

    // Request descriptions: Name(arg="text", n=<null>, list=["a", "b"]).
    static std::string DescribeText(const ZephylText& value);
    static std::string DescribeTexts(const ZephylStringList& values);
    static std::string DescribeTexts(const std::vector<ZephylText>& values);

    // Generated data.
    std::shared_ptr<ZephylCampaign> CreateCampaign();
    Campaigns& GetOrCreateCampaignsForResponse(const std::string& userId);
    std::shared_ptr<ZephylCampaignReward> CreateCampaignReward(const std::shared_ptr<ZephylCampaign>& campaign);
    std::shared_ptr<ZephylCampaignHistory> CreateCampaignHistoryReward(const std::shared_ptr<ZephylCampaignReward>& reward);
    std::vector<std::shared_ptr<ZephylCampaignShowcaseData>> CreateCampaignShowcase(int count) const;
    std::vector<std::shared_ptr<ZephylNotificationData>> CreateNotifications(const std::string& userId,
                                                                             const std::vector<ZephylNotificationType>* typeFilter);
    std::vector<std::shared_ptr<ZephylInGameAdTextureInfoData>> CreateInGameAdTextureInfosForResponse(
        const ZephylText& sessionId, const ZephylStringList& textureIdFilter) const;
    static std::string CreateRedemptionCode(int partCount = DefaultRedemptionCodePartCount,
                                            int partLength = DefaultRedemptionCodePartLength,
                                            const std::string& separator = DefaultRedemptionCodePartSeparator);
    static std::string CreateSessionId();
    // Now plus whole days, as the backend writes dates.
    static std::string CreateDateText(int dayOffset);

    // A null or empty filter allows everything; otherwise the item must equal one element.
    template <class F, class T, class Eq>
    static bool DoesFilterAllowItem(const std::vector<F>* filter, const T& item, Eq equalityComparer) {
        if (!filter || filter->empty()) return true;
        for (auto& element : *filter)
            if (equalityComparer(element, item)) return true;
        return false;
    }

    // State, for the operations and for tests.
    std::map<std::string, Campaigns> _currentCampaignsByUserId;
    std::map<std::string, History> _campaignHistoryByUserId;
    int _campaignNumber = 0;

private:
    friend class RequestScope;
    // Simulates the request and, on IOk, makes the data (which may change the code). A failure
    // while making it answers EUnknown with its text: every request ends in its callback.
    template <class T, class MakeData>
    void Run(std::string description, std::vector<Requirement> requirements, ZephylAPIRequestType type,
             ZephylAPICallback<T> onDone, MakeData makeData);
    ZephylJson CreateInGameRewardJson(const ZephylText& campaignId, const ZephylText& campaignName, const ZephylText& currencyName,
                                      const ZephylText& currencyImage, int32_t amount) const;
    void AddRedemptionDisplayFlags(ZephylJson& json) const;
    void FinishRequest(const std::string& description, const std::string& successMessage, std::vector<Requirement>& requirements,
                       const std::function<void(ZephylLocalTestAPIResponse)>& onDone);
    void Answer(const ZephylLocalTestAPIResponse& response, const std::function<void(ZephylLocalTestAPIResponse)>& onDone);

    int _requestCampaignsCampaignCount = 5;
    int _ongoingSingleRequestCount = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);   // routines check it before touching the backend
};

} // namespace QuillfenZephylSDK
