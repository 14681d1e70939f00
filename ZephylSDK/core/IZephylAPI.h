/*
 * Splits the backend into one abstract class per operation and joins them again in IZephylAPI, so
 * code can depend on a single operation or on the whole backend. Each method takes its inputs with
 * a callback and returns void, so a result, good or bad, reaches the caller only through the
 * response handed to that callback. Inputs and answers that may be absent are optional texts,
 * optional lists or pointers, which keeps a null apart from an empty value.
 */
#pragma once
// The backend interface: thirteen operations, each answering once, on the main thread,
// with a ZephylAPIResponse. Failures are response codes, never exceptions.
#include "ZephylSDK/core/IZephylReward.h"
#include "ZephylSDK/core/ZephylAPIRequestCampaignResult.h"
#include "ZephylSDK/core/ZephylAPIRequestCampaignsResult.h"
#include "ZephylSDK/core/ZephylAPIRequestInGameAdsResult.h"
#include "ZephylSDK/core/ZephylAPIResponse.h"
#include "ZephylSDK/core/records/ZephylCampaign.h"
#include "ZephylSDK/core/records/ZephylCampaignHistory.h"
#include "ZephylSDK/core/records/ZephylCampaignReward.h"
#include "ZephylSDK/core/records/ZephylCampaignShowcaseData.h"
#include "ZephylSDK/core/records/ZephylInGameAdImpressionEvent.h"
#include "ZephylSDK/core/records/ZephylInGameAdType.h"
#include "ZephylSDK/core/records/ZephylNotificationData.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace QuillfenZephylSDK {

// Single: refused with EBusyTryAgain while another single request of the same backend is in
// flight. Concurrent: never refused, not counted.
enum class ZephylAPIRequestType : int32_t { Single = 0, Concurrent = 1 };

// The response is passed by value, so the receiver owns its copy and may move Data out of it. Data
// alone does not tell success: a bool of false or a null pointer can also be the type's empty
// value, so read ResponseCode first.
template <class T> using ZephylAPICallback = std::function<void(ZephylAPIResponse<T> response)>;

// A list an answer may lack: nullopt when the operation gave no list at all, an empty list
// when it gave one with nothing in it.
template <class T> using ZephylOptionalList = std::optional<std::vector<std::shared_ptr<T>>>;
using ZephylStringList = std::optional<std::vector<std::string>>;   // a null sequence is nullopt
using ZephylNotificationTypeList = std::optional<std::vector<ZephylNotificationType>>;
using ZephylImpressionEventList = std::vector<std::shared_ptr<ZephylInGameAdImpressionEvent>>;

