/*
 * Turns the sample's buttons and input fields into SDK requests and shows the outcome in a status
 * line and popups. A request takes its parameters from the fields at the time of the press, and
 * its completion method first sorts out failures, then updates the status and opens the next
 * popup. Campaign requests also return a user ID, which is written back to the field and becomes
 * the one polled for notifications. Polled and requested notifications both end in
 * HandleNotifications. Callbacks hold weak references, so an answer that arrives after the
 * director is destroyed is dropped.
 */
#include "ZephylSDK/samples/DefaultSampleDirector.h"

#include "ZephylSDK/core/ZephylSeenItems.h"
#include "ZephylSDK/core/records/ZephylInGameRewardNotificationData.h"
#include "ZephylSDK/core/records/ZephylNotificationData.h"
#include "ZephylSDK/samples/SampleInGameRewardHandler.h"
#include "ZephylSDK/ui/flows/ClaimUtils.h"
#include "ZephylSDK/ui/flows/PromotionUtils.h"
#include "ZephylSDK/ui/popups/ZephylCampaignClaimPopup.h"
#include "ZephylSDK/ui/popups/ZephylQrCodePopup.h"
#include "ZephylSDK/ui/popups/ZephylTermsAndConditionsPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignPromotionPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignSelectionPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignShowcasePopup.h"
#include "ZephylSDK/ui/popups/history/ZephylCampaignHistoryPopup.h"
#include "ZephylSDK/ui/text/TextBible.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Culture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

#include <algorithm>
#include <cctype>

