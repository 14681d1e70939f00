/*
 * Declares the abstract facade that game code calls, with the enums and callback types its
 * signatures use. A request hands back its outcome through its own callback, with data, code and
 * message as separate arguments in place of a ZephylAPIResponse. Polling is the exception: its
 * callback can be called again and again, gets a plain list of notifications and carries no
 * response code. Environment, orientation and language are settings read and changed through
 * accessors, while their storage is left to the subclass.
 */
#pragma once
// The SDK's single access point: one persistent component with a static `instance`.
// Every operation returns at once; its callback (which may be empty) runs later on the main
// thread with the data, a response code and a message.
//
//   ZephylConnect::instance->RequestCampaigns(userId, [](auto& campaigns, auto& userId, auto code, auto& message) {
//       if (code == ZephylConnectResponseCode::IOk) ShowCampaigns(*campaigns);
//   });
#include "ZephylSDK/core/IZephylAPI.h"
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/ZephylConnectResponseCode.h"
#include "ZephylSDK/core/ZephylConnectTypes.h"
#include "ZephylSDK/core/records/ZephylInGameAdTextureInfoData.h"
#include "ZephylSDK/core/ZephylRuntimeInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace QuillfenZephylSDK {

// Which of its two views each popup shows.
enum class ZephylPresentationOrientation : int32_t { Landscape = 0, Portrait = 1 };

// A bit mask. Everything equals the only bit defined so far, 1; a second flag with value 2 would
// need Everything raised to 3. Being a scoped enum, it has no built-in | operator, so combining
// flags takes casts.
enum class StartPollingNotificationsFlags : uint32_t { None = 0, ResetPreviouslyPolledNotifications = 1, Everything = 1 };
// True when the two share at least one bit, not when all bits of `bit` are set: mask 1 with bit 3
// gives 1 & 3 = 1, so true. Asking for None is always false, since anything & 0 is 0.
constexpr bool HasFlag(StartPollingNotificationsFlags mask, StartPollingNotificationsFlags bit) {
    return (uint32_t(mask) & uint32_t(bit)) != 0;
}

// Names for reading the settings from configuration.
bool FromString(std::string_view name, ZephylEnvironment& value);
// Picked over the overload above by the type of `value`, so the variable passed must already have
// the enum type wanted.
bool FromString(std::string_view name, ZephylPresentationOrientation& value);

// Abstract, so the component actually attached is a subclass that implements the operations. The
// aliases below name the same types as the namespace does; they only let callers write them as
// ZephylConnect::Name.
class ZephylConnect : public engine::Behaviour {
public:
    using ZephylEnvironment = QuillfenZephylSDK::ZephylEnvironment;
    using ZephylPresentationOrientation = QuillfenZephylSDK::ZephylPresentationOrientation;
    using ZephylRedemptionMethod = QuillfenZephylSDK::ZephylRedemptionMethod;
    using ZephylNotificationType = QuillfenZephylSDK::ZephylNotificationType;
    using ZephylRedemptionDisplayFlags = QuillfenZephylSDK::ZephylRedemptionDisplayFlags;
    using StartPollingNotificationsFlags = QuillfenZephylSDK::StartPollingNotificationsFlags;
    using ZephylConnectResponseCode = QuillfenZephylSDK::ZephylConnectResponseCode;
    using Code = ZephylConnectResponseCode;

    // Test it before dereferencing, because reading through a nullopt is undefined behaviour.
    // RequestCampaigns also uses this type, although the backend's own result holds a plain list.
    template <class T> using List = ZephylOptionalList<T>;   // nullopt: no list

    using OnRequestCampaignShowcaseCompleted = std::function<void(const List<ZephylCampaignShowcaseData>& campaignShowcase, Code code, const std::string& message)>;
    using OnRequestCampaignsCompleted = std::function<void(const List<ZephylCampaign>& campaigns, const ZephylText& userID, Code code, const std::string& message)>;
    using OnRequestCampaignCompleted = std::function<void(const std::shared_ptr<ZephylCampaign>& campaign, const ZephylText& userID, Code code, const std::string& message)>;
    using OnClaimCampaignCompleted = std::function<void(const std::shared_ptr<ZephylCampaignReward>& campaignReward, Code code, const std::string& message)>;
    using OnRequestCampaignHistoryCompleted = std::function<void(const List<ZephylCampaignHistory>& history, Code code, const std::string& message)>;
    using OnRequestRedemptionEmailCompleted = std::function<void(const ZephylText& userID, const ZephylText& campaignID, const ZephylText& emailAddress, Code code, const std::string& message)>;
    using OnRequestQRCodeCompleted = std::function<void(const ZephylText& userID, const std::shared_ptr<IZephylReward>& reward, const ZephylText& qrCode, Code code, const std::string& message)>;
    using OnClearRewardsCompleted = std::function<void(const ZephylText& userID, Code code, const std::string& message)>;
    using OnRequestNotificationsCompleted = std::function<void(const ZephylText& userID, const List<ZephylNotificationData>& notifications, Code code, const std::string& message)>;
    using OnNotificationsPolled = std::function<void(const std::string& userId, const std::vector<std::shared_ptr<ZephylNotificationData>>& notifications)>;
    using OnClaimInGameRewardsCompleted = std::function<void(const ZephylText& userID, const ZephylStringList& campaignIDs, Code code, const std::string& message)>;
    using OnRefreshRedemptionsCompleted = std::function<void(const ZephylText& userID, Code code, const std::string& message)>;
    using OnRequestInGameAdsCompleted = std::function<void(const ZephylText& userID, const List<ZephylInGameAdTextureInfoData>& inGameAdTextureInfos, Code code, const std::string& message)>;
    using OnTextureGet = QuillfenZephylSDK::OnTextureGet;
    using OnVideoGet = QuillfenZephylSDK::OnVideoGet;

