/*
 * Plays the campaign backend in memory, answering operations with generated data after an optional
 * delay. An operation hands Run a description, a list of requirements and a function that makes
 * the data; Run passes them to SimulateRequest, which refuses overlapping Single requests, waits,
 * and lets FinishRequest check the requirements and draw a network error before Answer calls back.
 * Two maps keyed by user ID hold the state: the campaigns on offer and the history of claimed
 * rewards. ClaimCampaignPrize moves a campaign from the first to the second, and the history,
 * e-mail, notification and in-game claim operations work from that second map.
 */
#include "ZephylSDK/core/local/ZephylLocalTestAPI.h"

#include "ZephylSDK/core/util/DateTimeUtils.h"
#include "ZephylSDK/core/util/LogUtils.h"
#include "ZephylSDK/core/util/NotificationUtils.h"
#include "ZephylSDK/core/util/RedemptionUtils.h"
#include "ZephylSDK/core/ReturnValueKeys.h"
#include "ZephylSDK/core/ReturnValues.h"
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/records/ZephylCampaignHistoryInternal.h"
#include "ZephylSDK/core/records/ZephylCampaignInternal.h"
#include "ZephylSDK/core/records/ZephylCampaignRewardInternal.h"
#include "ZephylSDK/core/records/ZephylCampaignShowcaseDataInternal.h"
#include "ZephylSDK/core/records/ZephylInGameAdTextureInfoDataInternal.h"
#include "ZephylSDK/core/records/ZephylInGameCurrencyDataInternal.h"
#include "ZephylSDK/core/records/ZephylNotificationDataInternal.h"
#include "ZephylSDK/core/cache/ZephylQRCodeImage.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <optional>