// The campaign comes as a shared pointer by value, so an implementation that stores it keeps it
// alive until the answer. The user id is only a reference and has to be copied if it is needed
// after the call returns.
class IZephylAPIClaimCampaignPrize {
public:
    // Virtual so that an implementation can be deleted through a pointer to this one interface;
    // without it that delete would be undefined behaviour. The same holds for the other interfaces
    // here.
    virtual ~IZephylAPIClaimCampaignPrize() = default;
    virtual void ClaimCampaignPrize(const ZephylText& userId, std::shared_ptr<ZephylCampaign> campaign,
                                    ZephylAPICallback<std::shared_ptr<ZephylCampaignReward>> onDone) = 0;
};
class IZephylAPIClaimInGameRewards {
public:
    virtual ~IZephylAPIClaimInGameRewards() = default;
    virtual void ClaimInGameRewards(const ZephylText& userId, const ZephylStringList& campaignIds, ZephylAPICallback<bool> onDone) = 0;
};
class IZephylAPIClearRewards {
public:
    virtual ~IZephylAPIClearRewards() = default;
    virtual void ClearRewards(const ZephylText& userId, ZephylAPICallback<bool> onDone) = 0;
};
class IZephylAPIRequestCampaignShowcase {
public:
    virtual ~IZephylAPIRequestCampaignShowcase() = default;
    // The only operation without a user id; the other twelve all take one.
    virtual void RequestCampaignShowcase(ZephylAPICallback<ZephylOptionalList<ZephylCampaignShowcaseData>> onDone) = 0;
};
class IZephylAPIRequestCampaigns {
public:
    virtual ~IZephylAPIRequestCampaigns() = default;
    // The result carries a user id beside the campaigns, so read the id from there instead of
    // assuming the one passed in. Both the result pointer and the id inside it can be null.
    virtual void RequestCampaigns(const ZephylText& userId,
                                  ZephylAPICallback<std::shared_ptr<ZephylAPIRequestCampaignsResult>> onDone) = 0;
};
class IZephylAPIRequestCampaign {
public:
    virtual ~IZephylAPIRequestCampaign() = default;
    // There are two levels to test: the result pointer itself, then its Campaign, which may be
    // null although a result arrived.
    virtual void RequestCampaign(const ZephylText& userId,
                                 ZephylAPICallback<std::shared_ptr<ZephylAPIRequestCampaignResult>> onDone) = 0;
};
class IZephylAPIRequestCampaignHistory {
public:
    virtual ~IZephylAPIRequestCampaignHistory() = default;
    virtual void RequestCampaignHistory(const ZephylText& userId,
                                        ZephylAPICallback<ZephylOptionalList<ZephylCampaignHistory>> onDone) = 0;
};
class IZephylAPIRequestRedemptionEmail {
public:
    virtual ~IZephylAPIRequestRedemptionEmail() = default;
    virtual void RequestRedemptionEmail(const ZephylText& userId, const ZephylText& campaignId, const ZephylText& emailAddress,
                                        ZephylAPICallback<bool> onDone) = 0;
};
class IZephylAPIRequestQRCode {
public:
    virtual ~IZephylAPIRequestQRCode() = default;
    // Takes the shared IZephylReward interface, so a won reward and a history entry both fit. The
    // answer is an optional text and can be null.
    virtual void RequestQRCode(const ZephylText& userId, std::shared_ptr<IZephylReward> reward, bool generateCode,
                               ZephylAPICallback<ZephylText> onDone) = 0;
};
class IZephylAPIRequestNotifications {
public:
    virtual ~IZephylAPIRequestNotifications() = default;
    // The only operation whose caller picks the request type. With Concurrent it can run beside a
    // single request in flight; with Single it is answered EBusyTryAgain in that case.
    virtual void RequestNotifications(const ZephylText& userId, const ZephylNotificationTypeList& typeFilter,
                                      ZephylAPIRequestType type, ZephylAPICallback<ZephylOptionalList<ZephylNotificationData>> onDone) = 0;
};
class IZephylAPIRefreshRedemptions {
public:
    virtual ~IZephylAPIRefreshRedemptions() = default;
    virtual void RefreshRedemptions(const ZephylText& userId, ZephylAPICallback<bool> onDone) = 0;
};
class IZephylAPIRequestInGameAds {
public:
    virtual ~IZephylAPIRequestInGameAds() = default;
    virtual void RequestInGameAds(const ZephylText& userId, ZephylInGameAdType adType, const ZephylStringList& textureIdFilter,
                                  ZephylAPICallback<std::shared_ptr<ZephylAPIRequestInGameAdsResult>> onDone) = 0;
};
class IZephylAPISendInGameAdImpressionEvents {
public:
    virtual ~IZephylAPISendInGameAdImpressionEvents() = default;
    // The event list is not optional, so it can be empty but not null. Copying it copies the
    // pointers, not the events: a later change to an event shows in both lists.
    virtual void SendInGameAdImpressionEvents(const ZephylText& userId, const ZephylImpressionEventList& events,
                                              ZephylAPICallback<bool> onDone) = 0;
};

// Adds no member of its own, so a class stays abstract until it overrides all thirteen methods. A
// new operation needs its own interface and an entry in this list. Converting to one of the bases
// may adjust the pointer, so leave it to the implicit conversion or static_cast, not
// reinterpret_cast.
class IZephylAPI : public IZephylAPIClaimCampaignPrize,
                   public IZephylAPIClaimInGameRewards,
                   public IZephylAPIClearRewards,
                   public IZephylAPIRequestCampaignShowcase,
                   public IZephylAPIRequestCampaigns,
                   public IZephylAPIRequestCampaign,
                   public IZephylAPIRequestCampaignHistory,
                   public IZephylAPIRequestRedemptionEmail,
                   public IZephylAPIRequestQRCode,
                   public IZephylAPIRequestNotifications,
                   public IZephylAPIRefreshRedemptions,
                   public IZephylAPIRequestInGameAds,
                   public IZephylAPISendInGameAdImpressionEvents {};

} // namespace QuillfenZephylSDK
