/*
 * Runs the legacy sample's operations, each in two steps: a button handler sets a waiting text and
 * sends a request, and a completion handler checks the response code, updates the status line and
 * opens a popup. The usual path is OnGetCampaigns, whose promotion can reveal the reward button,
 * then OnGetReward, which requests the campaigns again and claims a prize, then the claim popup.
 * The user id and country are read from the input fields at the moment of each request that needs
 * them. Widgets are weak references, and a missing label, field or button is passed over.
 */
#include "ZephylSDK/samples/SampleDirector.h"

#include "ZephylSDK/core/ZephylSeenItems.h"
#include "ZephylSDK/samples/DefaultSampleDirector.h"
#include "ZephylSDK/ui/flows/ClaimUtils.h"
#include "ZephylSDK/ui/flows/PromotionUtils.h"
#include "ZephylSDK/ui/legacy/ZephylClaimPopup.h"
#include "ZephylSDK/ui/legacy/ZephylClaimSelectionPopup.h"
#include "ZephylSDK/ui/legacy/ZephylHistoryPopup.h"
#include "ZephylSDK/ui/legacy/ZephylPromoPopup.h"
#include "ZephylSDK/ui/legacy/ZephylPromoSelectionPopup.h"
#include "ZephylSDK/ui/legacy/ZephylShowcasePopup.h"
#include "ZephylSDK/ui/text/TextBible.h"
#include "ZephylSDK/ui/text/ZephylTextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

using namespace QuillfenZephylSDK;

namespace {

// A missing field reads as empty text, so callers can't tell it from a field left blank.
std::string FieldText(const engine::Ref<engine::InputField>& field) {
    auto* f = field.lock();
    return f ? f->text() : std::string();
}

// Writes without raising the change event. The change handlers use this on the very field that
// called them, and a notifying write would call them again.
void SetField(const engine::Ref<engine::InputField>& field, const std::string& text) {
    if (auto* f = field.lock()) f->SetTextWithoutNotify(text);
}

// A null list counts as 0, so the status texts work for answers that carry no list.
template <class T> size_t CountOf(const ZephylConnect::List<T>& list) { return list ? list->size() : 0; }

} // namespace

// FormatText puts the number in place of {0}, so 3 gives "3 active campaigns".
std::string SampleDirector::Texts::GetNActiveCampaignsText(size_t n) { return L10n::FormatText(NActiveCampaigns, {std::to_string(n)}); }
std::string SampleDirector::Texts::GetNHistoryItemsText(size_t n) { return L10n::FormatText(NHistoryItems, {std::to_string(n)}); }

// Wraps a completion method for the facade. The callback holds a weak reference and drops the
// answer if the director is gone by then. The return type is deduced from the body, so this
// definition has to stay above the first use.
template <class F> auto SampleDirector::Guard(F f) {
    engine::Ref<SampleDirector> self(this);
    return [self, f](auto&&... args) {
        if (auto* director = self.lock()) (director->*f)(args...);
    };
}

// Until a promotion has run there is nothing to claim, so the reward button starts hidden.
void SampleDirector::Start() {
    SetStatus(Texts::NoActiveCampaigns);
    SetRewardButtonShown(false);
}

void SampleDirector::SetStatus(const std::string& text) {
    if (auto* label = statusText.lock()) label->text = text;
}

// Returns a reference, so the fallback for a missing label is a static string that outlives the
// call.
const std::string& SampleDirector::status() const {
    static const std::string none;
    auto* label = statusText.lock();
    return label ? label->text : none;
}

std::string SampleDirector::UserIdField() const { return FieldText(userID); }
std::string SampleDirector::CountryField() const { return FieldText(overrideCountryCode); }
// An answer without a user id (the local backend's "no campaigns") keeps the id typed in.
void SampleDirector::SetUserIdField(const ZephylText& userId) {
    if (!IsNullOrEmpty(userId)) SetField(userID, *userId);
}
// Shows the text table's wording for the code; the message that comes with the answer is not used.
void SampleDirector::Failure(Code code) { SetStatus(L10n::TextBible::GetResponseCodeTranslation(code)); }

void SampleDirector::SetRewardButtonShown(bool shown) {
    if (auto* button = rewardButton.lock()) button->SetActive(shown);
}

// Cuts the input to two characters and fixes the case as the user types: "usa" becomes "US" here,
// and "ENG" becomes "en" in the language field.
void SampleDirector::OnCountryCodeChange(const ZephylText& code) { SetField(overrideCountryCode, DefaultSampleDirector::TwoLetterCode(code, true)); }
void SampleDirector::OnLanguageCodeChange(const ZephylText& code) { SetField(overrideLanguageCode, DefaultSampleDirector::TwoLetterCode(code, false)); }

void SampleDirector::OnLanguageCodeDone(const ZephylText& code) {
    // A code that the text table refuses stops here, so the facade isn't switched to a language
    // that the table hasn't taken.
    if (!L10n::TextBible::SetLanguageStatic(code)) return;
    if (auto* sdk = ZephylConnect::instance.lock()) sdk->SetLanguage(TextOrEmpty(code));
}

// --- Promotion and claim -------------------------------------------------------------------

void SampleDirector::OnGetCampaigns() {
    // The waiting text is set before the request, so that an answer arriving at once is not
    // overwritten by it. Hiding the button here means that a failed request leaves it hidden.
    SetStatus(Texts::GetCampaigns);
    SetRewardButtonShown(false);
    if (auto* sdk = ZephylConnect::instance.lock())
        sdk->RequestCampaigns(UserIdField(), Guard(&SampleDirector::OnRequestCampaignsForPromoComplete), CountryField());
}