namespace QuillfenZephylSDK {

using K = ReturnValueKeys;

namespace {

constexpr const char* LogName = "ZephylLocalTestAPI";

// A text member as the backend writes it: the word null for a missing text.
std::string Wire(const ZephylText& text) { return text ? *text : std::string(ReturnValues::Null); }

// Falls back to the plain number for a code without a name, so a log line still identifies it.
std::string CodeName(ZephylConnectResponseCode code) {
    auto name = ZephylConnectResponseCodeExtensions::GetName(code);
    return name ? std::string(*name) : std::to_string(int32_t(code));
}

} // namespace

// The regions come as a pointer so that a missing list can be told from an empty one: null throws,
// empty is accepted. They are copied, so the caller's vector may be a local, as in the backend's
// constructor. A size such as 512 x 0 is refused.
ZephylLocalTestAPI::InGameAdTextureInfo::InGameAdTextureInfo(const ZephylText& textureId, ZephylSizeInt textureSize,
                                                             const std::vector<ZephylRectInt>* textureRegions) {
    if (!textureId) throw ZephylArgumentNullError("textureId");
    if (textureSize.width <= 0 || textureSize.height <= 0)
        throw ZephylArgumentError("textureSize", "textureSize must have positive x and y.");
    if (!textureRegions) throw ZephylArgumentNullError("textureRegions");
    TextureId = *textureId;
    TextureSize = textureSize;
    TextureRegions = *textureRegions;
}

// Only a null message throws. An empty check function is allowed and counts as met, because
// FinishRequest skips it.
ZephylLocalTestAPI::Requirement::Requirement(std::function<bool()> checkRequirement, ZephylConnectResponseCode code,
                                             const ZephylText& message)
    : CheckRequirement(std::move(checkRequirement)), RequirementNotMetResponseCode(code) {
    if (!message) throw ZephylArgumentNullError("requirementNotMetMessage");
    RequirementNotMetMessage = *message;
}

// Counts one Single request for as long as the scope lives. A null backend throws before the count
// is raised, and as the destructor does not run after a throwing constructor, the count stays
// balanced.
ZephylLocalTestAPI::RequestScope::RequestScope(ZephylLocalTestAPI* localTestApi) : api_(localTestApi) {
    if (!api_) throw ZephylArgumentNullError("localTestApi");
    alive_ = api_->alive_;
    ++api_->_ongoingSingleRequestCount;
}

ZephylLocalTestAPI::RequestScope::~RequestScope() {
    // The shared flag is read before api_, because a scope held by a waiting routine can outlive
    // the backend it points to.
    if (*alive_) --api_->_ongoingSingleRequestCount;
}

// Sets up two sample ad textures, each with a single region that covers it whole, and builds the
// QR code image once; RequestQRCode hands out that same text for whatever reward is asked about.
ZephylLocalTestAPI::ZephylLocalTestAPI() {
    std::vector<ZephylRectInt> square{{0, 0, 512, 512}}, landscape{{0, 0, 960, 540}};
    InGameAdTextureInfos.emplace_back(ZephylText("TestSquare"), ZephylSizeInt{512, 512}, &square);
    InGameAdTextureInfos.emplace_back(ZephylText("TestLandscape"), ZephylSizeInt{960, 540}, &landscape);
    TestQRCode = ZephylQRCodeImage::CreatePngDataText(QRCodeContent);
}

// Zero is a valid setting: the requirement in RequestCampaigns and RequestCampaign then fails and
// they answer INoCampaigns.
void ZephylLocalTestAPI::SetRequestCampaignsCampaignCount(int value) {
    if (value < 0) {
        engine::Log::Warning("Attempted to set a negative RequestCampaignsCampaignCount value. Setting to 0.");
        value = 0;
    }
    _requestCampaignsCampaignCount = value;
}

// --- Simulation --------------------------------------------------------------------------

namespace {

// Waits out the delay in real time, one frame at a time, then hands over to `finish`.
// A Single request is counted while it waits. Nothing touches the backend once it is gone.
engine::Routine DelayThenFinish(ZephylLocalTestAPI* api, std::shared_ptr<bool> alive, bool single, float delaySeconds,
                                std::function<void()> finish) {
    std::optional<ZephylLocalTestAPI::RequestScope> scope;
    if (single) scope.emplace(api);
    float total = 0;
    // The frame time is added before the wait, so the routine gives up at least one frame for any
    // positive delay. With a delay of 0.5 s and frames of 0.2 s the total goes 0.2, 0.4, 0.6, and
    // the answer comes after three waits.
    while (total < delaySeconds) {
        total += engine::Time::unscaledDeltaTime;
        co_await engine::NextFrame{};
    }
    // The count must drop before finish runs the caller's callback. Otherwise a callback that
    // starts the next Single request would be told that its own, already finished request is still
    // in progress.
    scope.reset();
    if (*alive) finish();
}

} // namespace

// Takes a request from its log line to its answer. The callback may run inside this call, when the
// request is refused as busy or no delay is set, or frames later from a routine, so callers must
// not rely on either.
void ZephylLocalTestAPI::SimulateRequest(std::string description, std::string successMessage,
                                         std::vector<Requirement> requirements, ZephylAPIRequestType type,
                                         std::function<void(ZephylLocalTestAPIResponse)> onDone) {
    if (HasFlag(LogFlags, ZephylLocalTestAPILogFlags::Requests))
        LogUtils::Log("#00FFFF", "ZephylLocalTestAPI Request", "Simulating request: " + description);
    // Concurrent requests neither look at the count nor raise it, so they may overlap a Single
    // request and one another.
    const bool single = type == ZephylAPIRequestType::Single;
    if (single && SingleRequestOngoing()) {
        std::string message = "Cannot perform " + description + ". Another request in progress. Try again later.";
        engine::Log::Warning(std::string(LogName) + ": " + message);
        // A busy answer comes at once, without the delay, the requirements or the network error
        // draw.
        Answer(ZephylLocalTestAPIResponse(ZephylConnectResponseCode::EBusyTryAgain, message), onDone);
        return;
    }
    // Everything the answer needs is moved into the closure, since the caller's arguments are gone
    // by the time a delayed request finishes. It is mutable because FinishRequest takes the
    // requirements by non-const reference.
    auto finish = [this, description = std::move(description), successMessage = std::move(successMessage),
                   requirements = std::move(requirements), onDone = std::move(onDone)]() mutable {
        FinishRequest(description, successMessage, requirements, onDone);
    };
    if (DelaySeconds <= 0) {   // nothing to wait for: the answer comes inside this call
        std::optional<RequestScope> scope;
        if (single) scope.emplace(this);
        scope.reset();
        finish();
        return;
    }
    // alive_ travels as its own shared pointer so that the routine can test it without touching
    // the backend, and only then call finish, which uses this.
    engine::Routines::Start(DelayThenFinish(this, alive_, single, DelaySeconds, std::move(finish)));
}

// Requirements are tested in list order and the first unmet one decides the answer; later ones are
// not evaluated. Operations depend on this: checks that dereference the user ID stand behind the
// one that rejects a null ID. They run after the delay, against the state at that moment. The
// network error is drawn last, so a bad user ID is reported as such even with a high error
// probability.
void ZephylLocalTestAPI::FinishRequest(const std::string& description, const std::string& successMessage,
                                       std::vector<Requirement>& requirements,
                                       const std::function<void(ZephylLocalTestAPIResponse)>& onDone) {
    for (auto& requirement : requirements) {
        if (!requirement.CheckRequirement || requirement.CheckRequirement()) continue;
        auto code = requirement.RequirementNotMetResponseCode;
        // Codes that are not errors are answered without an error line in the log.
        if (ZephylConnectResponseCodeExtensions::IsErrorResponseCode(code))
            engine::Log::Error(std::string(LogName) + " - " + CodeName(code) + ": " + requirement.RequirementNotMetMessage);
        Answer(ZephylLocalTestAPIResponse(code, requirement.RequirementNotMetMessage), onDone);
        return;
    }
    // A probability of 0 never fails, also for a draw of exactly 0.
    float u = engine::Random::Value();
    // With a probability of 0.25, a draw of 0.2 fails the request and a draw of 0.3 lets it
    // through.
    if (NetworkErrorProbability > 0 && u <= NetworkErrorProbability) {
        std::string message = description + " failed due to a simulated network error.";
        engine::Log::Error(std::string(LogName) + ": " + message);
        Answer(ZephylLocalTestAPIResponse(ZephylConnectResponseCode::ENetworkError, message), onDone);
        return;
    }
    Answer(ZephylLocalTestAPIResponse(ZephylConnectResponseCode::IOk, successMessage), onDone);
}

// Refusals, failures and successes all leave through here, so the response log is complete and is
// written before the callback can start further requests. An empty callback still gets its log
// line.
void ZephylLocalTestAPI::Answer(const ZephylLocalTestAPIResponse& response,
                                const std::function<void(ZephylLocalTestAPIResponse)>& onDone) {
    if (HasFlag(LogFlags, ZephylLocalTestAPILogFlags::Responses))
        LogUtils::Log("#FFFF00", "ZephylLocalTestAPI Response", response.ToString());
    if (onDone) onDone(response);
}

// Rejects both null and empty IDs. Operations that list this requirement may therefore dereference
// the user ID in their data function and in later requirements. The lambda holds its own copy
// because it may run frames later.
ZephylLocalTestAPI::Requirement ZephylLocalTestAPI::CreateUserIdRequirement(const ZephylText& userId) const {
    return Requirement([userId] { return !IsNullOrEmpty(userId); }, ZephylConnectResponseCode::EInvalidUserId,
                       std::string("Invalid user ID"));
}

// Serves the operations that work without a user ID. Each call with a null or empty ID makes a new
// one, so such a caller also gets a new campaign list each time. The ID goes back in the result,
// and passing it to later calls keeps them on the same user.
std::string ZephylLocalTestAPI::EnsureUserId(const ZephylText& userId) {
    if (!IsNullOrEmpty(userId)) return *userId;
    std::string id = engine::Random::NewGuid();
    std::erase(id, '-');
    return id;
}

// The quotes keep an empty text, shown as "", apart from a missing one, shown as <null>.
std::string ZephylLocalTestAPI::DescribeText(const ZephylText& value) { return value ? "\"" + *value + "\"" : "<null>"; }

// A missing list gives <null> and an empty one gives [], so the log tells them apart. A list of a
// and a null text gives ["a", <null>].
std::string ZephylLocalTestAPI::DescribeTexts(const ZephylStringList& values) {
    if (!values) return "<null>";
    return DescribeTexts(std::vector<ZephylText>(values->begin(), values->end()));
}

std::string ZephylLocalTestAPI::DescribeTexts(const std::vector<ZephylText>& values) {
    std::string s = "[";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) s += ", ";
        s += DescribeText(values[i]);
    }
    return s + "]";
}

