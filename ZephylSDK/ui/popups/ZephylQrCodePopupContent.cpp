/*
 * Fills the QR popup for one user and reward, and empties it again. Configure copies the record's
 * fields, which the done button later hands to the callback and the close event uses for the
 * reward's id.
 */
#include "ZephylSDK/ui/popups/ZephylQrCodePopupContent.h"

#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/ui/media/ZephylMediaAccess.h"
#include "ZephylSDK/ui/media/ZephylQrCodeView.h"
#include "ZephylSDK/ui/widgets/ZephylButton.h"
#include "engine/ui/Label.h"

namespace QuillfenZephylSDK {

void ZephylQrCodePopupContent::Awake() {
    if (auto* done = _doneButton.lock()) {
        done->onClick().Clear();
        _doneClick = done->onClick().Add([this] {
            // Copies: the callback may hide the popup, which releases what it was given.
            auto onDone = _onDone;
            auto userId = _userId;
            auto reward = _reward;
            if (onDone) onDone(userId, reward);
        });
    }
}

void ZephylQrCodePopupContent::Configure(const std::shared_ptr<ZephylQrCodePopupContentData>& data) {
    if (!data) throw ZephylArgumentNullError("data");
    // Sends the open event, which is built from the record, so the members need not be set yet.
    ZephylPopupContentBase::Configure(data);
    _userId = data->UserId;
    _reward = data->Reward;
    _onDone = data->OnDone;
    // A missing reward or missing steps clears the label, so text from an earlier show does not
    // remain.
    if (auto* steps = _redemptionStepsText.lock()) steps->text = _reward ? TextOrEmpty(_reward->redemptionSteps()) : std::string();
    if (auto* qr = _qrCodeView.lock()) qr->Configure(_userId, _reward);
}

void ZephylQrCodePopupContent::Release() {
    // Has to come before the resets: the close event reads the id from _reward.
    ZephylPopupContentBase::Release();
    _userId.reset();
    _reward.reset();
    _onDone = nullptr;
    if (auto* qr = _qrCodeView.lock()) qr->Release();
}

std::optional<ZephylEvent> ZephylQrCodePopupContent::CreateConfigureEvent(const std::shared_ptr<ZephylQrCodePopupContentData>& data) {
    return OpenPopupContentEventFor("ZephylQrCodePopup", ZephylMediaAccess::RewardId(data ? data->Reward.get() : nullptr));
}

std::optional<ZephylEvent> ZephylQrCodePopupContent::CreateReleaseEvent() {
    return ClosePopupContentEventFor("ZephylQrCodePopup", ZephylMediaAccess::RewardId(_reward.get()));
}

} // namespace QuillfenZephylSDK
