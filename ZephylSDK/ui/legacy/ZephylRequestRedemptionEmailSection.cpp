/*
 * Sends a redemption e-mail request and shows how it ended, in the widgets of both orientations.
 * Init binds the section to a user and campaign and fills in the stored address; a press then
 * raises the ongoing flag, clears the status and passes the bound pair to the SDK, whose answer
 * comes back through OnRequestRedemptionEmailCompleted. The flag and the pair together decide
 * whether that answer still counts.
 */
#include "ZephylSDK/ui/legacy/ZephylRequestRedemptionEmailSection.h"

#include "ZephylSDK/core/ZephylConnect.h"
#include "ZephylSDK/ui/legacy/ZephylPopup.h"
#include "ZephylSDK/ui/legacy/ZephylRequestRedemptionEmailButtons.h"
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionEmailSection.h"
#include "ZephylSDK/ui/widgets/TextInputUtils.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"

namespace QuillfenZephylSDK {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.lock()) o->SetActive(shown);
}

} // namespace

void ZephylRequestRedemptionEmailSection::SetOngoing(bool ongoing) {
    _requestOngoing = ongoing;
    if (auto* buttons = _requestRedemptionEmailButtons.lock()) buttons->SetOngoingRequestUIEnabled(ongoing);
}

void ZephylRequestRedemptionEmailSection::ShowStatus(bool orText, bool success, bool error) {
    SetShown(_landscapeOrText, orText);
    SetShown(_portraitOrText, orText);
    SetShown(_landscapeRequestRedemptionEmailSuccess, success);
    SetShown(_portraitRequestRedemptionEmailSuccess, success);
    SetShown(_landscapeRequestRedemptionEmailError, error);
    SetShown(_portraitRequestRedemptionEmailError, error);
}

void ZephylRequestRedemptionEmailSection::Init(const ZephylText& userId, const ZephylText& campaignId) {
    if (_requestOngoing) {
        if (userId == _userID && campaignId == _campaignID) return;   // its request is still on its way
        // The earlier request is not cancelled here. The buttons are freed for the new pair, and a
        // late answer for the old one fails the comparison on completion.
        SetOngoing(false);
    }
    _userID = userId;
    _campaignID = campaignId;
    ShowStatus(true, false, false);
    const ZephylText stored = ZephylRedemptionEmailSection::ReadStoredEmailAddress();
    const ZephylText text = TextOrEmpty(stored);
    if (auto* field = _landscapeEmail.lock()) TextInputUtils::SetTextAndResetField(field, text);
    if (auto* field = _portraitEmail.lock()) TextInputUtils::SetTextAndResetField(field, text);
}

void ZephylRequestRedemptionEmailSection::OnRequestRedemptionEmail() {
    if (_requestOngoing) return;
    auto* sdk = ZephylConnect::instance.lock();
    if (!sdk) return;
    ShowStatus(false, false, false);
    // Raised before the SDK call, so an answer delivered during that call still finds the flag
    // set; otherwise it would be dropped and the buttons would stay locked.
    SetOngoing(true);
    auto* field = (ZephylPopup::PortraitPresentation() ? _portraitEmail : _landscapeEmail).lock();
    const ZephylText address = field ? ZephylText(field->text()) : ZephylText(std::string());
    // The callback holds a weak reference: if the section is destroyed before the answer arrives,
    // lock() gives null and the answer is dropped.
    engine::Ref<ZephylRequestRedemptionEmailSection> self = this;
    sdk->RequestRedemptionEmail(_userID, _campaignID, address,
                                [self](const ZephylText& userId, const ZephylText& campaignId, const ZephylText& email,
                                       ZephylConnectResponseCode code, const std::string& message) {
                                    if (auto* section = self.lock()) section->OnRequestRedemptionEmailCompleted(userId, campaignId, email, code, message);
                                });
}

void ZephylRequestRedemptionEmailSection::OnRequestRedemptionEmailCompleted(const ZephylText& userId, const ZephylText& campaignId,
                                                                            const ZephylText& emailAddress, ZephylConnectResponseCode code,
                                                                            const std::string&) {
    if (!_requestOngoing || userId != _userID || campaignId != _campaignID) return;
    SetOngoing(false);
    const bool ok = code == ZephylConnectResponseCode::IOk;
    // Stores the address that came with the answer, as the field may have been edited since the
    // press.
    if (ok) ZephylRedemptionEmailSection::WriteStoredEmailAddress(emailAddress);
    ShowStatus(false, ok, !ok);
}

} // namespace QuillfenZephylSDK