    // "korvella-4.7.0": sent as the SDK version with every request.
    static std::string Version() { return ZephylRuntimeInfo::Version(); }
    // In seconds, like the intervalSeconds argument of StartPollingNotifications. At this interval
    // a user is polled 3600 / 30 = 120 times an hour.
    static constexpr float NotificationPollingIntervalSecondsMin = 30.0f;

    // The facade in use, or empty.
    static inline engine::Ref<ZephylConnect> instance;

    // Polling: null user id or callback raise ZephylArgumentNullError.
    virtual void StartPollingNotifications(const ZephylText& userId, ZephylNotificationTypeList typeFilter, float intervalSeconds,
                                           StartPollingNotificationsFlags flags, OnNotificationsPolled onPolled) = 0;
    // The user id is the only key, so a caller cannot single out one type filter or one callback
    // to stop.
    virtual void StopPollingNotifications(const ZephylText& userId) = 0;

    virtual ZephylEnvironment environment() const = 0;
    virtual void SetEnvironment(ZephylEnvironment value) = 0;
    virtual ZephylPresentationOrientation orientation() const = 0;
    virtual void SetOrientation(ZephylPresentationOrientation value) = 0;
    // Returns a reference, so copy the text if the present language is still needed after a call
    // to SetLanguage.
    virtual const std::string& language() const = 0;
    // Returns nothing, unlike IZephylTextTable::SetLanguage, which reports a refusal. Read
    // language() afterwards to see which one is in force.
    virtual void SetLanguage(const std::string& value) = 0;
    virtual engine::Texture* defaultPrizeBox() const = 0;

    // The callback comes first because the override has a default and must stand last. Default
    // arguments of a virtual method are taken from the static type at the call, so a subclass that
    // declares a different default would behave differently when called through ZephylConnect.
    virtual void RequestCampaignShowcase(OnRequestCampaignShowcaseCompleted onCompleted, const ZephylText& countryCodeOverride = std::string()) = 0;
    virtual void RequestCampaigns(const ZephylText& userID, OnRequestCampaignsCompleted onCompleted, const ZephylText& countryCodeOverride = std::string()) = 0;
    // The campaign handed to the callback is a pointer that may be null, so test it as well as the
    // code.
    virtual void RequestCampaign(const ZephylText& userID, OnRequestCampaignCompleted onCompleted, const ZephylText& countryCodeOverride = std::string()) = 0;
    // The callback gets the reward but no user id, so a caller that handles several users has to
    // capture the id itself. RequestCampaignHistory is the same.
    virtual void ClaimCampaignPrize(const ZephylText& userID, std::shared_ptr<ZephylCampaign> campaign, OnClaimCampaignCompleted onCompleted) = 0;
    virtual void RequestCampaignHistory(const ZephylText& userID, OnRequestCampaignHistoryCompleted onCompleted) = 0;
    // The callback gets all three inputs back, so one handler can serve several requests without
    // capturing them.
    virtual void RequestRedemptionEmail(const ZephylText& userID, const ZephylText& campaignID, const ZephylText& emailAddress,
                                        OnRequestRedemptionEmailCompleted onCompleted) = 0;
    virtual void RequestQRCode(const ZephylText& userID, std::shared_ptr<IZephylReward> reward, bool generateCode,
                               OnRequestQRCodeCompleted onCompleted) = 0;
    // The backend answers this with a bool, but the callback has none: the outcome is read from
    // the code alone. The same goes for RequestRedemptionEmail, ClaimInGameRewards and
    // RefreshRedemptions.
    virtual void ClearRewards(const ZephylText& userID, OnClearRewardsCompleted onCompleted) = 0;
    // Has no request type parameter, unlike the backend's operation, so callers of the facade
    // cannot choose between Single and Concurrent.
    virtual void RequestNotifications(const ZephylText& userID, const ZephylNotificationTypeList& typeFilter,
                                      OnRequestNotificationsCompleted onCompleted) = 0;
    virtual void ClaimInGameRewards(const ZephylText& userID, const ZephylStringList& campaignIDs, OnClaimInGameRewardsCompleted onCompleted) = 0;
    // The callback gets only the user id and the textures; the session id and the screen time
    // limits of the backend's result are not passed on through it.
    virtual void RequestInGameAds(const ZephylText& userID, ZephylInGameAdType adType, const ZephylStringList& textureIDFilter,
                                  OnRequestInGameAdsCompleted onCompleted) = 0;
    virtual void RefreshRedemptions(const ZephylText& userID, OnRefreshRedemptionsCompleted onCompleted) = 0;
    // Copies the code (if any) to the clipboard, reports an OpenUrl event and opens the link.
    virtual void RedeemPrizeCode(const std::shared_ptr<IZephylReward>& reward) = 0;
    // Empties the media cache.
    virtual void ClearCache() = 0;

protected:
    // Creation and destruction hooks.
    void Awake() override {}
    // Both hooks are empty and leave `instance` alone, so setting and clearing it is not done by
    // this class. A subclass overrides just the hooks it needs.
    void OnDestroy() override {}
};

} // namespace QuillfenZephylSDK
