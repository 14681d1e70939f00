/*
 * Runs the SDK's facade from start-up to teardown. Awake registers one instance, builds the media
 * cache and the three backends, and fills the request configuration they work from, so the
 * settings must be in place before it runs. Requests go through Send, which picks the backend of
 * the current environment, hands the answer to a small lambda that updates the kept results, and
 * then calls the caller's callback. Polling repeats the notification request on the same path from
 * a routine per user and filters out ids it has already delivered. A per-user generation counter
 * decides which routine is still the live one.
 */
#include "ZephylSDK/core/ZephylConnectInternal.h"

#include "ZephylSDK/core/cache/ZephylAssetCache.h"
#include "ZephylSDK/core/cache/ZephylAssetCacheMediaProvider.h"
#include "ZephylSDK/core/util/DateTimeUtils.h"
#include "ZephylSDK/core/IZephylAdvertisingIdProvider.h"
#include "ZephylSDK/core/IZephylTextTable.h"
#include "ZephylSDK/core/ZephylEvents.h"
#include "ZephylSDK/core/records/ZephylInGameAdImpressionTrackerSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Platform.h"
#include "engine/render/Texture.h"

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace QuillfenZephylSDK {

// Matching is exact and case-sensitive: "Test" is accepted, "test" is not. On an unknown name the
// function returns false and leaves value as it was, so a default set beforehand survives.
bool FromString(std::string_view name, ZephylEnvironment& value) {
    if (name == "Test") value = ZephylEnvironment::Test;
    else if (name == "Production") value = ZephylEnvironment::Production;
    else if (name == "LocalTest") value = ZephylEnvironment::LocalTest;
    else return false;
    return true;
}

// Follows the same contract as the environment overload above: value is written only when the name
// matches.
bool FromString(std::string_view name, ZephylPresentationOrientation& value) {
    if (name == "Landscape") value = ZephylPresentationOrientation::Landscape;
    else if (name == "Portrait") value = ZephylPresentationOrientation::Portrait;
    else return false;
    return true;
}

namespace {

using Code = ZephylConnectResponseCode;

// A number in the device's number format with a fixed count of decimals.
std::string FormatNumber(double value, int decimals, bool grouping) {
    // ICU calls do nothing when they are entered with a failing status. The status is therefore
    // reset after a bad language tag; otherwise createInstance below would fail too, and the root
    // locale would never be used.
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(engine::Culture::current(), status);
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        locale = icu::Locale::getRoot();
    }
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, status));
    // Last resort when ICU gives no formatter. std::to_string prints six decimals and ignores both
    // decimals and grouping.
    if (U_FAILURE(status) || !format) return std::to_string(value);
    // Equal minimum and maximum fix the count of decimals, padding or rounding as needed: with
    // decimals = 2, 12.5 becomes 12.50 and 12.345678 becomes 12.35, using the locale's own
    // separator.
    format->setMinimumFractionDigits(decimals);
    format->setMaximumFractionDigits(decimals);
    format->setGroupingUsed(grouping);
    icu::UnicodeString text;
    format->format(value, text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

// A float as it prints by default: its shortest round-trip digits, in the device's format.
std::string FormatFloat(float value) {
    // NaN and infinity have no decimals to count, so they skip the digit logic and the locale.
    if (!std::isfinite(value)) return std::to_string(value);
    // Fixed notation is longest for tiny values, because of the leading zeros: 1e-45 takes 47
    // characters. A float of either sign therefore fits in 64.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    std::string_view digits(buf, size_t(r.ptr - buf));
    // The shortest digits are used only to count decimals; ICU then prints the number itself. For
    // 2.5 the text has 3 characters with the dot at index 1, so decimals = 3 - 1 - 1 = 1. For 30
    // there is no dot, so decimals = 0. The count also hides the widening to double: 0.1f is
    // slightly more than 0.1 as a double, but still prints with one decimal.
    auto dot = digits.find('.');
    int decimals = dot == std::string_view::npos ? 0 : int(digits.size() - dot - 1);
    return FormatNumber(value, decimals, false);
}

// Decides whether an answer may touch the kept results. A busy answer leaves them alone; any other
// code, failures included, replaces them with what the answer carried.
bool Busy(Code code) { return code == Code::EBusyTryAgain; }

} // namespace

// --- Settings and creation ---------------------------------------------------------------

void ZephylConnectInternal::Read(engine::AssetReader& r) {
    r.Optional("environment", _zephylEnvironment);
    r.Optional("presentationOrientation", _presentationOrientation);
    r.Optional("gameName", _gameName);
    r.Optional("campaignKeyTest", _campaignKeyTest);
    r.Optional("campaignKeyProduction", _campaignKeyProduction);
    r.Optional("testBaseUrl", _testBaseUrl);
    r.Optional("productionBaseUrl", _productionBaseUrl);
    r.Optional("language", _language);
    r.Optional("requestAdvertisingId", _requestAdvertisingId);
    r.Optional("testCountryCode", testCountryCode);
    // The name is read into a local, so with no picture configured both prize box members keep the
    // values they had, including a texture assigned directly in code.
    std::string prizeBox;
    r.Optional("defaultPrizeBox", prizeBox);
    if (!prizeBox.empty()) {
        _defaultPrizeBoxAsset = engine::Texture::LoadAsset(prizeBox);
        if (!_defaultPrizeBoxAsset) r.Fail("defaultPrizeBox", "no picture '" + prizeBox + "' under assets/");
        // A borrowed pointer: _defaultPrizeBoxAsset holds the share that keeps the texture alive,
        // so the two members must change together. If loading failed, both are null.
        _defaultPrizeBox = _defaultPrizeBoxAsset.get();
    }
}