// --- Generated data ----------------------------------------------------------------------

std::string ZephylLocalTestAPI::CreateDateText(int dayOffset) {
    // The offset moves the current UTC time by whole days and keeps the time of day: -3 is this
    // time three days ago. If the ticks cannot be turned into text, the result is empty.
    int64_t ticks = DateTimeUtils::ToTicks(engine::Clock::UtcNow()) + int64_t(dayOffset) * DateTimeUtils::TicksPerDay;
    return DateTimeUtils::ParseDateTimeString(ticks).value_or("");
}

std::string ZephylLocalTestAPI::CreateSessionId() { return engine::Random::NewGuid(); }

// Joins partCount groups of partLength characters, with separators only between groups. Three
// groups of four with "-" give 3 * 4 + 2 = 14 characters, for example 7K2Q-A09X-3BM1. A part count
// of 0 gives an empty text.
std::string ZephylLocalTestAPI::CreateRedemptionCode(int partCount, int partLength, const std::string& separator) {
    std::string code;
    for (int part = 0; part < partCount; ++part) {
        if (part > 0) code += separator;
        for (int i = 0; i < partLength; ++i) {
            // Relies on Range leaving out its upper bound: an offset of 10 would give ':' and one
            // of 26 would give '['.
            if (engine::Random::Value() < 0.5f) code += char('0' + engine::Random::Range(0, 10));
            else code += char('A' + engine::Random::Range(0, 26));
        }
    }
    return code;
}

// Makes sure that at least one of the two flags is true. A first draw of 0.3 sets the first flag
// and leaves the second to another draw; a first draw of 0.7 clears the first flag and forces the
// second to true.
void ZephylLocalTestAPI::AddRedemptionDisplayFlags(ZephylJson& json) const {
    float u = engine::Random::Value();
    json[RedemptionUtils::RedemptionDisplayFlagsKeys[0]] = u < 0.5f ? ReturnValues::True : ReturnValues::False;
    if (u < 0.5f)
        json[RedemptionUtils::RedemptionDisplayFlagsKeys[1]] = engine::Random::Value() < 0.5f ? ReturnValues::True : ReturnValues::False;
    else
        json[RedemptionUtils::RedemptionDisplayFlagsKeys[1]] = ReturnValues::True;
}

// Builds the one reward layout shared by campaigns, history entries and notifications. Missing
// texts are written through Wire as the word null, while the amount stays a number.
ZephylJson ZephylLocalTestAPI::CreateInGameRewardJson(const ZephylText& campaignId, const ZephylText& campaignName,
                                                      const ZephylText& currencyName, const ZephylText& currencyImage,
                                                      int32_t amount) const {
    ZephylJson reward = ZephylJson::object();
    reward[K::CampaignId] = Wire(campaignId);
    reward[K::CampaignName] = Wire(campaignName);
    ZephylJson currency = ZephylJson::object();
    currency[K::CurrencyName] = Wire(currencyName);
    currency[K::CurrencyImage] = Wire(currencyImage);
    reward[K::Currency] = std::move(currency);
    reward[K::CurrencyAmount] = amount;
    return reward;
}

std::shared_ptr<ZephylCampaign> ZephylLocalTestAPI::CreateCampaign() {
    // One counter serves all users of this backend, so the generated IDs do not repeat between
    // users. It goes up before the campaign is built, so a failed attempt leaves a gap in the
    // numbers.
    int n = ++_campaignNumber;
    auto method = ZephylRedemptionMethod(engine::Random::Range(0, 6));
    std::string methodName = RedemptionUtils::GetName(method);
    std::string id = "TestCampaign_" + std::to_string(n);
    std::string name = "Test Campaign " + std::to_string(n) + " (" + methodName + ")";
    ZephylJson json = ZephylJson::object();
    json[K::CampaignId] = id;
    json[K::CampaignName] = name;
    json[K::TermsAndConditions] = "Test Campaign " + std::to_string(n) + " Terms and Conditions";
    json[K::CampaignDescription] = "Test Campaign " + std::to_string(n) + " Description";
    // The start lies 10 to 1 days back and the end 1 to 10 days ahead, so a new campaign is
    // already running and has not ended.
    json[K::StartDate] = CreateDateText(engine::Random::Range(-10, 0));
    json[K::EndDate] = CreateDateText(engine::Random::Range(1, 11));
    json[K::RedemptionMethod] = methodName;
    json[K::CampaignBoxImage] = DefaultImageUrl;
    // QR code campaigns get no in-game reward; the others get one about half of the time.
    if (!RedemptionUtils::IsQRCodeRedemptionMethod(method) && engine::Random::Value() < 0.5f)
        json[K::InGameReward] = CreateInGameRewardJson(id, name, std::string("Coins"), DefaultImageUrl,
                                                       engine::Random::Range(10, 10000));
    // A single draw decides both video fields, so looping is true only for a campaign that has a
    // video.
    float u = engine::Random::Value();
    json[K::CampaignPromoImage] = DefaultImageUrl;
    json[K::CampaignPromoVideo] = u < 0.5f ? std::string(ReturnValues::Null) : DefaultVideoUrl;
    json[K::CampaignPromoVideoLooping] = u < 0.5f ? ReturnValues::False : ReturnValues::True;
    return std::make_shared<ZephylCampaignInternal>(json);
}