namespace QuillfenZephylSDK {

namespace {

constexpr int32_t NoOverride = ZephylPopupConstants::NoSortingOrderOverride;

// Having no campaigns is a valid answer: the flow goes on with zero campaigns, and the returned
// user ID is still taken over.
bool Successful(ZephylConnectResponseCode code) {
    return code == ZephylConnectResponseCode::IOk || code == ZephylConnectResponseCode::INoCampaigns;
}

// A field that is not set or no longer exists reads as empty, the same as one with nothing typed
// in.
std::string FieldText(const engine::Ref<engine::InputField>& field) {
    auto* f = field.lock();
    return f ? f->text() : std::string();
}

} // namespace

// Keeps at most the first two bytes and sets their case: "eng" with upper gives "EN", "d" gives
// "D" and a null code gives an empty string. The cast to unsigned char is needed because toupper
// and tolower are undefined for negative values other than EOF.
std::string DefaultSampleDirector::TwoLetterCode(const ZephylText& code, bool upper) {
    std::string text = code ? code->substr(0, std::min<size_t>(2, code->size())) : std::string();
    for (auto& c : text) c = char(upper ? std::toupper((unsigned char)c) : std::tolower((unsigned char)c));
    return text;
}

// Wraps a method in a callback that runs it only while this director exists. The callback owns a
// weak reference and the method pointer, so it can be copied into a request and outlive the
// director. The return type is deduced from the body, so this definition has to stay above the
// methods that use it.
template <class F> auto DefaultSampleDirector::Guard(F f) {
    engine::Ref<DefaultSampleDirector> self(this);
    return [self, f](auto&&... args) {
        if (auto* director = self.lock()) (director->*f)(args...);
    };
}

void DefaultSampleDirector::Awake() {
    if (auto* panel = _selectRewardPanel.lock()) panel->SetActive(false);
    SetStatus(std::string(Texts::NoCampaignsRequested));
}

void DefaultSampleDirector::OnDestroy() {
    // An empty ID means the last update started no polling, so there is nothing to stop.
    if (_previousUserId.empty()) return;
    if (auto* sdk = ZephylConnect::instance.lock()) sdk->StopPollingNotifications(_previousUserId);
}

void DefaultSampleDirector::SetStatus(const ZephylText& text) {
    if (auto* label = _statusText.lock()) label->text = TextOrEmpty(text);
}

const std::string& DefaultSampleDirector::statusText() const {
    // Returning a reference needs a string that outlives the call, also when there is no label.
    static const std::string none;
    auto* label = _statusText.lock();
    return label ? label->text : none;
}

std::string DefaultSampleDirector::UserIdField() const { return FieldText(_userIdInputField); }
std::string DefaultSampleDirector::CountryField() const { return FieldText(_countryOverrideInputField); }

void DefaultSampleDirector::SetUserIdField(const ZephylText& userId) {
    // Written without a notification, so callers that need polling to follow the new ID call
    // OnUserIDUpdated themselves.
    if (auto* field = _userIdInputField.lock()) field->SetTextWithoutNotify(TextOrEmpty(userId));
}

void DefaultSampleDirector::Failure(Code code) { SetStatus(L10n::TextBible::GetResponseCodeTranslation(code)); }

// --- Fields ---------------------------------------------------------------------------------

void DefaultSampleDirector::OnUserIDUpdated(const std::string& userId) {
    auto* sdk = ZephylConnect::instance.lock();
    // The old polling ends before the new one begins, so one director polls for one user at a
    // time. Going from "a" to "b" stops "a" and starts "b"; an empty ID after that stops "b" and
    // starts nothing. An unchanged ID is stopped and started again.
    if (sdk && !_previousUserId.empty()) sdk->StopPollingNotifications(_previousUserId);
    if (sdk && !userId.empty()) {
        engine::Ref<DefaultSampleDirector> self(this);
        sdk->StartPollingNotifications(userId, std::vector<ZephylNotificationType>(NotificationTypes.begin(), NotificationTypes.end()), 30,
                                       StartPollingNotificationsFlags::ResetPreviouslyPolledNotifications,
                                       [self](const std::string& user, const std::vector<std::shared_ptr<ZephylNotificationData>>& notifications) {
                                           if (auto* director = self.lock()) director->HandleNotifications(user, notifications);
                                       });
    }
    // Also stored when empty, so neither the next update nor OnDestroy stops a user whose polling
    // has already ended.
    _previousUserId = userId;
}

void DefaultSampleDirector::OnLanguageOverrideChange(const ZephylText& code) {
    // The shortened text is written back without notifying, so the correction does not raise
    // another change event.
    if (auto* field = _languageOverrideInputField.lock()) field->SetTextWithoutNotify(TwoLetterCode(code, false));
}

void DefaultSampleDirector::OnCountryOverrideChange(const ZephylText& code) {
    if (auto* field = _countryOverrideInputField.lock()) field->SetTextWithoutNotify(TwoLetterCode(code, true));
}

void DefaultSampleDirector::OnLanguageOverrideDone(const ZephylText& code) {
    std::string language = TextOrEmpty(code);
    // all_of is true for an empty range, so an empty field and one with only spaces both fall back
    // to English.
    if (std::all_of(language.begin(), language.end(), [](unsigned char c) { return std::isspace(c); })) language = "en";
    // If the text table does not take the language, the SDK is not told of it either, so the two
    // do not drift apart.
    if (!L10n::TextBible::SetLanguageStatic(language)) return;
    if (auto* sdk = ZephylConnect::instance.lock()) sdk->SetLanguage(language);
}

// --- Showcase -------------------------------------------------------------------------------

void DefaultSampleDirector::OnCampaignShowcase() {
    SetStatus(std::string(Texts::CampaignShowcase));
    auto* sdk = ZephylConnect::instance.lock();
    if (!sdk) return;
    auto done = Guard(&DefaultSampleDirector::OnRequestCampaignShowcaseCompleted);
    sdk->RequestCampaignShowcase([done](const List<ZephylCampaignShowcaseData>& entries, Code code, const std::string&) { done(entries, code); },
                                 CountryField());
}

void DefaultSampleDirector::OnRequestCampaignShowcaseCompleted(const List<ZephylCampaignShowcaseData>& entries, Code code) {
    if (code != Code::IOk) return Failure(code);
    // The null and empty cases go first because the next test dereferences entries.
    if (!entries || entries->empty()) return SetStatus(Texts::GetNShowcaseCampaignsText(0));
    if (ZephylSeenItems::HaveAllShowcaseCampaignsBeenSeen(*entries)) return SetStatus(std::string(Texts::AllShowcaseCampaignsSeen));
    SetStatus(Texts::GetNShowcaseCampaignsText(entries->size()));
    if (auto* popup = _campaignShowcasePopup.lock()) popup->Show(entries, nullptr, NoOverride);
}

void DefaultSampleDirector::OnResetSeenItems() {
    ZephylSeenItems::ClearAndSaveToDisk();
    SetStatus(std::string(Texts::SeenItemsReset));
}

// --- Promotion and claim --------------------------------------------------------------------

void DefaultSampleDirector::OnRequestCampaigns() {
    SetStatus(std::string(Texts::RequestCampaigns));
    auto* sdk = ZephylConnect::instance.lock();
    if (!sdk) return;
    auto done = Guard(&DefaultSampleDirector::OnRequestCampaignsForPromotionCompleted);
    sdk->RequestCampaigns(UserIdField(), [done](const List<ZephylCampaign>& campaigns, const ZephylText& user, Code code, const std::string&) {
        done(campaigns, user, code);
    }, CountryField());
}

void DefaultSampleDirector::OnRequestCampaignsForPromotionCompleted(const List<ZephylCampaign>& campaigns, const ZephylText& userId, Code code) {
    if (!Successful(code)) return Failure(code);
    SetStatus(Texts::GetNCampaignsText(campaigns ? campaigns->size() : 0));
    SetUserIdField(userId);
    // The field was changed silently, so polling is moved to the returned ID by hand; a null ID
    // empties the field and stops polling.
    OnUserIDUpdated(TextOrEmpty(userId));
    engine::Ref<engine::GameObject> panel = _selectRewardPanel;
    PromotionUtils::PromoteCampaigns(campaigns, _campaignSelectionPopup.lock(), _campaignPromotionPopup.lock(), _termsAndConditionsPopup.lock(),
                                     [panel] { if (auto* p = panel.lock()) p->SetActive(true); });
}

void DefaultSampleDirector::OnSelectReward() {
    SetStatus(std::string(Texts::SelectReward));
    auto* sdk = ZephylConnect::instance.lock();
    if (!sdk) return;
    auto done = Guard(&DefaultSampleDirector::OnRequestCampaignsForClaimCompleted);
    sdk->RequestCampaigns(UserIdField(), [done](const List<ZephylCampaign>& campaigns, const ZephylText& user, Code code, const std::string&) {
        done(campaigns, user, code);
    }, CountryField());
}

// Takes the same first steps as the promotion, then hands the list to the claim flow, which
// reports its reward or failure to OnClaimCampaignCompleted.
void DefaultSampleDirector::OnRequestCampaignsForClaimCompleted(const List<ZephylCampaign>& campaigns, const ZephylText& userId, Code code) {
    if (!Successful(code)) return Failure(code);
    SetStatus(Texts::GetNCampaignsText(campaigns ? campaigns->size() : 0));
    SetUserIdField(userId);
    OnUserIDUpdated(TextOrEmpty(userId));
    auto done = Guard(&DefaultSampleDirector::OnClaimCampaignCompleted);
    ClaimUtils::SelectAndClaimCampaignPrize(userId, campaigns, _campaignSelectionPopup.lock(), _campaignPromotionPopup.lock(),
                                            _termsAndConditionsPopup.lock(),
                                            [done](const std::shared_ptr<ZephylCampaignReward>& reward, Code c, const std::string&) { done(reward, c); },
                                            nullptr);
}

void DefaultSampleDirector::OnClaimCampaignCompleted(const std::shared_ptr<ZephylCampaignReward>& reward, Code code) {
    // The panel closes before the code is checked, so a failed claim hides it too; the promotion
    // flow's callback shows it again.
    if (auto* panel = _selectRewardPanel.lock()) panel->SetActive(false);
    if (code != Code::IOk) return Failure(code);
    if (!reward) return SetStatus(std::string(Texts::NoReward));
    SetStatus(std::string(Texts::NoCampaignsRequested));
    if (auto* popup = _campaignClaimPopup.lock())
        popup->Show(UserIdField(), reward, _termsAndConditionsPopup.lock(), _qrCodePopup.lock(), nullptr, NoOverride);
}

// --- History --------------------------------------------------------------------------------

void DefaultSampleDirector::OnShowCampaignHistory() {
    const std::string userId = UserIdField();
    // Without a user there is no history to ask for: the empty popup opens at once and no request
    // is sent.
    if (userId.empty()) {
        SetStatus(Texts::GetNRewardsInHistoryText(0));
        if (auto* popup = _campaignHistoryPopup.lock()) popup->ShowEmpty(nullptr, NoOverride);
        return;
    }
    SetStatus(std::string(Texts::ShowCampaignHistory));
    auto* sdk = ZephylConnect::instance.lock();
    if (!sdk) return;
    auto done = Guard(&DefaultSampleDirector::OnRequestCampaignHistoryCompleted);
    sdk->RequestCampaignHistory(userId, [done](const List<ZephylCampaignHistory>& history, Code code, const std::string&) { done(history, code); });
}

void DefaultSampleDirector::OnRequestCampaignHistoryCompleted(const List<ZephylCampaignHistory>& history, Code code) {
    // An unknown user is shown as one with no rewards: a null history counts as 0 and the popup
    // still opens.
    if (code != Code::IOk && code != Code::IUserDoesNotExist) return Failure(code);
    SetStatus(Texts::GetNRewardsInHistoryText(history ? history->size() : 0));
    if (auto* popup = _campaignHistoryPopup.lock())
        popup->Show(UserIdField(), history, _campaignClaimPopup.lock(), _termsAndConditionsPopup.lock(), _qrCodePopup.lock(), nullptr, NoOverride);
}

// --- Rewards, notifications and redemptions -------------------------------------------------

void DefaultSampleDirector::OnClearRewards() {
    auto* sdk = ZephylConnect::instance.lock();
    if (!sdk) return;
    if (sdk->environment() == ZephylEnvironment::Production) return SetStatus(std::string(Texts::RequestNotSupportedInEnvironment));
    const std::string userId = UserIdField();
    if (userId.empty()) return SetStatus(std::string(Texts::NoUserId));
    SetStatus(std::string(Texts::ClearRewards));
    engine::Ref<DefaultSampleDirector> self(this);
    sdk->ClearRewards(userId, [self](const ZephylText&, Code code, const std::string&) {
        auto* director = self.lock();
        if (!director) return;
        if (code == Code::IOk) director->SetStatus(std::string(Texts::RewardsCleared));
        else director->Failure(code);
    });
}

void DefaultSampleDirector::OnRequestNotifications() {
    auto* sdk = ZephylConnect::instance.lock();
    if (!sdk) return;
    const std::string userId = UserIdField();
    if (userId.empty()) return SetStatus(std::string(Texts::NoUserId));
    SetStatus(std::string(Texts::RequestNotifications));
    engine::Ref<DefaultSampleDirector> self(this);
    sdk->RequestNotifications(userId, std::vector<ZephylNotificationType>(NotificationTypes.begin(), NotificationTypes.end()),
                              [self](const ZephylText& user, const List<ZephylNotificationData>& notifications, Code code, const std::string&) {
                                  auto* director = self.lock();
                                  if (!director) return;
                                  if (code != Code::IOk) return director->Failure(code);
                                  director->SetStatus(Texts::GetNNotificationsText(notifications ? notifications->size() : 0));
                                  // The one-off request shares its reward handling with polling.
                                  // The list is dereferenced only when present, while the status
                                  // above shows 0 for a null one.
                                  if (notifications) director->HandleNotifications(TextOrEmpty(user), *notifications);
                              });
}

void DefaultSampleDirector::HandleNotifications(const std::string& userId, const std::vector<std::shared_ptr<ZephylNotificationData>>& notifications) {
    auto* handler = _inGameRewardHandler.lock();
    // Without a handler the notifications are passed over; nothing is stored for later.
    if (!handler) return;
    for (const auto& n : notifications) {
        // The tests run left to right, so a null entry or null data is caught before it is
        // dereferenced. Of a null entry, one of another type and an in-game reward with its data
        // and reward, only the last reaches the handler.
        if (!n || n->type() != ZephylNotificationType::IN_GAME_REWARD || !n->data() || !n->data()->reward()) continue;
        handler->NotifyReward(userId, n->data()->reward());
    }
}

void DefaultSampleDirector::OnRefreshRedemptions() {
    auto* sdk = ZephylConnect::instance.lock();
    if (!sdk) return;
    // Like clearing rewards, refreshing is limited to environments other than production; the
    // status tells the user why nothing was sent.
    if (sdk->environment() == ZephylEnvironment::Production) return SetStatus(std::string(Texts::RequestNotSupportedInEnvironment));
    const std::string userId = UserIdField();
    if (userId.empty()) return SetStatus(std::string(Texts::NoUserId));
    SetStatus(std::string(Texts::RefreshRedemptions));
    engine::Ref<DefaultSampleDirector> self(this);
    sdk->RefreshRedemptions(userId, [self](const ZephylText&, Code code, const std::string&) {
        auto* director = self.lock();
        if (!director) return;
        if (code == Code::IOk) director->SetStatus(std::string(Texts::RedemptionsRefreshed));
        else director->Failure(code);
    });
}

} // namespace QuillfenZephylSDK