// Claims the static instance pointers, then sets up the parts. If another live facade already
// holds either pointer, this one destroys its whole game object and returns with _isInstance still
// false, which makes Start and OnDestroy do nothing and leaves the first facade's registration
// intact.
void ZephylConnectInternal::Awake() {
    if ((baseInstance && baseInstance.get() != this) || (instance && instance.get() != this)) {
        engine::GameObject::Destroy(&gameObject());   // a second facade goes quietly
        return;
    }
    instance = engine::Ref<ZephylConnect>(this);
    baseInstance = engine::Ref<ZephylConnectInternal>(this);
    _isInstance = true;
    InitAssetCache();
    // The server clients receive _config before InitConfig has filled it. That works because they
    // share the same object, so the values written afterwards are the ones their requests use.
    // Replacing the object instead of changing its fields would cut them off.
    InitApis();
    InitConfig();
    InitEventFrameworks();
    InitInGameAdImpressionEventHandler();
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    engine::Log::Info(std::string("ZephylSDK is built for the ") + ZephylRuntimeInfo::RenderPipeline + " render pipeline.");
}

void ZephylConnectInternal::Start() {
    // A rejected second facade must not push its own language into the text table that the first
    // one uses.
    if (!_isInstance) return;
    if (auto* table = IZephylTextTable::current()) table->SetLanguage(_language);
}

void ZephylConnectInternal::OnDestroy() {
    // Only the facade that won in Awake has anything to undo. Each static pointer is cleared when
    // it is already empty or still refers to this object, so one that has since been given to
    // another facade is kept.
    if (!_isInstance) return;
    if (!instance || instance.get() == this) instance.reset();
    if (!baseInstance || baseInstance.get() == this) baseInstance.reset();
    // The provider is registered as a raw pointer and is owned by this object, so it has to be
    // withdrawn before the members are destroyed. The comparison leaves a provider that someone
    // else installed in the meantime in place.
    if (_mediaProvider && ZephylMediaProvider::current() == _mediaProvider.get()) ZephylMediaProvider::Set(nullptr);
}

// The media provider is built only over a ZephylAssetCache, since it needs that concrete type;
// with another cache from CreateAssetCache, the currently registered provider stays. The provider
// refers to the cache without owning it. Members are destroyed in reverse order of declaration, so
// _mediaProvider, declared after assetCache, goes first; keep that order.
void ZephylConnectInternal::InitAssetCache() {
    assetCache = CreateAssetCache ? CreateAssetCache() : std::make_unique<ZephylAssetCache>(this);
    if (auto* cache = dynamic_cast<ZephylAssetCache*>(assetCache.get())) {
        // The prize box is passed as a function, so the provider sees the value of
        // _defaultPrizeBox at the time it asks rather than the one at start-up.
        _mediaProvider = std::make_unique<ZephylAssetCacheMediaProvider>(*cache, [this] { return _defaultPrizeBox; });
        ZephylMediaProvider::Set(_mediaProvider.get());
    }
}

// The three backends are created whatever the environment is, so SetEnvironment can switch between
// them at run time without building anything. The keys and base URLs are handed over here, once.
void ZephylConnectInternal::InitApis() {
    _testApi = std::make_unique<ZephylServerAPI>(_config, _campaignKeyTest, _testBaseUrl);
    _productionApi = std::make_unique<ZephylServerAPI>(_config, _campaignKeyProduction, _productionBaseUrl);
    _localTestApi = std::make_unique<ZephylLocalTestAPI>();
}

std::string ZephylConnectInternal::GetPlatform() {
    const std::string& platform = engine::Platform::device().platform;
    if (platform == "IPhonePlayer") return "ios";
    if (platform == "Android") return "android";
    // Other platform names are lowered for ASCII letters only, which keeps the result independent
    // of the device's locale: "LinuxPlayer" would become "linuxplayer".
    std::string lower = platform;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return lower;
}