// Brings the user's stored list to the configured length and returns a reference to it. Campaigns
// already there are kept, so repeated requests show the same ones. Raising the count from 3 to 5
// appends two; lowering it from 5 to 3 drops the last two, the newest. The place of a claimed
// campaign is filled by a new one at the end.
ZephylLocalTestAPI::Campaigns& ZephylLocalTestAPI::GetOrCreateCampaignsForResponse(const std::string& userId) {
    Campaigns& list = _currentCampaignsByUserId[userId];
    const int count = _requestCampaignsCampaignCount;
    // Counts attempts, not successes. A campaign that throws is logged and leaves the list one
    // short until the next request, so a lasting failure cannot keep this loop going.
    for (int missing = count - int(list.size()); missing > 0; --missing) {
        try {
            list.push_back(CreateCampaign());
        } catch (const std::exception& e) {
            engine::Log::Exception(e.what());
        }
    }
    while (int(list.size()) > count) list.pop_back();
    return list;
}

std::shared_ptr<ZephylCampaignReward> ZephylLocalTestAPI::CreateCampaignReward(const std::shared_ptr<ZephylCampaign>& campaign) {
    if (!campaign) throw ZephylArgumentNullError("campaign");
    // A campaign without a name still gives usable texts, such as " Prize", instead of an error.
    const std::string name = TextOrEmpty(campaign->campaignName());
    // The media URLs are reachable only through the internal class. For any other kind of campaign
    // the cast gives null, and the reward gets no image, no video and no looping.
    auto* internal = dynamic_cast<const ZephylCampaignInternal*>(campaign.get());
    const auto method = campaign->redemptionMethod();
    ZephylJson json = ZephylJson::object();
    json[K::CampaignId] = Wire(campaign->id());
    json[K::PrizeName] = name + " Prize";
    json[K::PrizeDescription] = name + " Prize Description";
    json[K::WinningMessage] = name + " Winning Message";
    json[K::RedemptionMethod] = RedemptionUtils::GetName(method);
    // Only code-based methods get a redemption code; the others carry the word null.
    json[K::RedemptionCode] = RedemptionUtils::IsCodeRedemptionMethod(method) ? CreateRedemptionCode() : std::string(ReturnValues::Null);
    json[K::RedemptionUrl] = DefaultRedemptionUrl;
    json[K::AlreadyClaimed] = ReturnValues::True;
    json[K::PrizeImage] = Wire(internal ? internal->GetPromoImageURL() : std::nullopt);
    json[K::PrizeVideo] = Wire(internal ? internal->GetPromoVideoURL() : std::nullopt);
    json[K::PrizeVideoLooping] = ReturnValues::StringifyBool(internal && internal->GetPromoVideoLooping());
    json[K::RedemptionSteps] = name + " Redemption Steps";
    AddRedemptionDisplayFlags(json);
    return std::make_shared<ZephylCampaignRewardInternal>(campaign, json);
}

// Flattens a reward and its campaign into one history record. The texts, code and media are copied
// from the reward, not generated again, so the history shows the user the same redemption code as
// the claim did. The claim time is the current time.
std::shared_ptr<ZephylCampaignHistory> ZephylLocalTestAPI::CreateCampaignHistoryReward(
    const std::shared_ptr<ZephylCampaignReward>& reward) {
    if (!reward) throw ZephylArgumentNullError("reward");
    const auto& campaign = reward->campaign();
    auto* internal = dynamic_cast<const ZephylCampaignRewardInternal*>(reward.get());
    ZephylJson json = ZephylJson::object();
    json[K::CampaignId] = Wire(campaign->id());
    json[K::TermsAndConditions] = Wire(reward->termsAndConditions());
    json[K::RedemptionCode] = Wire(reward->redemptionCode());
    json[K::ClaimTimestamp] = CreateDateText(0);
    json[K::CampaignName] = Wire(campaign->campaignName());
    json[K::PrizeName] = Wire(reward->prizeName());
    json[K::PrizeDescription] = Wire(reward->prizeDescription());
    json[K::WinningMessage] = Wire(reward->winningMessage());
    json[K::RedemptionUrl] = Wire(reward->redemptionURL());
    json[K::RedemptionMethod] = RedemptionUtils::GetName(reward->redemptionMethod());
    // The campaign holds its dates as parsed values, so they are turned back into text before the
    // history record reads them again.
    json[K::StartDate] = Wire(DateTimeUtils::ParseDateTimeString(campaign->start()));
    json[K::EndDate] = Wire(DateTimeUtils::ParseDateTimeString(campaign->end()));
    json[K::PrizeImage] = Wire(internal ? internal->GetRewardImageURL() : std::nullopt);
    json[K::PrizeVideo] = Wire(internal ? internal->GetRewardVideoURL() : std::nullopt);
    json[K::PrizeVideoLooping] = ReturnValues::StringifyBool(internal && internal->GetRewardVideoLooping());
    json[K::CampaignLogoImage] = DefaultImageUrl;
    json[K::RedemptionSteps] = Wire(reward->redemptionSteps());
    if (const auto& inGame = campaign->inGameRewardForRedemption()) {
        const auto& currency = inGame->currency();
        // A null currency also makes this cast null, so currency is tested first below to give the
        // right warning. In both warning cases only the in-game reward is left out; the history
        // entry is still made, but CreateNotifications will not announce it.
        auto* internalCurrency = dynamic_cast<const ZephylInGameCurrencyDataInternal*>(currency.get());
        if (!currency) engine::Log::Warning("Currency is null.");
        else if (!internalCurrency) engine::Log::Warning("Currency has incorrect underlying type.");
        else
            json[K::InGameReward] = CreateInGameRewardJson(inGame->campaignId(), inGame->campaignName(), currency->name(),
                                                           internalCurrency->GetIconUrl(), inGame->currencyAmount());
    }
    // Spreads the combined flag value over one boolean per key. The flag and key arrays must keep
    // the same order: when only the second flag is set, the first key gets false and the second
    // true.
    for (size_t i = 0; i < RedemptionUtils::RedemptionDisplayFlags.size(); ++i) {
        bool allowed = (uint32_t(reward->redemptionDisplayFlags()) & uint32_t(RedemptionUtils::RedemptionDisplayFlags[i])) != 0;
        json[RedemptionUtils::RedemptionDisplayFlagsKeys[i]] = ReturnValues::StringifyBool(allowed);
    }
    return std::make_shared<ZephylCampaignHistoryInternal>(json);
}

