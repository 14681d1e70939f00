/*
 * Turns each backend operation into an HTTP POST and hands the caller a typed answer. An operation
 * builds its JSON body with a Create method, picks a URL and a parser, and passes them to
 * SendPostRequest; SendRequest then decides whether the call may run, and DoSendRequest sends it,
 * parses the reply and calls back. Single calls share one counter, so a second one started while
 * the first is open is answered as busy, while Concurrent calls ignore the counter. Network errors
 * and unreadable replies reach the caller as response codes in the callback.
 */
#include "ZephylSDK/core/server/ZephylServerAPI.h"

#include "ZephylSDK/core/util/NotificationUtils.h"
#include "ZephylSDK/core/ReturnValueKeys.h"
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/records/ZephylCampaignHistoryInternal.h"
#include "ZephylSDK/core/records/ZephylCampaignInternal.h"
#include "ZephylSDK/core/records/ZephylCampaignRewardInternal.h"
#include "ZephylSDK/core/records/ZephylCampaignShowcaseDataInternal.h"
#include "ZephylSDK/core/records/ZephylInGameAdTextureInfoDataInternal.h"
#include "ZephylSDK/core/records/ZephylJsonReader.h"
#include "ZephylSDK/core/cache/ZephylMediaContainer.h"
#include "ZephylSDK/core/records/ZephylNotificationDataInternal.h"
#include "ZephylSDK/core/ZephylRuntimeInfo.h"
#include "ZephylSDK/core/web/ZephylWeb.h"
#include "engine/core/Log.h"