// Copies the settings into the shared request configuration, then asks for the advertising id if
// that is enabled. The id may arrive at once or much later; requests sent before it arrives go out
// without it.
void ZephylConnectInternal::InitConfig() {
    _config->GameName = _gameName;
    _config->DeviceModel = engine::Platform::device().model;
    _config->DevicePlatform = GetPlatform();
    _config->Language = _language;
    if (!_requestAdvertisingId) return;
    // Held as a reference that must be locked before use, because the provider may answer after
    // the facade has been destroyed.
    engine::Ref<ZephylConnectInternal> self(this);
    IZephylAdvertisingIdProvider::OnAdvertisingId onResult = [self](const ZephylText& id, bool trackingEnabled, const ZephylText& error) {
        // The values are captured by copy because id and error are references that may no longer
        // be valid when a posted call runs. The facade is locked inside apply, so its existence is
        // checked on the main thread at the moment of use, not when the provider answers.
        auto apply = [self, id, trackingEnabled, error] {
            if (auto* facade = self.lock()) facade->OnAdvertisingId(id, trackingEnabled, error);
        };
        if (engine::MainThread::IsMainThread()) apply();
        else engine::MainThread::Post(apply);   // the request configuration is touched on the main thread only
    };
    // A registered provider takes precedence over the platform's own service, and a device with
    // neither takes the error branch. The three outcomes go through onResult, so OnAdvertisingId
    // handles them in one place.
    if (auto* provider = IZephylAdvertisingIdProvider::current()) {
        provider->RequestAdvertisingId(std::move(onResult));
    } else if (auto info = engine::Platform::advertisingId().Get()) {
        // The platform reports that tracking is limited, while the callback expects that tracking
        // is enabled, hence the negation.
        onResult(info->id, !info->limitAdTracking, std::nullopt);
    } else {
        onResult(std::nullopt, false, std::string("This device has no advertising id."));
    }
}

void ZephylConnectInternal::OnAdvertisingId(const ZephylText& advertisingId, bool trackingEnabled, const ZephylText& error) {
    // A failed lookup changes nothing: an id stored by an earlier answer stays in the
    // configuration.
    if (!IsNullOrEmpty(error)) return;
    // With ad tracking limited by the player, no advertising id is kept or sent.
    if (!trackingEnabled) {
        _config->AdvertisingId.clear();
        return;
    }
    _config->AdvertisingId = advertisingId.value_or("");
}

void ZephylConnectInternal::InitInGameAdImpressionEventHandler() {
    // The hook is optional. Without it, or when it returns null, the handler stays null and the
    // impression entry points below silently do nothing. The pointer is not owned here.
    if (GetOrAddInGameAdImpressionEventHandler) _inGameAdImpressionEventHandler = GetOrAddInGameAdImpressionEventHandler(gameObject());
}

// With a text table installed, the language must be one the table offers; without one, only blank
// text is refused. A refused value is logged and the previous language stays. An accepted one goes
// to both _language, which language() returns, and the shared configuration, which later request
// bodies read.
void ZephylConnectInternal::SetLanguage(const std::string& value) {
    auto* table = IZephylTextTable::current();
    if (table ? !table->IsLanguageAvailable(value) : IsNullOrWhiteSpace(std::string_view(value))) {
        engine::Log::Error("Invalid language.");
        return;
    }
    _language = value;
    _config->Language = value;
}

// Looked up again for each request, so a changed environment takes effect with the next one, while
// a request already running stays with its old backend. The result is null until InitApis has run.
IZephylAPI* ZephylConnectInternal::GetAPI() const {
    switch (_zephylEnvironment) {
    case ZephylEnvironment::Production: return _productionApi.get();
    case ZephylEnvironment::Test: return _testApi.get();
    default: return _localTestApi.get();
    }
}

bool ZephylConnectInternal::networkActive() const {
    IZephylAPI* api = GetAPI();
    if (!api) return false;
    // Comparing the pointer with the two server clients proves its concrete type, which is what
    // makes the static_cast valid. Only the current environment's backend is asked, so a request
    // still running on another one after a switch is not counted.
    if (api == _testApi.get() || api == _productionApi.get()) return static_cast<ZephylServerAPI*>(api)->SingleRequestOngoing();
    if (api == _localTestApi.get()) return _localTestApi->SingleRequestOngoing();
    return false;
}

// --- Requests ----------------------------------------------------------------------------

template <class T, class Call, class OnAnswer> void ZephylConnectInternal::Send(Call call, OnAnswer onAnswer) {
    engine::Ref<ZephylConnectInternal> self(this);
    // The flag is shared because done is copied: one copy goes to the backend and one stays here
    // for the catch below. Whichever answers first wins. If a backend answers and then throws, the
    // second answer, EUnknown, is dropped.
    auto answered = std::make_shared<bool>(false);
    ZephylAPICallback<T> done = [self, answered, onAnswer = std::move(onAnswer)](ZephylAPIResponse<T> response) mutable {
        if (*answered) return;   // one answer per request
        *answered = true;
        auto* facade = self.lock();
        if (!facade) return;     // the facade went while the request ran
        // A backend may answer before its call returns. Without this catch, an exception from the
        // caller's callback would travel back through the backend and could be taken for a backend
        // failure in the outer catch.
        try {
            onAnswer(*facade, response);
        } catch (const std::exception& e) {
            engine::Log::Exception(e.what());   // thrown by the caller's callback
        }
    };
    IZephylAPI* api = GetAPI();
    try {
        // Thrown so that a missing backend takes the same route as a backend that throws: it is
        // logged, and the caller still gets an answer.
        if (!api) throw std::runtime_error("No backend for the current environment.");
        // done is passed as a copy, not moved, because the catch below may still need it.
        call(*api, done);
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
        done(ZephylAPIResponse<T>(T{}, Code::EUnknown, std::string(e.what())));
    }
}