void SampleDirector::OnRequestCampaignsForPromoComplete(const List<ZephylCampaign>& campaigns, const ZephylText& userId, Code code,
                                                        const std::string&) {
    // "No campaigns" passes as a success, so the status then reads "0 active campaigns" and no
    // error text appears.
    if (!Succeeded(code)) return Failure(code);
    SetStatus(Texts::GetNActiveCampaignsText(CountOf(campaigns)));
    SetUserIdField(userId);
    // The reward button comes back only through this callback, which PromoteCampaigns is given
    // along with the two popups. It needs its own weak reference, as Guard wraps methods that take
    // the answer's arguments.
    engine::Ref<SampleDirector> self(this);
    PromotionUtils::PromoteCampaigns(campaigns, promoSelectionPopup.lock(), promoPopup.lock(), [self] {
        if (auto* director = self.lock()) director->SetRewardButtonShown(true);
    });
}

// Asks for the campaigns afresh instead of keeping the promoted list, so the claim works on the
// current answer.
void SampleDirector::OnGetReward() {
    SetStatus(Texts::GetReward);
    if (auto* sdk = ZephylConnect::instance.lock())
        sdk->RequestCampaigns(UserIdField(), Guard(&SampleDirector::OnRequestCampaignsForClaimComplete), CountryField());
}

void SampleDirector::OnRequestCampaignsForClaimComplete(const List<ZephylCampaign>& campaigns, const ZephylText& userId, Code code,
                                                        const std::string&) {
    if (!Succeeded(code)) return Failure(code);
    SetStatus(Texts::GetNActiveCampaignsText(CountOf(campaigns)));
    SetUserIdField(userId);
    // The claim popup is not passed in. It opens later, in OnClaimPrizeCompleted, once the claim
    // has been answered with a reward.
    ClaimUtils::SelectAndClaimCampaignPrize(userId, campaigns, claimSelectionPopup.lock(), promoPopup.lock(),
                                            Guard(&SampleDirector::OnClaimPrizeCompleted), nullptr);
}

void SampleDirector::OnClaimPrizeCompleted(const std::shared_ptr<ZephylCampaignReward>& reward, Code code, const std::string&) {
    // Stricter than Succeeded: any code but IOk is a failure. The return comes before the button
    // is hidden, so after a failed claim the user can press it again.
    if (code != Code::IOk) return Failure(code);
    SetRewardButtonShown(false);
    // An IOk answer can still carry no reward; then the button is gone, the status says so and no
    // popup opens.
    if (!reward) return SetStatus(Texts::NoReward);
    SetStatus("");
    if (auto* popup = claimPopup.lock()) popup->Show(UserIdField(), reward, nullptr);
}

// --- History and showcase ------------------------------------------------------------------

void SampleDirector::OnRequestCampaignHistory() {
    SetStatus(Texts::GetHistory);
    if (auto* sdk = ZephylConnect::instance.lock()) sdk->RequestCampaignHistory(UserIdField(), Guard(&SampleDirector::OnRequestCampaignHistoryCompleted));
}

void SampleDirector::OnRequestCampaignHistoryCompleted(const List<ZephylCampaignHistory>& history, Code code, const std::string&) {
    // An unknown user is treated as one without prizes. With a null list the status reads "0
    // prizes in history", and the popup is still opened.
    if (code != Code::IOk && code != Code::IUserDoesNotExist) return Failure(code);
    SetStatus(Texts::GetNHistoryItemsText(CountOf(history)));
    auto* popup = historyPopup.lock();
    if (!popup) return;
    // Copies of the references are captured, not the locked pointers, because the callbacks run
    // later, when the claim popup or the director may be gone.
    engine::Ref<ZephylClaimPopup> claim = claimPopup;
    engine::Ref<SampleDirector> self(this);
    // The first callback opens the claim popup on top of a reward from the history, for the user
    // the popup passes on. The second clears the count from the status line.
    popup->Show(UserIdField(), history,
                [claim](const ZephylText& user, const std::shared_ptr<IZephylReward>& reward) {
                    if (auto* c = claim.lock()) c->Show(user, reward, nullptr);
                },
                [self] {
                    if (auto* director = self.lock()) director->SetStatus("");
                });
}

void SampleDirector::OnCampaignShowcase() {
    SetStatus(Texts::ShowcaseCampaigns);
    if (auto* sdk = ZephylConnect::instance.lock())
        sdk->RequestCampaignShowcase(Guard(&SampleDirector::OnRequestCampaignShowcaseCompleted), CountryField());
}

void SampleDirector::OnRequestCampaignShowcaseCompleted(const List<ZephylCampaignShowcaseData>& entries, Code code, const std::string&) {
    if (code != Code::IOk) return Failure(code);
    // Has to come before the next test, which dereferences the list.
    if (!entries || entries->empty()) return SetStatus(Texts::NoActiveShowcaseCampaigns);
    // The popup is skipped only when every entry has been seen. If one of three is new, the whole
    // list of three is shown, not just the new one.
    if (ZephylSeenItems::HaveAllShowcaseCampaignsBeenSeen(*entries)) return SetStatus(Texts::AllShowcaseCampaignsSeen);
    SetStatus("");
    if (auto* popup = campaignShowcasePopup.lock()) popup->Show(entries, nullptr);
}
