/*
 * Keeps a form for one user and campaign: Configure binds it and fills the field from the stored
 * address, a press sends the field's text through ZephylConnect, and the answer sets the labels.
 * The button's request state spans StartRequest to EndRequest, and the completion path has to end
 * it even when the section is gone or bound to another pair. Accepted addresses go back to the
 * preferences, where the next Configure reads them.
 */
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionEmailSection.h"

#include "ZephylSDK/core/ZephylConnect.h"
#include "ZephylSDK/ui/text/TextBible.h"
#include "ZephylSDK/ui/widgets/TextInputUtils.h"
#include "ZephylSDK/ui/widgets/ZephylRequestButton.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

namespace QuillfenZephylSDK {
namespace {

void SetShown(const engine::Ref<engine::Label>& label, bool shown) {
    if (auto* l = label.lock()) l->gameObject().SetActive(shown);
}

} // namespace

void ZephylRedemptionEmailSection::Awake() {
    auto* requestButton = _requestEmailButton.lock();
    if (auto* button = requestButton ? requestButton->Button() : nullptr) {
        button->onClick.Clear();
        _requestClick = button->onClick.Add([this] { OnRequestEmailButtonPressed(); });
    }
}

void ZephylRedemptionEmailSection::Configure(const ZephylText& userId, const ZephylText& campaignId, ZephylRedemptionEmailSectionFlags flags) {
    _userId = userId;
    _campaignId = campaignId;
    _flags = flags;
    _bound = true;
    // ResetTexts reads _flags, so the flags have to be stored first.
    ResetTexts();
    UpdateEmail();
}

void ZephylRedemptionEmailSection::ResetTexts() {
    SetShown(_orText, (uint32_t(_flags) & uint32_t(ZephylRedemptionEmailSectionFlags::ShowOrText)) != 0);
    SetShown(_errorText, false);
    SetShown(_successText, false);
}

void ZephylRedemptionEmailSection::UpdateEmail() {
    TextInputUtils::SetTextAndResetField(_emailInputField.lock(), std::string(TextOrEmpty(GetStoredEmailAddress())));
}

std::string ZephylRedemptionEmailSection::GetStoredEmailAddressPreferenceKey() const { return StoredEmailAddressKey(); }

ZephylText ZephylRedemptionEmailSection::GetStoredEmailAddress() const { return ReadStoredEmailAddress(); }

void ZephylRedemptionEmailSection::SetStoredEmailAddress(const ZephylText& address) { WriteStoredEmailAddress(address); }

ZephylText ZephylRedemptionEmailSection::ReadStoredEmailAddress() {
    const std::string key = StoredEmailAddressKey();
    // HasKey tells an address that was never stored (null) from a stored empty one.
    // WriteStoredEmailAddress turns null into an empty string, so null does not come back after
    // such a write.
    if (!engine::Prefs::HasKey(key)) return std::nullopt;
    return engine::Prefs::GetString(key);
}

void ZephylRedemptionEmailSection::WriteStoredEmailAddress(const ZephylText& address) {
    engine::Prefs::SetString(StoredEmailAddressKey(), TextOrEmpty(address));
}

void ZephylRedemptionEmailSection::OnRequestEmailButtonPressed() {
    auto* sdk = ZephylConnect::instance.lock();
    // Leaving before StartRequest keeps the button out of a request that nothing would end.
    if (!sdk) return;
    if (auto* button = _requestEmailButton.lock()) button->StartRequest();
    auto* field = _emailInputField.lock();
    const ZephylText address = field ? ZephylText(field->text()) : ZephylText(std::string());
    // The answer may come after the section is destroyed, so the callback holds refs instead of
    // this. The button has its own ref because it can outlive the section, and its request must
    // still end.
    engine::Ref<ZephylRedemptionEmailSection> self = this;
    engine::Ref<ZephylRequestButton> button = _requestEmailButton;
    sdk->RequestRedemptionEmail(_userId, _campaignId, address,
                                [self, button](const ZephylText& userId, const ZephylText& campaignId, const ZephylText& email,
                                               ZephylConnectResponseCode code, const std::string& message) {
                                    if (auto* section = self.lock()) section->OnRequestRedemptionEmailCompleted(userId, campaignId, email, code, message);
                                    else if (auto* b = button.lock()) b->EndRequest();
                                });
}

void ZephylRedemptionEmailSection::OnRequestRedemptionEmailCompleted(const ZephylText& userId, const ZephylText& campaignId,
                                                                     const ZephylText& emailAddress, ZephylConnectResponseCode responseCode,
                                                                     const std::string&) {
    if (auto* button = _requestEmailButton.lock()) button->EndRequest();
    // A late answer stops here. Comparing the ids is not enough after Release: a request sent with
    // null ids would match the ids Release has reset to null, so _bound has to reject it.
    if (!_bound || userId != _userId || campaignId != _campaignId) return;
    SetShown(_orText, false);
    if (responseCode == ZephylConnectResponseCode::IOk) {
        // Stores the address the answer carries, since the player may have edited the field
        // meanwhile.
        SetStoredEmailAddress(emailAddress);
        SetShown(_errorText, false);
        SetShown(_successText, true);
    } else {
        if (auto* error = _errorText.lock()) error->text = L10n::TextBible::GetResponseCodeTranslation(responseCode);
        SetShown(_errorText, true);
        SetShown(_successText, false);
    }
}

void ZephylRedemptionEmailSection::Release() {
    _bound = false;
    _userId.reset();
    _campaignId.reset();
}

} // namespace QuillfenZephylSDK