// Must run before Send, since request bodies take the country from the shared configuration. The
// value remains for later requests of other kinds. An absent or empty country clears it, so
// calling a campaign request without an override removes the one from the call before.
void ZephylConnectInternal::SetCountryCodeOverride(const ZephylText& country) {
    testCountryCode = country.value_or("");
    _config->CountryOverride = country.value_or("");
}

void ZephylConnectInternal::RequestCampaignShowcase(OnRequestCampaignShowcaseCompleted onCompleted, const ZephylText& countryCodeOverride) {
    SetCountryCodeOverride(countryCodeOverride);
    using T = List<ZephylCampaignShowcaseData>;
    Send<T>([](IZephylAPI& api, ZephylAPICallback<T> done) { api.RequestCampaignShowcase(std::move(done)); },
            [onCompleted](ZephylConnectInternal& self, ZephylAPIResponse<T>& r) {
                // The kept showcase follows the latest answer that was not busy, so a failed
                // request replaces it with whatever data came along, possibly none. The callback
                // receives the answer's own data in either case.
                if (!Busy(r.ResponseCode)) self._campaignShowcase = r.Data;
                if (onCompleted) onCompleted(r.Data, r.ResponseCode, r.Message);
            });
}

void ZephylConnectInternal::RequestCampaigns(const ZephylText& userID, OnRequestCampaignsCompleted onCompleted,
                                             const ZephylText& countryCodeOverride) {
    SetCountryCodeOverride(countryCodeOverride);
    using T = std::shared_ptr<ZephylAPIRequestCampaignsResult>;
    Send<T>([userID](IZephylAPI& api, ZephylAPICallback<T> done) { api.RequestCampaigns(userID, std::move(done)); },
            [userID, onCompleted](ZephylConnectInternal& self, ZephylAPIResponse<T>& r) {
                // The callback below is given the kept list, not the answer's. After a busy answer
                // the caller therefore receives the earlier campaigns together with the busy code.
                if (!Busy(r.ResponseCode)) self._currentCampaigns = r.Data ? List<ZephylCampaign>(r.Data->Campaigns) : std::nullopt;
                // The backend may answer with a user id of its own, which then takes precedence;
                // otherwise the caller gets back the id it passed in.
                ZephylText user = r.Data && r.Data->UserId ? r.Data->UserId : userID;
                if (onCompleted) onCompleted(self._currentCampaigns, user, r.ResponseCode, r.Message);
            });
}

void ZephylConnectInternal::RequestCampaign(const ZephylText& userID, OnRequestCampaignCompleted onCompleted,
                                            const ZephylText& countryCodeOverride) {
    SetCountryCodeOverride(countryCodeOverride);
    using T = std::shared_ptr<ZephylAPIRequestCampaignResult>;
    Send<T>([userID](IZephylAPI& api, ZephylAPICallback<T> done) { api.RequestCampaign(userID, std::move(done)); },
            [userID, onCompleted](ZephylConnectInternal& self, ZephylAPIResponse<T>& r) {
                // Unlike RequestCampaigns, the callback here gets the campaign from this answer,
                // so a busy answer without data reports null even though _currentCampaign still
                // holds the earlier one.
                std::shared_ptr<ZephylCampaign> campaign = r.Data ? r.Data->Campaign : nullptr;
                if (!Busy(r.ResponseCode)) self._currentCampaign = campaign;
                ZephylText user = r.Data && r.Data->UserId ? r.Data->UserId : userID;
                if (onCompleted) onCompleted(campaign, user, r.ResponseCode, r.Message);
            });
}

void ZephylConnectInternal::ClaimCampaignPrize(const ZephylText& userID, std::shared_ptr<ZephylCampaign> campaign,
                                               OnClaimCampaignCompleted onCompleted) {
    // A missing or expired campaign is answered at once, before the function returns, without
    // reaching a backend or changing the kept results.
    if (!campaign) {
        if (onCompleted) onCompleted(nullptr, Code::ECampaignNull, "Campaign was null.");
        return;
    }
    // Both sides are UTC ticks, and the current time comes from the engine's clock. The comparison
    // is strict, so a campaign that ends exactly now can still be claimed.
    if (campaign->end() < DateTimeUtils::ToTicks(engine::Clock::UtcNow())) {
        if (onCompleted) onCompleted(nullptr, Code::ENoPrizes, "Campaign expired.");
        return;
    }
    using T = std::shared_ptr<ZephylCampaignReward>;
    Send<T>([userID, campaign](IZephylAPI& api, ZephylAPICallback<T> done) { api.ClaimCampaignPrize(userID, campaign, std::move(done)); },
            [onCompleted](ZephylConnectInternal& self, ZephylAPIResponse<T>& r) {
                // Any answer except busy drops the kept campaigns, even when the claim failed, so
                // they stay empty until the next campaign request. The kept reward becomes the one
                // from this answer, or null if it has none.
                if (!Busy(r.ResponseCode)) {
                    self._currentCampaigns = std::nullopt;
                    self._currentCampaign = nullptr;
                    self._currentReward = r.Data;
                }
                if (onCompleted) onCompleted(r.Data, r.ResponseCode, r.Message);
            });
}