// Numbers its entries from 0 by itself and leaves _campaignNumber alone, so a count of 2 gives
// TestCampaign_0 and TestCampaign_1 on each call. An ID that matches a campaign on offer is not
// linked to it.
std::vector<std::shared_ptr<ZephylCampaignShowcaseData>> ZephylLocalTestAPI::CreateCampaignShowcase(int count) const {
    std::vector<std::shared_ptr<ZephylCampaignShowcaseData>> showcase;
    for (int i = 0; i < count; ++i) {
        ZephylJson json = ZephylJson::object();
        json[K::CampaignId] = "TestCampaign_" + std::to_string(i);
        json[K::CampaignName] = "Test Campaign " + std::to_string(i);
        json[K::CampaignPromoImage] = DefaultImageUrl;
        showcase.push_back(std::make_shared<ZephylCampaignShowcaseDataInternal>(json));
    }
    return showcase;
}

// Derives the notifications from the user's history instead of storing them. Each unclaimed
// in-game reward is announced on every call until ClaimInGameRewards marks it as claimed. As that
// is the only type made here, a filter that shuts it out ends the work at once.
std::vector<std::shared_ptr<ZephylNotificationData>> ZephylLocalTestAPI::CreateNotifications(
    const std::string& userId, const std::vector<ZephylNotificationType>* typeFilter) {
    std::vector<std::shared_ptr<ZephylNotificationData>> notifications;
    if (!DoesFilterAllowItem(typeFilter, ZephylNotificationType::IN_GAME_REWARD,
                             [](ZephylNotificationType a, ZephylNotificationType b) { return a == b; }))
        return notifications;
    // Looked up with find, so that asking for notifications does not add an empty history for an
    // unknown user.
    auto it = _campaignHistoryByUserId.find(userId);
    if (it == _campaignHistoryByUserId.end()) return notifications;
    for (auto& entry : it->second) {
        if (!entry) continue;
        const auto& reward = entry->inGameRewardForRedemption();
        if (!reward || entry->inGameRewardForRedemptionClaimed()) continue;
        const std::string now = CreateDateText(0);
        const auto& currency = reward->currency();
        auto* internalCurrency = dynamic_cast<const ZephylInGameCurrencyDataInternal*>(currency.get());
        // A missing currency, or one of another class, gives null texts here and does not hold
        // back the notification.
        ZephylJson data = CreateInGameRewardJson(reward->campaignId(), reward->campaignName(),
                                                 currency ? currency->name() : std::nullopt,
                                                 internalCurrency ? internalCurrency->GetIconUrl() : std::nullopt,
                                                 reward->currencyAmount());
        data[K::RedemptionConfirmedTimestamp] = now;
        ZephylJson json = ZephylJson::object();
        // Built from the campaign ID alone, so a reward announced twice keeps the same ID, for
        // example TestCampaign_3_RewardNotification.
        json[K::NotificationId] = Wire(reward->campaignId()) + "_RewardNotification";
        json[K::NotificationType] = "IN_GAME_REWARD";
        json[K::NotificationTimestamp] = now;
        json[K::NotificationData] = std::move(data);
        notifications.push_back(std::make_shared<ZephylNotificationDataInternal>(json));
        // Asking for notifications also changes the history: the first announcement counts as the
        // confirmation of the redemption. Later calls leave that time as it is. Parsing the same
        // text keeps the entry and the notification on the same moment.
        if (!entry->redemptionConfirmed()) entry->SetRedemptionConfirmedTimestamp(DateTimeUtils::ParseTicks(now));
    }
    return notifications;
}

std::vector<std::shared_ptr<ZephylInGameAdTextureInfoData>> ZephylLocalTestAPI::CreateInGameAdTextureInfosForResponse(
    const ZephylText& sessionId, const ZephylStringList& textureIdFilter) const {
    std::vector<std::shared_ptr<ZephylInGameAdTextureInfoData>> infos;
    for (auto& info : InGameAdTextureInfos) {
        if (!DoesFilterAllowItem(textureIdFilter ? &*textureIdFilter : nullptr, info.TextureId,
                                 [](const std::string& element, const std::string& id) { return element == id; }))
            continue;
        // The texture is written as JSON and read back by the internal data class, with one
        // surface per region, so a texture without regions yields an empty surface array.
        ZephylJson json = ZephylJson::object();
        json[K::TextureId] = info.TextureId;
        json[K::TextureWidth] = info.TextureSize.width;
        json[K::TextureHeight] = info.TextureSize.height;
        ZephylJson surfaces = ZephylJson::array();
        for (auto& region : info.TextureRegions) {
            ZephylJson surface = ZephylJson::object();
            surface[K::SurfacePositionX] = region.x;
            surface[K::SurfacePositionY] = region.y;
            surface[K::SurfaceWidth] = region.width;
            surface[K::SurfaceHeight] = region.height;
            surfaces.push_back(std::move(surface));
        }
        json[K::TextureSurfaces] = std::move(surfaces);
        infos.push_back(std::make_shared<ZephylInGameAdTextureInfoDataInternal>(sessionId, json, ZephylInGameAdType::LocalTest));
    }
    return infos;
}

// --- Operations --------------------------------------------------------------------------