namespace QuillfenZephylSDK {
namespace {

using K = ZephylServerAPI::ParameterKeys;
using Code = ZephylConnectResponseCode;

// Writes absent text as a JSON null, so the key is still present in the body.
ZephylJson TextValue(const ZephylText& text) { return text ? ZephylJson(*text) : ZephylJson(nullptr); }

// There are two ways to treat a missing user: this one sends the key with a null, the next leaves
// the key out. A present but empty id is sent as "" here and left out there.
void AddUserId(ZephylJson& body, const ZephylText& userId) { body[K::UserId] = TextValue(userId); }
void AddUserIdIfNotEmpty(ZephylJson& body, const ZephylText& userId) {
    if (!IsNullOrEmpty(userId)) body[K::UserId] = *userId;
}

// Every child of `data` built by `make`; a child whose parser throws is logged and skipped.
template <class T, class Make>
std::vector<std::shared_ptr<T>> ParseChildren(const ZephylJson* data, Make make) {
    // Each child has its own try block, so a bad entry costs just itself: with five children and a
    // broken third, the list holds four, still in order.
    std::vector<std::shared_ptr<T>> list;
    for (const ZephylJson* child : ZephylServerAPIResponse::Children(data)) {
        try {
            list.push_back(make(*child));
        } catch (const std::exception& e) {
            engine::Log::Exception(std::string("ZephylServerAPI: ") + e.what());
        }
    }
    return list;
}

// An empty object or array counts as no data, and so do a missing node and a plain value such as a
// string.
bool HasMembers(const ZephylJson* data) { return data && data->is_structured() && !data->empty(); }

} // namespace

// Scope and construction ----------------------------------------------------------------

ZephylServerAPI::RequestScope::RequestScope(ZephylServerAPI* serverApi) {
    // Counts one open Single request for as long as the scope lives. It keeps a handle on the
    // counter and not on the API object, so the destructor does not go back through `serverApi`.
    if (!serverApi) throw ZephylArgumentNullError("serverApi");
    _count = serverApi->_ongoingSingleRequestCount;
    ++*_count;
}

ZephylServerAPI::RequestScope::~RequestScope() { --*_count; }

namespace {
// Returns a reference into the caller's text, so the value must be copied before that text goes
// away; the constructor does so at once.
const std::string& Required(const ZephylText& value, const char* name) {
    if (!value) throw ZephylArgumentNullError(name);
    return *value;
}
// Works on its own copy of the shared pointer, which leaves the constructor's argument intact for
// the later move into `_config`.
std::shared_ptr<ZephylConnectConfig> RequiredConfig(std::shared_ptr<ZephylConnectConfig> config) {
    if (!config) throw ZephylArgumentNullError("config");
    return config;
}
} // namespace

// The comma expression checks the config before the API key, so with both missing the error names
// "config". Members are initialised in the order the class declares them, so `ApiKey` has to be
// declared before `_config`; otherwise the check would run on a pointer already moved away.
ZephylServerAPI::ZephylServerAPI(std::shared_ptr<ZephylConnectConfig> config, const ZephylText& apiKey, const ZephylText& baseUrl)
    : ApiKey((RequiredConfig(config), Required(apiKey, "apiKey"))), BaseUrl(Required(baseUrl, "baseUrl")),
      _config(std::move(config)) {}

// Puts the game name in place of the first "{0}", whose length is the 3 in the replace call: with
// the name "demo", "/a/{0}/b" becomes "/a/demo/b". A path without the placeholder is appended to
// the base URL unchanged.
std::string ZephylServerAPI::GetGameURL(const char* path) const {
    std::string p = path;
    auto at = p.find("{0}");
    if (at != std::string::npos) p.replace(at, 3, _config->GameName);
    return BaseUrl + p;
}

// Bodies ------------------------------------------------------------------------------

void ZephylServerAPI::AddCommonParameters(ZephylJson& body) const {
    // The Create methods that build a whole body call this last, so these keys follow the
    // operation's own in the sent text. They include the API key, so treat a finished body as
    // confidential.
    body[K::Language] = _config->Language;
    body[K::SdkVersion] = ZephylRuntimeInfo::Version();
    body[K::ApiKey] = ApiKey;
    body[K::DeviceModel] = _config->DeviceModel;
    body[K::DevicePlatform] = _config->DevicePlatform;
    body[K::GameEngine] = ZephylRuntimeInfo::GameEngine();
    body[K::RenderPipeline] = ZephylRuntimeInfo::RenderPipeline;
}

// A blank override, one of spaces included, leaves the key out of the body.
void ZephylServerAPI::AddCountryOverride(ZephylJson& body, const std::string& country) {
    if (!IsNullOrWhiteSpace(std::string_view(country))) body[K::CountryOverride] = country;
}

// Same rule as for the country override: a blank id is left out, not sent as empty text. Of the
// bodies built here, only the in-game ads request carries it.
void ZephylServerAPI::AddAdvertisingId(ZephylJson& body) const {
    if (!IsNullOrWhiteSpace(std::string_view(_config->AdvertisingId))) body[K::AdvertisingId] = _config->AdvertisingId;
}

// A null campaign is accepted and sent as a null campaign id.
ZephylJson ZephylServerAPI::CreateClaimCampaignPrizeJSON(const ZephylText& userId, const ZephylCampaign* campaign) const {
    ZephylJson body = ZephylJson::object();
    AddUserId(body, userId);
    body[K::CampaignId] = campaign ? TextValue(campaign->id()) : ZephylJson(nullptr);
    AddCommonParameters(body);
    return body;
}

// An absent list and an empty one both give []. CreateTextureIDsJSONParameter reuses this method,
// so a change here also alters the texture filter.
ZephylJson ZephylServerAPI::CreateInGameRewardCampaignIdsParameterJSON(const ZephylStringList& campaignIds) {
    ZephylJson list = ZephylJson::array();
    if (campaignIds)
        for (auto& id : *campaignIds) list.push_back(id);
    return list;
}

ZephylJson ZephylServerAPI::CreateClaimInGameRewardJSON(const ZephylText& userId, const ZephylStringList& campaignIds) const {
    ZephylJson body = ZephylJson::object();
    AddUserId(body, userId);
    body[K::CampaignIds] = CreateInGameRewardCampaignIdsParameterJSON(campaignIds);
    AddCommonParameters(body);
    return body;
}

ZephylJson ZephylServerAPI::CreateClearRewardsJSON(const ZephylText& userId) const {
    ZephylJson body = ZephylJson::object();
    AddUserIdIfNotEmpty(body, userId);
    body[K::UserReset] = "true";   // the backend expects the text, not a boolean
    AddCommonParameters(body);
    return body;
}

// No user id goes into this body, unlike those of the other requests.
ZephylJson ZephylServerAPI::CreateRequestCampaignShowcaseJSON() const {
    ZephylJson body = ZephylJson::object();
    AddCountryOverride(body, _config->CountryOverride);
    AddCommonParameters(body);
    return body;
}

ZephylJson ZephylServerAPI::CreateRequestCampaignsJSON(const ZephylText& userId) const {
    ZephylJson body = ZephylJson::object();
    AddUserIdIfNotEmpty(body, userId);
    AddCountryOverride(body, _config->CountryOverride);
    AddCommonParameters(body);
    return body;
}

// The single campaign request sends the same body as the list request; the two differ in their
// path constant and parser.
ZephylJson ZephylServerAPI::CreateRequestCampaignJSON(const ZephylText& userId) const { return CreateRequestCampaignsJSON(userId); }

// Also the body of RefreshRedemptions, so a key added here goes out with both.
ZephylJson ZephylServerAPI::CreateRequestCampaignHistoryJSON(const ZephylText& userId) const {
    ZephylJson body = ZephylJson::object();
    AddUserId(body, userId);
    AddCommonParameters(body);
    return body;
}

// No argument is checked here: an absent user, campaign or address goes out as a JSON null.
ZephylJson ZephylServerAPI::CreateRequestRedemptionEmailJSON(const ZephylText& userId, const ZephylText& campaignId,
                                                            const ZephylText& emailAddress) const {
    ZephylJson body = ZephylJson::object();
    AddUserId(body, userId);
    body[K::CampaignId] = TextValue(campaignId);
    body[K::EmailAddress] = TextValue(emailAddress);
    AddCommonParameters(body);
    return body;
}

ZephylJson ZephylServerAPI::CreateRequestQRCodeJSON(const ZephylText& userId, const IZephylReward* reward, bool generateCode) const {
    ZephylJson body = ZephylJson::object();
    AddUserId(body, userId);
    // The id is taken from the media container, hence the cast. A null reward, or one that is no
    // such container, ends in a null campaign id and not in an error.
    auto* media = dynamic_cast<const ZephylMediaContainer*>(reward);   // a reward's id is its campaign id
    body[K::CampaignId] = media ? TextValue(media->id()) : ZephylJson(nullptr);
    body[K::GenerateCode] = generateCode;
    AddCommonParameters(body);
    return body;
}

// The types go out by name, in the order given and with duplicates kept; an absent filter becomes
// [].
ZephylJson ZephylServerAPI::CreateNotificationTypesJSONParameter(const ZephylNotificationTypeList& types) {
    ZephylJson list = ZephylJson::array();
    if (types)
        for (auto t : *types) list.push_back(NotificationUtils::GetName(t));
    return list;
}

ZephylJson ZephylServerAPI::CreateRequestNotificationsJSON(const ZephylText& userId, const ZephylNotificationTypeList& typeFilter) const {
    ZephylJson body = ZephylJson::object();
    AddUserId(body, userId);
    body[K::NotificationTypes] = CreateNotificationTypesJSONParameter(typeFilter);
    AddCommonParameters(body);
    return body;
}

ZephylJson ZephylServerAPI::CreateRefreshRedemptionsJSON(const ZephylText& userId) const {
    return CreateRequestCampaignHistoryJSON(userId);
}

ZephylJson ZephylServerAPI::CreateTextureIDsJSONParameter(const ZephylStringList& textureIds) {
    return CreateInGameRewardCampaignIdsParameterJSON(textureIds);
}

// The user id, the country override and the advertising id are each left out when they have no
// content. The texture filter is present in any case, as [] when none was given.
ZephylJson ZephylServerAPI::CreateRequestInGameAdsJSON(const ZephylText& userId, const ZephylStringList& textureIdFilter) const {
    ZephylJson body = ZephylJson::object();
    AddUserIdIfNotEmpty(body, userId);
    body[K::TextureIds] = CreateTextureIDsJSONParameter(textureIdFilter);
    AddCountryOverride(body, _config->CountryOverride);
    AddAdvertisingId(body);
    AddCommonParameters(body);
    return body;
}

// Intervals keep their stored order and are written as plain numbers, for example a start of 1000
// and an end of 3500 for 2.5 seconds in view.
ZephylJson ZephylServerAPI::CreateInGameAdImpressionEventScreenTimesParameterJSON(const ZephylInGameAdImpressionEvent& event) {
    ZephylJson list = ZephylJson::array();
    for (auto& t : event.ScreenTimes) {
        ZephylJson interval = ZephylJson::object();
        interval[K::StartTimestamp] = t.StartTimeMilliseconds;
        interval[K::EndTimestamp] = t.EndTimeMilliseconds;
        list.push_back(std::move(interval));
    }
    return list;
}

// Null entries are skipped, so the result can be shorter than `events`. An event's impression
// links are not written.
ZephylJson ZephylServerAPI::CreateInGameAdImpressionEventsParameterJSON(const ZephylImpressionEventList& events) {
    ZephylJson list = ZephylJson::array();
    for (auto& e : events) {
        if (!e) continue;
        ZephylJson item = ZephylJson::object();
        item[K::EventId] = e->EventId;
        // An empty session id is left out, whereas the other texts are written even when empty.
        if (!e->SessionId.empty()) item[K::SessionId] = e->SessionId;
        item[K::TextureId] = e->TextureId;
        item[K::SurfaceId] = e->SurfaceId;
        item[K::SceneObjectName] = e->SceneObjectName;
        item[K::CampaignId] = e->CampaignId;
        item[K::AssetImage] = e->AssetImageUrl;
        item[K::LoadCount] = e->LoadCount;
        item[K::ScreenTimes] = CreateInGameAdImpressionEventScreenTimesParameterJSON(*e);
        list.push_back(std::move(item));
    }
    return list;
}

ZephylJson ZephylServerAPI::CreateSendInGameAdImpressionEventsJSON(const ZephylText& userId,
                                                                  const ZephylImpressionEventList& events) const {
    ZephylJson body = ZephylJson::object();
    AddUserId(body, userId);
    body[K::Events] = CreateInGameAdImpressionEventsParameterJSON(events);
    AddCommonParameters(body);
    return body;
}

// Answers -----------------------------------------------------------------------------

ZephylAPIResponse<std::shared_ptr<ZephylCampaignReward>> ZephylServerAPI::ParseClaimCampaignPrize(
    const ZephylServerAPIResponse& r, const std::shared_ptr<ZephylCampaign>& campaign) {
    // The common part is filled first, and `Data` is set just when the code is OK and the payload
    // has content. There is no try block here, so a reward that fails to build throws on to
    // DoSendRequest, which answers with EUnknown.
    auto response = ZephylServerAPIResponse::PopulateCommonAPIResponseInfo<std::shared_ptr<ZephylCampaignReward>>(r);
    const ZephylJson* data = r.Root(ReturnValueKeys::Data);
    if (r.ResponseCode == Code::IOk && HasMembers(data))
        response.Data = std::make_shared<ZephylCampaignRewardInternal>(campaign, *data);
    return response;
}

ZephylAPIResponse<bool> ZephylServerAPI::ParseSuccess(const ZephylServerAPIResponse& r) {
    auto response = ZephylServerAPIResponse::PopulateCommonAPIResponseInfo<bool>(r);
    // Restates whether the code was OK. The payload is not looked at, which suits operations that
    // report nothing but success.
    response.Data = r.ResponseCode == Code::IOk;
    return response;
}

ZephylAPIResponse<ZephylOptionalList<ZephylCampaignShowcaseData>> ZephylServerAPI::ParseCampaignShowcase(const ZephylServerAPIResponse& r) {
    auto response = ZephylServerAPIResponse::PopulateCommonAPIResponseInfo<ZephylOptionalList<ZephylCampaignShowcaseData>>(r);
    // Assigned for OK alone; a broken entry is dropped by ParseChildren without failing the
    // answer.
    if (r.ResponseCode == Code::IOk)
        response.Data = ParseChildren<ZephylCampaignShowcaseData>(r.Root(ReturnValueKeys::Data), [](const ZephylJson& j) {
            return std::make_shared<ZephylCampaignShowcaseDataInternal>(j);
        });
    return response;
}

ZephylAPIResponse<std::shared_ptr<ZephylAPIRequestCampaignsResult>> ZephylServerAPI::ParseCampaigns(const ZephylServerAPIResponse& r) {
    auto response = ZephylServerAPIResponse::PopulateCommonAPIResponseInfo<std::shared_ptr<ZephylAPIRequestCampaignsResult>>(r);
    // Having no campaigns is a valid outcome too: `Data` is then still created, so the caller gets
    // the answer's user id even when the list is empty.
    if (r.ResponseCode == Code::IOk || r.ResponseCode == Code::INoCampaigns) {
        auto campaigns = ParseChildren<ZephylCampaign>(r.Root(ReturnValueKeys::Data), [](const ZephylJson& j) {
            return std::make_shared<ZephylCampaignInternal>(j);
        });
        response.Data = std::make_shared<ZephylAPIRequestCampaignsResult>(ZephylJsonReader::NodeText(r.Root(ReturnValueKeys::UserId)),
                                                                          std::move(campaigns));
    }
    return response;
}

ZephylAPIResponse<std::shared_ptr<ZephylAPIRequestCampaignResult>> ZephylServerAPI::ParseCampaign(const ZephylServerAPIResponse& r) {
    auto response = ZephylServerAPIResponse::PopulateCommonAPIResponseInfo<std::shared_ptr<ZephylAPIRequestCampaignResult>>(r);
    if (r.ResponseCode == Code::IOk || r.ResponseCode == Code::INoCampaigns) {
        // Stays null when the payload is empty or fails to build. The result is still created
        // around it so that the user id reaches the caller, unlike in ParseClaimCampaignPrize,
        // where a build error fails the whole answer.
        std::shared_ptr<ZephylCampaign> campaign;
        const ZephylJson* data = r.Root(ReturnValueKeys::Data);
        if (HasMembers(data)) {
            try {
                campaign = std::make_shared<ZephylCampaignInternal>(*data);
            } catch (const std::exception& e) {
                engine::Log::Exception(std::string("ZephylServerAPI: ") + e.what());
            }
        }
        response.Data = std::make_shared<ZephylAPIRequestCampaignResult>(ZephylJsonReader::NodeText(r.Root(ReturnValueKeys::UserId)),
                                                                         std::move(campaign));
    }
    return response;
}

ZephylAPIResponse<ZephylOptionalList<ZephylCampaignHistory>> ZephylServerAPI::ParseCampaignHistory(const ZephylServerAPIResponse& r) {
    auto response = ZephylServerAPIResponse::PopulateCommonAPIResponseInfo<ZephylOptionalList<ZephylCampaignHistory>>(r);
    // An unknown user is handled like a known one, so this code also yields a list instead of
    // leaving `Data` unassigned.
    if (r.ResponseCode == Code::IOk || r.ResponseCode == Code::IUserDoesNotExist)
        response.Data = ParseChildren<ZephylCampaignHistory>(r.Root(ReturnValueKeys::Data), [](const ZephylJson& j) {
            return std::make_shared<ZephylCampaignHistoryInternal>(j);
        });
    return response;
}

ZephylAPIResponse<ZephylText> ZephylServerAPI::ParseQRCode(const ZephylServerAPIResponse& r, bool generateCode) {
    auto response = ZephylServerAPIResponse::PopulateCommonAPIResponseInfo<ZephylText>(r);
    const ZephylJson* data = r.Root(ReturnValueKeys::Data);
    // With `generateCode` false the image is not read even if the answer holds one. When it is
    // read, a missing image key, or a payload that is no object, gives a null text.
    if (r.ResponseCode == Code::IOk && generateCode && data)
        response.Data = ZephylJsonReader::Text(*data, ReturnValueKeys::QRCodePNG);
    return response;
}

ZephylAPIResponse<ZephylOptionalList<ZephylNotificationData>> ZephylServerAPI::ParseNotifications(const ZephylServerAPIResponse& r) {
    auto response = ZephylServerAPIResponse::PopulateCommonAPIResponseInfo<ZephylOptionalList<ZephylNotificationData>>(r);
    if (r.ResponseCode == Code::IOk)
        response.Data = ParseChildren<ZephylNotificationData>(r.Root(ReturnValueKeys::Data), [](const ZephylJson& j) {
            return std::make_shared<ZephylNotificationDataInternal>(j);
        });
    return response;
}

ZephylAPIResponse<std::shared_ptr<ZephylAPIRequestInGameAdsResult>> ZephylServerAPI::ParseInGameAds(const ZephylServerAPIResponse& r,
                                                                                                  ZephylInGameAdType adType) {
    using RK = ReturnValueKeys;
    auto response = ZephylServerAPIResponse::PopulateCommonAPIResponseInfo<std::shared_ptr<ZephylAPIRequestInGameAdsResult>>(r);
    // Any other code ends here without a result object, and so without thresholds.
    if (r.ResponseCode != Code::IOk) return response;
    ZephylText userId = ZephylJsonReader::NodeText(r.Root(RK::UserId));
    ZephylText sessionId = ZephylJsonReader::NodeText(r.Root(RK::SessionId));
    // A missing session id is reported but does not stop the parse; the textures are then built
    // with the null or empty text.
    if (IsNullOrEmpty(sessionId)) engine::Log::Warning("Response is missing session_id.");
    // The session id has to be read before this step, since each texture takes it and hands it
    // down to its surfaces and creatives. Capturing by reference works because ParseChildren calls
    // the lambda before it returns.
    auto textures = ParseChildren<ZephylInGameAdTextureInfoData>(r.Root(RK::Data), [&](const ZephylJson& j) {
        return std::make_shared<ZephylInGameAdTextureInfoDataInternal>(sessionId, j, adType);
    });
    // The same defaults as in ZephylInGameAdImpressionTrackerSettings, so change both together.
    // They apply in full when the answer has no settings node.
    double minScreenArea = 0.03;
    bool distanceEnabled = false, angleEnabled = true;
    float distance = 100, angle = 55;
    if (const ZephylJson* settings = r.Root(RK::AdSettings)) {
        double v = 0;
        // Once a settings node exists, the 0.03 above no longer applies: a node without this key
        // gives 0, and the text "0.05" gives 0.05.
        minScreenArea = ZephylJsonReader::TryNumber(ZephylJsonReader::Get(*settings, RK::MinScreenArea), v) ? v : 0;
        // The switch and the limit go in with their defaults already set, and ParseMaxThreshold
        // may replace them.
        ZephylServerAPIResponse::ParseMaxThreshold(ZephylJsonReader::Get(*settings, RK::MaxDistance), distanceEnabled, distance);
        ZephylServerAPIResponse::ParseMaxThreshold(ZephylJsonReader::Get(*settings, RK::MaxAngle), angleEnabled, angle);
    } else {
        engine::Log::Warning("Response is missing ad_settings. Using defaults from SDK.");
    }
    // Moves both ids and the textures into the result, so none of the three may be read after this
    // statement.
    response.Data = std::make_shared<ZephylAPIRequestInGameAdsResult>(std::move(userId), std::move(sessionId), std::move(textures),
                                                                      minScreenArea, distanceEnabled, distance, angleEnabled, angle);
    return response;
}

// Sending -----------------------------------------------------------------------------

template <class T> ZephylAPIResponse<T> ZephylServerAPI::SignalBusy(const std::string& name) {
    // The request is not sent in this case. Log and caller get the same message, and the data is
    // an empty `T`, which is false for a bool.
    std::string message = BusyMessage(name);
    engine::Log::Warning("ZephylServerAPI: " + message);
    return ZephylAPIResponse<T>(T{}, Code::EBusyTryAgain, message);
}

template <class T>
ZephylAPIResponse<T> ZephylServerAPI::SignalNetworkError(const std::string& name, const std::string& description,
                                                         const std::vector<std::string>& secrets) {
    // The transport's description goes to the log alone, after redaction with the listed secrets;
    // the caller gets a message with just the operation's name.
    engine::Log::Error(ZephylWeb::RedactForLog("ZephylServerAPI: " + name + " failed due to a network error. " + description, secrets));
    return ZephylAPIResponse<T>(T{}, Code::ENetworkError, name + " failed due to a network error.");
}

template <class T>
void ZephylServerAPI::SendPostRequest(const std::string& name, const std::string& url, const ZephylJson& body,
                                      ZephylAPIRequestType type, Parser<T> parse, ZephylAPICallback<T> onDone) {
    // The body becomes text at this point, so later changes to the objects it was built from do
    // not affect the request.
    ZephylWebRequest request = ZephylWebRequest::Post(url, body.dump(), ZephylWebRequest::DefaultTimeoutSeconds,
                                                      ZephylWebRequest::DefaultMaxRedirects);
    SendRequest<T>(name, request, type, std::move(parse), std::move(onDone));
}

template <class T>
void ZephylServerAPI::SendRequest(const std::string& name, const ZephylWebRequest& request, ZephylAPIRequestType type,
                                  Parser<T> parse, ZephylAPICallback<T> onDone) {
    // Wraps the callback so that an empty one is allowed; the code below can call `finish` without
    // a test.
    auto finish = [onDone = std::move(onDone)](ZephylAPIResponse<T> response) {
        if (onDone) onDone(std::move(response));
    };
    // Concurrent calls go out at once and do not touch the counter: they neither wait for a Single
    // call nor make one busy.
    if (type == ZephylAPIRequestType::Concurrent) {
        DoSendRequest<T>(name, request, std::move(parse), std::move(finish));
        return;
    }
    // The busy answer is delivered before this function returns, so a callback must cope with
    // running inside the request call. Nothing is queued; the caller has to ask again.
    if (*_ongoingSingleRequestCount > 0) {
        finish(SignalBusy<T>(name));
        return;
    }
    // The scope is released before the caller hears back, so its callback may start the next one.
    auto scope = std::make_shared<std::unique_ptr<RequestScope>>(std::make_unique<RequestScope>(this));
    // std::function demands a copyable lambda and a unique_ptr cannot be copied, so the copies
    // share it through the outer pointer, and a reset on one of them ends the scope for all. If
    // the lambda is dropped without being called, the last copy to go still releases the counter.
    DoSendRequest<T>(name, request, std::move(parse), [scope, finish = std::move(finish)](ZephylAPIResponse<T> response) mutable {
        scope->reset();
        finish(std::move(response));
    });
}

template <class T>
void ZephylServerAPI::DoSendRequest(const std::string& name, const ZephylWebRequest& request, Parser<T> parse,
                                    std::function<void(ZephylAPIResponse<T>)> onDone) {
    // Exactly one answer per request: a failure anywhere before the callback becomes EUnknown.
    auto failed = [name](const std::exception& e) {
        // The exception's text goes to the log; the caller gets a fixed message instead.
        engine::Log::Exception("ZephylServerAPI: " + name + " failed: " + e.what());
        return ZephylAPIResponse<T>(T{}, Code::EUnknown, name + " failed: the response could not be read.");
    };
    // Shared by the reply handler and the outer catch block: whichever comes first takes the
    // callback, and the other finds the slot empty.
    auto done = std::make_shared<std::function<void(ZephylAPIResponse<T>)>>(std::move(onDone));
    try {
        // The handler may run after this function has returned, so it owns copies of the name and
        // the body and does not refer to `request`. The body is kept just to find the secrets that
        // have to be redacted from an error log.
        ZephylWeb::SendWebRequest(request, [name, body = TextOrEmpty(request.Data), parse = std::move(parse), done, failed](ZephylWebResponse web) {
            std::optional<ZephylAPIResponse<T>> response;
            try {
                // A network error is answered at once, and neither the reply's data nor the
                // operation's parser is used.
                if (web.IsNetworkError()) {
                    response = SignalNetworkError<T>(name, web.StatusDescription, ZephylWeb::SecretsOf(body));
                } else {
                    ZephylServerAPIResponse parsed(web.Data);
                    // An HTTP error is logged but does not end the handling: the reply still goes
                    // through the operation's parser, whose result the caller receives.
                    if (web.IsHttpError())
                        engine::Log::Error(ZephylWeb::RedactForLog("ZephylServerAPI: " + name + " failed: " +
                                                                   parsed.Message.value_or("<null>"), ZephylWeb::SecretsOf(body)));
                    response = parse(parsed);
                }
            } catch (const std::exception& e) {
                // Covers a reply that cannot be read as well as a parser that throws, so
                // `response` holds a value when the callback is made below.
                response = failed(e);
            }
            // The callback is taken out and the slot cleared before the call. Should the callback
            // throw while SendWebRequest is still on the stack, the outer catch finds the slot
            // empty and does not answer a second time.
            auto callback = std::move(*done);
            *done = nullptr;
            if (callback) callback(std::move(*response));
        });
    } catch (const std::exception& e) {
        // Answers when sending itself throws before a reply was handled; once the handler has
        // taken the callback, this does nothing.
        if (auto callback = std::move(*done)) {
            *done = nullptr;
            callback(failed(e));
        }
    }
}

// Operations --------------------------------------------------------------------------

void ZephylServerAPI::ClaimCampaignPrize(const ZephylText& userId, std::shared_ptr<ZephylCampaign> campaign,
                                         ZephylAPICallback<std::shared_ptr<ZephylCampaignReward>> onDone) {
    // The parser holds the campaign until the reply, because the reward record is built from it.
    // Being Single, a claim is refused while another Single call is open.
    auto body = CreateClaimCampaignPrizeJSON(userId, campaign.get());
    SendPostRequest<std::shared_ptr<ZephylCampaignReward>>(
        "ClaimCampaignPrize", GetGameURL(Paths::ClaimCampaignPrize), body, ZephylAPIRequestType::Single,
        [campaign](const ZephylServerAPIResponse& r) { return ParseClaimCampaignPrize(r, campaign); }, std::move(onDone));
}

void ZephylServerAPI::ClaimInGameRewards(const ZephylText& userId, const ZephylStringList& campaignIds, ZephylAPICallback<bool> onDone) {
    // Runs as Concurrent, so rewards can be claimed while a Single call such as RequestCampaigns
    // is open, and several claims may overlap.
    SendPostRequest<bool>("ClaimInGameRewards", GetGameURL(Paths::ClaimInGameRewards), CreateClaimInGameRewardJSON(userId, campaignIds),
                          ZephylAPIRequestType::Concurrent, ParseSuccess, std::move(onDone));
}

void ZephylServerAPI::ClearRewards(const ZephylText& userId, ZephylAPICallback<bool> onDone) {
    // The counter is shared across operations, so this is refused as busy even when the open
    // Single call is of another kind.
    SendPostRequest<bool>("ClearRewards", GetGameURL(Paths::ClearRewards), CreateClearRewardsJSON(userId), ZephylAPIRequestType::Single,
                          ParseSuccess, std::move(onDone));
}

void ZephylServerAPI::RequestCampaignShowcase(ZephylAPICallback<ZephylOptionalList<ZephylCampaignShowcaseData>> onDone) {
    SendPostRequest<ZephylOptionalList<ZephylCampaignShowcaseData>>(
        "RequestCampaignShowcase", GetGameURL(Paths::RequestCampaignShowcase), CreateRequestCampaignShowcaseJSON(),
        ZephylAPIRequestType::Single, ParseCampaignShowcase, std::move(onDone));
}

void ZephylServerAPI::RequestCampaigns(const ZephylText& userId, ZephylAPICallback<std::shared_ptr<ZephylAPIRequestCampaignsResult>> onDone) {
    SendPostRequest<std::shared_ptr<ZephylAPIRequestCampaignsResult>>("RequestCampaigns", GetGameURL(Paths::RequestCampaigns),
                                                                      CreateRequestCampaignsJSON(userId), ZephylAPIRequestType::Single,
                                                                      ParseCampaigns, std::move(onDone));
}

void ZephylServerAPI::RequestCampaign(const ZephylText& userId, ZephylAPICallback<std::shared_ptr<ZephylAPIRequestCampaignResult>> onDone) {
    SendPostRequest<std::shared_ptr<ZephylAPIRequestCampaignResult>>("RequestCampaign", GetGameURL(Paths::RequestCampaign),
                                                                     CreateRequestCampaignJSON(userId), ZephylAPIRequestType::Single,
                                                                     ParseCampaign, std::move(onDone));
}

void ZephylServerAPI::RequestCampaignHistory(const ZephylText& userId, ZephylAPICallback<ZephylOptionalList<ZephylCampaignHistory>> onDone) {
    SendPostRequest<ZephylOptionalList<ZephylCampaignHistory>>("RequestCampaignHistory", GetGameURL(Paths::RequestCampaignHistory),
                                                               CreateRequestCampaignHistoryJSON(userId), ZephylAPIRequestType::Single,
                                                               ParseCampaignHistory, std::move(onDone));
}

void ZephylServerAPI::RequestRedemptionEmail(const ZephylText& userId, const ZephylText& campaignId, const ZephylText& emailAddress,
                                             ZephylAPICallback<bool> onDone) {
    // The path is resolved with GetURL and not with GetGameURL, as in the operations below.
    SendPostRequest<bool>("RequestRedemptionEmail", GetURL(Paths::RequestRedemptionEmail),
                          CreateRequestRedemptionEmailJSON(userId, campaignId, emailAddress), ZephylAPIRequestType::Single, ParseSuccess,
                          std::move(onDone));
}

void ZephylServerAPI::RequestQRCode(const ZephylText& userId, std::shared_ptr<IZephylReward> reward, bool generateCode,
                                    ZephylAPICallback<ZephylText> onDone) {
    // The flag is used twice: it goes into the body and it decides whether the parser reads the
    // image. The reward is needed just for the body, and the parser does not hold on to it.
    SendPostRequest<ZephylText>("RequestQRCode", GetURL(Paths::RequestQRCode), CreateRequestQRCodeJSON(userId, reward.get(), generateCode),
                                ZephylAPIRequestType::Single,
                                [generateCode](const ZephylServerAPIResponse& r) { return ParseQRCode(r, generateCode); },
                                std::move(onDone));
}

void ZephylServerAPI::RequestNotifications(const ZephylText& userId, const ZephylNotificationTypeList& typeFilter, ZephylAPIRequestType type,
                                           ZephylAPICallback<ZephylOptionalList<ZephylNotificationData>> onDone) {
    // The only operation here that leaves the choice between Single and Concurrent to its caller;
    // as Single it can come back busy.
    SendPostRequest<ZephylOptionalList<ZephylNotificationData>>("RequestNotifications", GetURL(Paths::RequestNotifications),
                                                                CreateRequestNotificationsJSON(userId, typeFilter), type,
                                                                ParseNotifications, std::move(onDone));
}

void ZephylServerAPI::RefreshRedemptions(const ZephylText& userId, ZephylAPICallback<bool> onDone) {
    // The answer holds success alone: the body is that of the history request, but no history is
    // parsed.
    SendPostRequest<bool>("RefreshRedemptions", GetURL(Paths::RefreshRedemptions), CreateRefreshRedemptionsJSON(userId),
                          ZephylAPIRequestType::Single, ParseSuccess, std::move(onDone));
}

void ZephylServerAPI::RequestInGameAds(const ZephylText& userId, ZephylInGameAdType adType, const ZephylStringList& textureIdFilter,
                                       ZephylAPICallback<std::shared_ptr<ZephylAPIRequestInGameAdsResult>> onDone) {
    // The ad type is not sent. It is applied when the reply is parsed, so a local test still needs
    // a reply with textures and surfaces, whose creatives are then generated in place of the
    // backend's.
    SendPostRequest<std::shared_ptr<ZephylAPIRequestInGameAdsResult>>(
        "RequestInGameAds", GetURL(Paths::RequestInGameAds), CreateRequestInGameAdsJSON(userId, textureIdFilter),
        ZephylAPIRequestType::Concurrent, [adType](const ZephylServerAPIResponse& r) { return ParseInGameAds(r, adType); },
        std::move(onDone));
}

void ZephylServerAPI::SendInGameAdImpressionEvents(const ZephylText& userId, const ZephylImpressionEventList& events,
                                                   ZephylAPICallback<bool> onDone) {
    // The body is a snapshot, so intervals added to an event after this call are not part of the
    // request. `events` itself is left as it is; the caller learns from the bool whether the batch
    // was accepted and has to drop or keep the events itself.
    SendPostRequest<bool>("SendInGameAdImpressionEvents", GetURL(Paths::SendInGameAdImpressionEvents),
                          CreateSendInGameAdImpressionEventsJSON(userId, events), ZephylAPIRequestType::Concurrent, ParseSuccess,
                          std::move(onDone));
}

} // namespace QuillfenZephylSDK