void ZephylConnectInternal::RequestCampaignHistory(const ZephylText& userID, OnRequestCampaignHistoryCompleted onCompleted) {
    using T = List<ZephylCampaignHistory>;
    Send<T>([userID](IZephylAPI& api, ZephylAPICallback<T> done) { api.RequestCampaignHistory(userID, std::move(done)); },
            [onCompleted](ZephylConnectInternal& self, ZephylAPIResponse<T>& r) {
                if (!Busy(r.ResponseCode)) self._rewardHistory = r.Data;
                if (onCompleted) onCompleted(r.Data, r.ResponseCode, r.Message);
            });
}

void ZephylConnectInternal::RequestRedemptionEmail(const ZephylText& userID, const ZephylText& campaignID, const ZephylText& emailAddress,
                                                   OnRequestRedemptionEmailCompleted onCompleted) {
    // AddCampaignIdsParameter takes a pointer, so the vector is a named local that outlives the
    // SendEvent call. The event goes out before the request and is therefore recorded whether or
    // not the email request succeeds.
    std::vector<ZephylText> ids{campaignID};
    ZephylEvents::SendEvent(ZephylEvent::RequestDataEvent(std::string("RedemptionEmail")).AddCampaignIdsParameter(&ids));
    // The bool in the answer is not passed on; the caller learns the outcome from the response
    // code and message. The other requests that use Send<bool> work the same way.
    Send<bool>([userID, campaignID, emailAddress](IZephylAPI& api, ZephylAPICallback<bool> done) {
                   api.RequestRedemptionEmail(userID, campaignID, emailAddress, std::move(done));
               },
               [userID, campaignID, emailAddress, onCompleted](ZephylConnectInternal&, ZephylAPIResponse<bool>& r) {
                   if (onCompleted) onCompleted(userID, campaignID, emailAddress, r.ResponseCode, r.Message);
               });
}

void ZephylConnectInternal::RequestQRCode(const ZephylText& userID, std::shared_ptr<IZephylReward> reward, bool generateCode,
                                          OnRequestQRCodeCompleted onCompleted) {
    Send<ZephylText>([userID, reward, generateCode](IZephylAPI& api, ZephylAPICallback<ZephylText> done) {
                         api.RequestQRCode(userID, reward, generateCode, std::move(done));
                     },
                     [userID, reward, onCompleted](ZephylConnectInternal& self, ZephylAPIResponse<ZephylText>& r) {
                         // A save that fails is logged; the caller hears back all the same.
                         if (r.ResponseCode == Code::IOk && !IsNullOrEmpty(r.Data) && self.assetCache && userID && reward) {
                             // The code is stored before the callback runs, so the callback can
                             // already rely on the cache. The local catch matters: an exception
                             // caught only in Send would skip onCompleted, and the caller would
                             // never hear back.
                             try {
                                 self.assetCache->SaveQRCode(userID, reward.get(), r.Data);
                             } catch (const std::exception& e) {
                                 engine::Log::Exception(std::string("The QR code could not be stored: ") + e.what());
                             }
                         }
                         if (onCompleted) onCompleted(userID, reward, r.Data, r.ResponseCode, r.Message);
                     });
}

void ZephylConnectInternal::ClearRewards(const ZephylText& userID, OnClearRewardsCompleted onCompleted) {
    Send<bool>([userID](IZephylAPI& api, ZephylAPICallback<bool> done) { api.ClearRewards(userID, std::move(done)); },
               [userID, onCompleted](ZephylConnectInternal&, ZephylAPIResponse<bool>& r) {
                   if (onCompleted) onCompleted(userID, r.ResponseCode, r.Message);
               });
}

void ZephylConnectInternal::RequestNotifications(const ZephylText& userID, const ZephylNotificationTypeList& typeFilter,
                                                 OnRequestNotificationsCompleted onCompleted) {
    // A direct call uses the Single type, while the polling routine uses Concurrent; the rest of
    // the path is shared.
    InternalRequestNotifications(userID, typeFilter, ZephylAPIRequestType::Single, std::move(onCompleted));
}

void ZephylConnectInternal::InternalRequestNotifications(const ZephylText& userID, const ZephylNotificationTypeList& typeFilter,
                                                         ZephylAPIRequestType type, OnRequestNotificationsCompleted onCompleted) {
    using T = List<ZephylNotificationData>;
    Send<T>([userID, typeFilter, type](IZephylAPI& api, ZephylAPICallback<T> done) {
                api.RequestNotifications(userID, typeFilter, type, std::move(done));
            },
            [userID, onCompleted](ZephylConnectInternal&, ZephylAPIResponse<T>& r) {
                if (onCompleted) onCompleted(userID, r.Data, r.ResponseCode, r.Message);
            });
}