template <class T, class MakeData>
void ZephylLocalTestAPI::Run(std::string description, std::vector<Requirement> requirements, ZephylAPIRequestType type,
                             ZephylAPICallback<T> onDone, MakeData makeData) {
    // Adapts an operation's typed callback to the plain answer of SimulateRequest. The data
    // function runs only after an IOk answer, when the requirements have been met, so it may rely
    // on them. It gets the code by reference and can replace it, as RequestCampaigns does for an
    // empty list; the success message then stays.
    SimulateRequest(std::move(description), DefaultSuccessMessage, std::move(requirements), type,
                    [onDone = std::move(onDone), makeData = std::move(makeData)](ZephylLocalTestAPIResponse answer) mutable {
                        // A request that fails hands over this default value: false, a null
                        // pointer or no list, depending on T.
                        T data{};
                        ZephylConnectResponseCode code = answer.ResponseCode;
                        ZephylText message = answer.Message;
                        if (code == ZephylConnectResponseCode::IOk) {
                            try {
                                data = makeData(code);
                            } catch (const std::exception& e) {
                                // A throwing data function becomes an ordinary failed response, so
                                // the caller still gets an answer. EUnknown also replaces a code
                                // that the function had already changed.
                                engine::Log::Exception(std::string(LogName) + ": " + e.what());
                                data = T{};
                                code = ZephylConnectResponseCode::EUnknown;
                                message = std::string(e.what());
                            }
                        }
                        // Kept outside the try block, so an exception from the caller's own
                        // callback is not mistaken for a failure to make data and answered a
                        // second time.
                        if (onDone) onDone(ZephylAPIResponse<T>(std::move(data), code, message));
                    });
}

namespace {
// Values arrive already formatted and are joined as they are, giving for example
// RequestCampaigns(userId="u1"), or Name() for no arguments.
std::string Describe(const std::string& name, std::initializer_list<std::pair<const char*, std::string>> arguments) {
    std::string s = name + "(";
    bool first = true;
    for (auto& [key, value] : arguments) {
        if (!first) s += ", ";
        s += key;
        s += "=";
        s += value;
        first = false;
    }
    return s + ")";
}

// E-mail addresses are personal data: descriptions (logged, and part of busy and network
// messages) show only whether one was given.
std::string DescribeEmail(const ZephylText& address) { return address ? std::string("\"***\"") : std::string("<null>"); }

// Returns a reference, so the missing case needs a static null text to refer to. A null reward is
// fine, as the cast of a null pointer is null; a reward that is no media container also has no ID.
const ZephylText& RewardId(const IZephylReward* reward) {
    static const ZephylText none;
    auto* media = dynamic_cast<const ZephylMediaContainer*>(reward);
    return media ? media->id() : none;
}

int64_t NowTicks() { return DateTimeUtils::ToTicks(engine::Clock::UtcNow()); }
} // namespace

void ZephylLocalTestAPI::RequestCampaignShowcase(ZephylAPICallback<ZephylOptionalList<ZephylCampaignShowcaseData>> onDone) {
    // There are no requirements, so only a busy backend, a simulated network error or an exception
    // can make this fail. The count is read when the answer is made, so a change during the delay
    // still takes effect.
    Run<ZephylOptionalList<ZephylCampaignShowcaseData>>(
        "RequestCampaignShowcase", {}, ZephylAPIRequestType::Single, std::move(onDone),
        [this](ZephylConnectResponseCode&) { return ZephylOptionalList<ZephylCampaignShowcaseData>(CreateCampaignShowcase(RequestCampaignShowcaseDataCount)); });
}

void ZephylLocalTestAPI::RequestCampaigns(const ZephylText& userId,
                                          ZephylAPICallback<std::shared_ptr<ZephylAPIRequestCampaignsResult>> onDone) {
    // Tested when the request finishes, not when it is made, so a count set to 0 during the delay
    // already gives INoCampaigns.
    std::vector<Requirement> requirements{Requirement([this] { return _requestCampaignsCampaignCount > 0; },
                                                      ZephylConnectResponseCode::INoCampaigns, std::string("No campaigns available."))};
    Run<std::shared_ptr<ZephylAPIRequestCampaignsResult>>(
        Describe("RequestCampaigns", {{"userId", DescribeText(userId)}}), std::move(requirements), ZephylAPIRequestType::Single,
        std::move(onDone), [this, userId](ZephylConnectResponseCode& code) {
            std::string id = EnsureUserId(userId);
            auto& list = GetOrCreateCampaignsForResponse(id);
            // The list can be empty despite a positive count if every attempt to create a campaign
            // threw. The result object is still delivered and carries the user ID.
            if (list.empty()) code = ZephylConnectResponseCode::INoCampaigns;
            return std::make_shared<ZephylAPIRequestCampaignsResult>(id, list);
        });
}

void ZephylLocalTestAPI::RequestCampaign(const ZephylText& userId,
                                         ZephylAPICallback<std::shared_ptr<ZephylAPIRequestCampaignResult>> onDone) {
    std::vector<Requirement> requirements{Requirement([this] { return _requestCampaignsCampaignCount > 0; },
                                                      ZephylConnectResponseCode::INoCampaigns, std::string("No campaigns available."))};
    Run<std::shared_ptr<ZephylAPIRequestCampaignResult>>(
        Describe("RequestCampaign", {{"userId", DescribeText(userId)}}), std::move(requirements), ZephylAPIRequestType::Single,
        std::move(onDone), [this, userId](ZephylConnectResponseCode& code) {
            std::string id = EnsureUserId(userId);
            auto& list = GetOrCreateCampaignsForResponse(id);
            if (list.empty()) code = ZephylConnectResponseCode::INoCampaigns;
            // Works on the same stored list as RequestCampaigns and fills it to the full count,
            // although only the first campaign is returned. That one stays first until it is
            // claimed.
            return std::make_shared<ZephylAPIRequestCampaignResult>(id, list.empty() ? nullptr : list.front());
        });
}

void ZephylLocalTestAPI::ClaimCampaignPrize(const ZephylText& userId, std::shared_ptr<ZephylCampaign> campaign,
                                            ZephylAPICallback<std::shared_ptr<ZephylCampaignReward>> onDone) {
    std::vector<Requirement> requirements{
        CreateUserIdRequirement(userId),
        Requirement([campaign] { return campaign != nullptr; }, ZephylConnectResponseCode::ECampaignNull, std::string("Campaign was null."))};
    // The description is built before any requirement is checked, so it has to cope with a null
    // campaign itself.
    std::string description = Describe("ClaimCampaignPrize", {{"userId", DescribeText(userId)},
                                                              {"campaignId", DescribeText(campaign ? campaign->id() : std::nullopt)}});
    Run<std::shared_ptr<ZephylCampaignReward>>(
        std::move(description), std::move(requirements), ZephylAPIRequestType::Single, std::move(onDone),
        [this, userId, campaign](ZephylConnectResponseCode&) {
            // Reward and history entry are both made before either map is touched. If one of them
            // throws, the campaign stays on offer and the caller gets EUnknown.
            auto reward = CreateCampaignReward(campaign);
            auto entry = CreateCampaignHistoryReward(reward);
            _campaignHistoryByUserId[*userId].push_back(entry);
            if (auto it = _currentCampaignsByUserId.find(*userId); it != _currentCampaignsByUserId.end()) {
                auto& list = it->second;
                // Compares pointers, not IDs, so only the very object handed out by a request is
                // taken off the list. With 1, 2, 3 on offer, claiming 2 leaves 1, 3, and the next
                // request appends a new one. A campaign not on the list is rewarded all the same.
                if (auto found = std::find(list.begin(), list.end(), campaign); found != list.end()) list.erase(found);
            }
            return reward;
        });
}

void ZephylLocalTestAPI::RequestCampaignHistory(const ZephylText& userId,
                                                ZephylAPICallback<ZephylOptionalList<ZephylCampaignHistory>> onDone) {
    // The order matters: the second check dereferences the user ID and is safe only behind the
    // first. A history emptied by ClearRewards counts the same as none at all.
    std::vector<Requirement> requirements{
        CreateUserIdRequirement(userId),
        Requirement(
            [this, userId] {
                auto it = _campaignHistoryByUserId.find(*userId);
                return it != _campaignHistoryByUserId.end() && !it->second.empty();
            },
            ZephylConnectResponseCode::IUserDoesNotExist, std::string("User doesn't exist (hasn't claimed a reward yet)."))};
    Run<ZephylOptionalList<ZephylCampaignHistory>>(
        Describe("RequestCampaignHistory", {{"userId", DescribeText(userId)}}), std::move(requirements),
        ZephylAPIRequestType::Single, std::move(onDone), [this, userId](ZephylConnectResponseCode&) {
            return ZephylOptionalList<ZephylCampaignHistory>(_campaignHistoryByUserId[*userId]);
        });
}

void ZephylLocalTestAPI::RequestRedemptionEmail(const ZephylText& userId, const ZephylText& campaignId,
                                                const ZephylText& emailAddress, ZephylAPICallback<bool> onDone) {
    // Checks the user, then whether the campaign is in that user's history, then the address, so
    // the first problem in this order is the one reported. The address only has to contain
    // something other than white space. No mail is sent: meeting the requirements is the whole
    // result.
    std::vector<Requirement> requirements{
        CreateUserIdRequirement(userId),
        Requirement(
            [this, userId, campaignId] {
                auto it = _campaignHistoryByUserId.find(*userId);
                if (it == _campaignHistoryByUserId.end()) return false;
                return std::any_of(it->second.begin(), it->second.end(),
                                   [&](const auto& entry) { return entry && entry->id() == campaignId; });
            },
            ZephylConnectResponseCode::EInvalidCampaignId, std::string("Invalid campaign ID")),
        Requirement([emailAddress] { return !IsNullOrWhiteSpace(emailAddress); }, ZephylConnectResponseCode::EInvalidEmailAddress,
                    std::string("Invalid email address"))};
    Run<bool>(Describe("RequestRedemptionEmail", {{"userId", DescribeText(userId)},
                                                 {"campaignId", DescribeText(campaignId)},
                                                 {"emailAddress", DescribeEmail(emailAddress)}}),
              std::move(requirements), ZephylAPIRequestType::Single, std::move(onDone),
              [](ZephylConnectResponseCode&) { return true; });
}

void ZephylLocalTestAPI::RequestQRCode(const ZephylText& userId, std::shared_ptr<IZephylReward> reward, bool generateCode,
                                       ZephylAPICallback<ZephylText> onDone) {
    // Read up front because the description needs it, before the requirement below turns away a
    // null reward or one without an ID.
    const ZephylText rewardId = RewardId(reward.get());
    std::vector<Requirement> requirements{
        CreateUserIdRequirement(userId),
        Requirement([reward, rewardId] { return reward && !IsNullOrEmpty(rewardId); }, ZephylConnectResponseCode::ECampaignNull,
                    std::string("Campaign was null."))};
    Run<ZephylText>(Describe("RequestQRCode", {{"userId", DescribeText(userId)},
                                              {"campaignId", DescribeText(rewardId)},
                                              {"generateCode", ReturnValues::StringifyBool(generateCode)}}),
                    std::move(requirements), ZephylAPIRequestType::Single, std::move(onDone),
                    [this, generateCode](ZephylConnectResponseCode&) {
                        // Without generateCode the request still succeeds, but with a null text,
                        // so callers must test the text as well as the code.
                        return generateCode ? ZephylText(TestQRCode) : ZephylText();
                    });
}

void ZephylLocalTestAPI::ClearRewards(const ZephylText& userId, ZephylAPICallback<bool> onDone) {
    Run<bool>(Describe("ClearRewards", {{"userId", DescribeText(userId)}}), {CreateUserIdRequirement(userId)},
              ZephylAPIRequestType::Single, std::move(onDone), [this, userId](ZephylConnectResponseCode&) {
                  // Empties the history but leaves the campaigns on offer as they are. A user
                  // without any history also gets true.
                  if (auto it = _campaignHistoryByUserId.find(*userId); it != _campaignHistoryByUserId.end()) it->second.clear();
                  return true;
              });
}