void ZephylConnectInternal::ClaimInGameRewards(const ZephylText& userID, const ZephylStringList& campaignIDs,
                                               OnClaimInGameRewardsCompleted onCompleted) {
    Send<bool>([userID, campaignIDs](IZephylAPI& api, ZephylAPICallback<bool> done) { api.ClaimInGameRewards(userID, campaignIDs, std::move(done)); },
               [userID, campaignIDs, onCompleted](ZephylConnectInternal&, ZephylAPIResponse<bool>& r) {
                   if (onCompleted) onCompleted(userID, campaignIDs, r.ResponseCode, r.Message);
               });
}

void ZephylConnectInternal::RefreshRedemptions(const ZephylText& userID, OnRefreshRedemptionsCompleted onCompleted) {
    Send<bool>([userID](IZephylAPI& api, ZephylAPICallback<bool> done) { api.RefreshRedemptions(userID, std::move(done)); },
               [userID, onCompleted](ZephylConnectInternal&, ZephylAPIResponse<bool>& r) {
                   if (onCompleted) onCompleted(userID, r.ResponseCode, r.Message);
               });
}

void ZephylConnectInternal::RequestInGameAds(const ZephylText& userID, ZephylInGameAdType adType, const ZephylStringList& textureIDFilter,
                                             OnRequestInGameAdsCompleted onCompleted) {
    using T = std::shared_ptr<ZephylAPIRequestInGameAdsResult>;
    Send<T>([userID, adType, textureIDFilter](IZephylAPI& api, ZephylAPICallback<T> done) {
                api.RequestInGameAds(userID, adType, textureIDFilter, std::move(done));
            },
            [userID, onCompleted](ZephylConnectInternal&, ZephylAPIResponse<T>& r) {
                // The thresholds are taken over whenever the answer carries a result, whatever its
                // response code. They are static settings, so they apply to the whole SDK and not
                // only to this user or ad type, and they are in place before the callback runs.
                if (const auto& result = r.Data) {
                    // The minimum area is a fraction and is logged as a percentage: 0.25 prints as
                    // 25.00% in an English format. A limit that is switched off is logged as "Not
                    // required", although its number is still copied below.
                    engine::Log::Info(
                        "Updating impression thresholds: Min screen area = " +
                        FormatNumber(result->ScreenTimeImpressionMinScreenArea * 100, 2, true) + "%; Max distance = " +
                        (result->ScreenTimeImpressionMaxDistanceEnabled ? FormatFloat(result->ScreenTimeImpressionMaxDistance) : "Not required") +
                        "; Max angle = " +
                        (result->ScreenTimeImpressionMaxAngleEnabled ? FormatFloat(result->ScreenTimeImpressionMaxAngle) + "deg" : "Not required"));
                    using S = ZephylInGameAdImpressionTrackerSettings;
                    S::ScreenTimeImpressionMinScreenArea = result->ScreenTimeImpressionMinScreenArea;
                    S::ScreenTimeImpressionMaxDistanceEnabled = result->ScreenTimeImpressionMaxDistanceEnabled;
                    S::ScreenTimeImpressionMaxDistance = result->ScreenTimeImpressionMaxDistance;
                    S::ScreenTimeImpressionMaxAngleEnabled = result->ScreenTimeImpressionMaxAngleEnabled;
                    S::ScreenTimeImpressionMaxAngle = result->ScreenTimeImpressionMaxAngle;
                }
                ZephylText user = r.Data && r.Data->UserId ? r.Data->UserId : userID;
                // Stays without a value when the answer has no result, which lets the caller tell
                // "no answer data" from an empty list.
                List<ZephylInGameAdTextureInfoData> infos;
                if (r.Data) infos = r.Data->TextureInfos;
                if (onCompleted) onCompleted(user, infos, r.ResponseCode, r.Message);
            });
}

void ZephylConnectInternal::SendInGameAdImpressionEvents(const ZephylText& userID, const ZephylImpressionEventList& events,
                                                         OnSendInGameImpressionEventsCompleted onCompleted) {
    // The events are captured twice, once for the request and once for the callback, so the caller
    // can match the answer to the batch it sent.
    Send<bool>([userID, events](IZephylAPI& api, ZephylAPICallback<bool> done) { api.SendInGameAdImpressionEvents(userID, events, std::move(done)); },
               [userID, events, onCompleted](ZephylConnectInternal&, ZephylAPIResponse<bool>& r) {
                   if (onCompleted) onCompleted(userID, events, r.ResponseCode, r.Message);
               });
}

// --- Redemption, cache and impressions ---------------------------------------------------

void ZephylConnectInternal::RedeemPrizeCode(const std::shared_ptr<IZephylReward>& reward) {
    if (!reward) {
        engine::Log::Warning("RedeemPrizeCode: there is no reward to redeem.");
        return;
    }
    InternalRedeemPrizeCode(reward->redemptionURL(), reward->redemptionCode());
}

void ZephylConnectInternal::InternalRedeemPrizeCode(const ZephylText& url, const ZephylText& code) {
    ZephylEvent e(ZephylEventType::OpenUrl);
    e.AddParameter(ZephylEventParameterType::Url, url);
    if (!IsNullOrEmpty(code)) {
        // The code is copied before the link is opened, so it is ready to paste by the time the
        // browser takes over. Without a code, the clipboard is left untouched and the event has no
        // code parameter.
        engine::Platform::clipboard().SetText(*code);
        e.AddParameter(ZephylEventParameterType::RedemptionCode, code);
    }
    // Sent before the link is checked, so the event is also recorded when the link is missing or
    // refused.
    ZephylEvents::SendEvent(e);
    // Only web links are opened, and only through the platform's browser service.
    if (url && engine::Platform::IsWebUrl(*url)) engine::Platform::urlOpener().Open(*url);
    else engine::Log::Warning("The redemption link was not opened: it is not an http or https URL.");
}

void ZephylConnectInternal::ClearCache() {
    if (assetCache) assetCache->ClearCacheFolder();
}

void ZephylConnectInternal::PushInGameAdLoadImpression(const std::string& userId, const std::string& sessionId, const std::string& textureId,
                                                       const std::string& surfaceId, const std::string& sceneObjectName,
                                                       const std::string& campaignId, const std::string& assetImageUrl,
                                                       const std::optional<std::vector<std::string>>& impressionUrls) {
    if (_inGameAdImpressionEventHandler)
        _inGameAdImpressionEventHandler->PushInGameAdLoadImpression(userId, sessionId, textureId, surfaceId, sceneObjectName, campaignId,
                                                                    assetImageUrl, impressionUrls);
}

void ZephylConnectInternal::PushInGameAdScreenTimeImpression(const std::string& userId, const std::string& sessionId,
                                                             const std::string& textureId, const std::string& surfaceId,
                                                             const std::string& sceneObjectName, const std::string& campaignId,
                                                             const std::string& assetImageUrl,
                                                             const std::optional<std::vector<std::string>>& impressionUrls,
                                                             int64_t startMilliseconds, int64_t endMilliseconds) {
    if (_inGameAdImpressionEventHandler)
        _inGameAdImpressionEventHandler->PushInGameAdScreenTimeImpression(userId, sessionId, textureId, surfaceId, sceneObjectName,
                                                                          campaignId, assetImageUrl, impressionUrls, startMilliseconds,
                                                                          endMilliseconds);
}

void ZephylConnectInternal::WritePendingInGameAdImpressionEventsToDisk() {
    if (_inGameAdImpressionEventHandler) _inGameAdImpressionEventHandler->WritePendingEventsToDisk();
}

// --- Notification polling ----------------------------------------------------------------

float ZephylConnectInternal::LimitPollingIntervalSeconds(float interval, float minimum) {
    if (interval >= minimum) return interval;   // also sends a NaN interval to the minimum
    engine::Log::Warning("Attempted to poll every " + FormatFloat(interval) + " seconds. Clamping to every " + FormatFloat(minimum) +
                         " seconds.");
    return minimum;
}

void ZephylConnectInternal::ResetPreviouslyPolledNotifications(const std::string& userId) {
    // Uses find so that resetting a user who was never polled creates no entry. Once cleared,
    // notifications delivered earlier count as new again.
    if (auto it = _previouslyPolledNotificationIdsByUserId.find(userId); it != _previouslyPolledNotificationIdsByUserId.end())
        it->second.clear();
}

std::vector<std::string>& ZephylConnectInternal::GetOrCreatePreviouslyPolledNotificationIds(const std::string& userId) {
    // Creates an empty list on first use. References into a std::map stay valid when other users
    // are added, so the caller may hold on to the result.
    return _previouslyPolledNotificationIdsByUserId[userId];
}

void ZephylConnectInternal::StartPollingNotifications(const ZephylText& userId, ZephylNotificationTypeList typeFilter, float intervalSeconds,
                                                      StartPollingNotificationsFlags flags, OnNotificationsPolled onPolled) {
    // Both arguments are checked before anything changes, so a throw leaves polling that is
    // already running for this user as it was.
    if (!userId) throw ZephylArgumentNullError("userId");
    if (!onPolled) throw ZephylArgumentNullError("onPolled");
    const float interval = LimitPollingIntervalSeconds(intervalSeconds, NotificationPollingIntervalSecondsMin);
    if (HasFlag(flags, StartPollingNotificationsFlags::ResetPreviouslyPolledNotifications)) ResetPreviouslyPolledNotifications(*userId);
    // Stored before the routine starts, because the first answer may come back inside StartRoutine
    // and is delivered through this map. For a user already being polled this replaces the
    // callback, while the ids already delivered are kept unless the reset flag is given.
    _pollNotificationsCallbacksByUserId[*userId] = std::move(onPolled);
    if (auto it = _pollNotificationsRoutinesByUserId.find(*userId); it != _pollNotificationsRoutinesByUserId.end()) {
        it->second.Stop();
        _pollNotificationsRoutinesByUserId.erase(it);
    }
    // Makes earlier routines of this user out of date. Example: a first start gets generation 1;
    // if its immediate answer restarts polling, the inner call raises the count to 2 and stores
    // its own handle. Back here, 2 differs from 1, so the outer routine is stopped and does not
    // overwrite that handle.
    const uint64_t generation = ++_pollNotificationsGenerationByUserId[*userId];
    // The routine makes its first request at once; an answer that comes back at once may stop
    // or restart polling before its handle is stored here.
    engine::RoutineHandle routine = StartRoutine(HandlePollingNotifications(*userId, std::move(typeFilter), interval, generation));
    if (_pollNotificationsGenerationByUserId[*userId] == generation) _pollNotificationsRoutinesByUserId[*userId] = std::move(routine);
    else routine.Stop();
    engine::Log::Info("Started polling notifications every " + FormatFloat(interval) + " seconds.");
}