void ZephylLocalTestAPI::RequestNotifications(const ZephylText& userId, const ZephylNotificationTypeList& typeFilter,
                                              ZephylAPIRequestType type,
                                              ZephylAPICallback<ZephylOptionalList<ZephylNotificationData>> onDone) {
    // The names serve only the description. A missing filter stays missing, so the log shows
    // <null> for it and [] for an empty one; the data function works from the original filter.
    ZephylStringList typeNames;
    if (typeFilter) {
        typeNames.emplace();
        for (auto t : *typeFilter) typeNames->push_back(NotificationUtils::GetName(t));
    }
    Run<ZephylOptionalList<ZephylNotificationData>>(
        Describe("RequestNotifications", {{"userId", DescribeText(userId)}, {"types", DescribeTexts(typeNames)}}),
        {CreateUserIdRequirement(userId)}, type, std::move(onDone), [this, userId, typeFilter](ZephylConnectResponseCode&) {
            // The pointer refers to the copy of the filter held by this lambda, so it stays valid
            // for the whole call even when the answer is delayed.
            return ZephylOptionalList<ZephylNotificationData>(CreateNotifications(*userId, typeFilter ? &*typeFilter : nullptr));
        });
}

void ZephylLocalTestAPI::ClaimInGameRewards(const ZephylText& userId, const ZephylStringList& campaignIds,
                                            ZephylAPICallback<bool> onDone) {
    Run<bool>(Describe("ClaimInGameRewards", {{"userId", DescribeText(userId)}, {"campaignIds", DescribeTexts(campaignIds)}}),
              {CreateUserIdRequirement(userId)}, ZephylAPIRequestType::Concurrent, std::move(onDone),
              [this, userId, campaignIds](ZephylConnectResponseCode&) {
                  auto it = _campaignHistoryByUserId.find(*userId);
                  // No ID list or no history means nothing to claim, which counts as success.
                  if (!campaignIds || it == _campaignHistoryByUserId.end()) return true;
                  for (auto& id : *campaignIds) {
                      auto& history = it->second;
                      auto found = std::find_if(history.begin(), history.end(),
                                                [&](const auto& entry) { return entry && entry->id() == ZephylText(id); });
                      // IDs not found in the history are passed over, so one unknown ID does not
                      // stop the others from being claimed.
                      if (found == history.end()) continue;
                      if (!dynamic_cast<ZephylCampaignHistoryInternal*>(found->get())) {
                          engine::Log::Warning("History item has incorrect underlying type.");
                          continue;
                      }
                      auto& entry = *found;
                      // A reward already claimed keeps its first claim time, so repeating the
                      // request does no harm. Once the time is set, CreateNotifications no longer
                      // announces the reward.
                      if (entry->inGameRewardForRedemption() && !entry->inGameRewardForRedemptionClaimed())
                          entry->SetInGameRewardForRedemptionClaimTimestamp(NowTicks());
                  }
                  return true;
              });
}

void ZephylLocalTestAPI::RefreshRedemptions(const ZephylText& userId, ZephylAPICallback<bool> onDone) {
    // Changes no stored data: once the user ID passes, the answer is true. In this backend
    // CreateNotifications is what sets the confirmation time.
    Run<bool>(Describe("RefreshRedemptions", {{"userId", DescribeText(userId)}}), {CreateUserIdRequirement(userId)},
              ZephylAPIRequestType::Single, std::move(onDone), [](ZephylConnectResponseCode&) { return true; });
}

void ZephylLocalTestAPI::RequestInGameAds(const ZephylText& userId, ZephylInGameAdType adType,
                                          const ZephylStringList& textureIdFilter,
                                          ZephylAPICallback<std::shared_ptr<ZephylAPIRequestInGameAdsResult>> onDone) {
    // The question mark only marks an unlisted value, which the next line then prints as its
    // number, so 7 would show as 7. The type goes into the description alone; the texture infos
    // are created as LocalTest whatever is asked for.
    const char* adTypeName = adType == ZephylInGameAdType::Server ? "Server" : adType == ZephylInGameAdType::LocalTest ? "LocalTest" : "?";
    std::string adTypeText = adTypeName[0] == '?' ? std::to_string(int32_t(adType)) : std::string(adTypeName);
    Run<std::shared_ptr<ZephylAPIRequestInGameAdsResult>>(
        Describe("RequestInGameAds", {{"userId", DescribeText(userId)}, {"adType", adTypeText},
                                      {"textureIdFilter", DescribeTexts(textureIdFilter)}}),
        {}, ZephylAPIRequestType::Concurrent, std::move(onDone), [this, userId, textureIdFilter](ZephylConnectResponseCode&) {
            std::string id = EnsureUserId(userId);
            // A new session for each request. The same ID goes into the result and into its
            // texture infos, so that the two belong together.
            std::string sessionId = CreateSessionId();
            return std::make_shared<ZephylAPIRequestInGameAdsResult>(
                id, sessionId, CreateInGameAdTextureInfosForResponse(sessionId, textureIdFilter), ScreenTimeImpressionMinScreenArea,
                ScreenTimeImpressionMaxDistanceEnabled, ScreenTimeImpressionMaxDistance, ScreenTimeImpressionMaxAngleEnabled,
                ScreenTimeImpressionMaxAngle);
        });
}

void ZephylLocalTestAPI::SendInGameAdImpressionEvents(const ZephylText& userId, const ZephylImpressionEventList& events,
                                                      ZephylAPICallback<bool> onDone) {
    std::vector<ZephylText> ids;   // a missing event has no id: "<null>", as any null text
    for (auto& e : events) ids.push_back(e ? ZephylText(e->EventId) : std::nullopt);
    // The events are only listed in the description and not stored, so a valid user ID is enough
    // for success, even with an empty or partly null list.
    Run<bool>(Describe("SendInGameAdImpressionEvents", {{"userId", DescribeText(userId)}, {"inGameAdImpressionEvents", DescribeTexts(ids)}}),
              {CreateUserIdRequirement(userId)}, ZephylAPIRequestType::Concurrent, std::move(onDone),
              [](ZephylConnectResponseCode&) { return true; });
}

} // namespace QuillfenZephylSDK