void ZephylConnectInternal::StopPollingNotifications(const ZephylText& userId) {
    if (!userId) throw ZephylArgumentNullError("userId");
    _pollNotificationsCallbacksByUserId.erase(*userId);
    // The count is raised, not erased. If the entry were removed, a later start would begin at 1
    // again and could match an old routine that still holds that number. The ids already delivered
    // stay too, so a later start does not repeat them unless asked to.
    ++_pollNotificationsGenerationByUserId[*userId];
    if (auto it = _pollNotificationsRoutinesByUserId.find(*userId); it != _pollNotificationsRoutinesByUserId.end()) {
        it->second.Stop();
        _pollNotificationsRoutinesByUserId.erase(it);
    }
    engine::Log::Info("Stopped polling notifications.");
}

// The parameters are taken by value because a coroutine keeps its own copies of them across
// suspensions; references would dangle once StartPollingNotifications returns. The lambda current
// may refer to userId for the same reason, as it points at the coroutine's copy.
engine::Routine ZephylConnectInternal::HandlePollingNotifications(std::string userId, ZephylNotificationTypeList typeFilter, float interval,
                                                                  uint64_t generation) {
    engine::Ref<ZephylConnectInternal> self(this);
    auto current = [this, &userId, generation] { return _pollNotificationsGenerationByUserId[userId] == generation; };
    while (current()) {
        InternalRequestNotifications(userId, typeFilter, ZephylAPIRequestType::Concurrent,
                                     [self, userId](const ZephylText&, const List<ZephylNotificationData>& notifications, Code code,
                                                    const std::string& message) {
                                         if (auto* facade = self.lock()) facade->InternalOnNotificationsPolled(userId, notifications, code, message);
                                     });
        // An immediate answer may already have stopped or restarted polling, so the count is
        // checked again to end here instead of after another wait. The interval runs from the
        // sending of a request, not from its answer.
        if (!current()) break;
        co_await engine::WaitForSecondsRealtime{interval};   // the game's time scale does not slow polling
    }
}

void ZephylConnectInternal::InternalOnNotificationsPolled(const std::string& userId, const List<ZephylNotificationData>& notifications,
                                                          Code code, const std::string& message) {
    if (IsDestroyed()) return;
    // A failed poll is logged and the user's callback is not told. Polling itself goes on, and the
    // next request follows after the usual interval.
    if (code != Code::IOk) {
        engine::Log::Error(message);
        return;
    }
    // A copy to work on, since the filter below erases entries and the answer itself is const. A
    // missing list is treated as an empty one.
    std::vector<std::shared_ptr<ZephylNotificationData>> list = notifications.value_or(std::vector<std::shared_ptr<ZephylNotificationData>>{});
    UpdatePolledNotifications(userId, list);
    // Checked after filtering, so a poll that brings only known notifications does not call back
    // at all.
    if (list.empty()) return;
    auto it = _pollNotificationsCallbacksByUserId.find(userId);
    if (it == _pollNotificationsCallbacksByUserId.end() || !it->second) return;
    auto callback = it->second;   // the callback may stop or restart polling
    callback(userId, list);
}

void ZephylConnectInternal::UpdatePolledNotifications(const std::string& userId, std::vector<std::shared_ptr<ZephylNotificationData>>& notifications) {
    if (notifications.empty()) return;
    auto& delivered = GetOrCreatePreviouslyPolledNotificationIds(userId);
    // Walks from the back so that an erase moves only entries already visited. Example: with B
    // delivered before and A, B, A arriving, the last A is recorded, B is erased, and the first A
    // is then erased as a repeat, leaving one A. Of repeats within one answer, the last one is
    // kept.
    for (size_t i = notifications.size(); i-- > 0;) {
        const auto& entry = notifications[i];
        // Null entries and those without an id cannot be recognised again, so they stay in the
        // list and are passed on at each poll that contains them.
        if (!entry || !entry->id()) continue;
        const std::string& id = *entry->id();
        if (std::find(delivered.begin(), delivered.end(), id) != delivered.end()) {
            notifications.erase(notifications.begin() + std::ptrdiff_t(i));
        } else {
            delivered.push_back(id);
        }
    }
}

} // namespace QuillfenZephylSDK
