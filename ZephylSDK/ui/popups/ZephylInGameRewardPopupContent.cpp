/*
 * Fills the in-game reward popup from its data record and clears it again. Configure stores the
 * reward and the OK callback and updates the message and reward view; the click handler from Awake
 * reads the stored callback, so it follows the latest record.
 */
#include "ZephylSDK/ui/popups/ZephylInGameRewardPopupContent.h"

#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/ui/text/ZephylTextFormat.h"
#include "ZephylSDK/ui/media/ZephylInGameRewardViewBase.h"
#include "ZephylSDK/ui/text/TextBible.h"
#include "ZephylSDK/ui/widgets/ZephylButton.h"
#include "engine/ui/Label.h"

namespace QuillfenZephylSDK {

void ZephylInGameRewardPopupContent::Awake() {
    if (auto* ok = _okButton.lock()) {
        _okClick = ok->onClick().Add([this] {
            auto onOk = _onOk;   // the callback may hide the popup, which forgets it
            if (onOk) onOk();
        });
    }
}

void ZephylInGameRewardPopupContent::Configure(const std::shared_ptr<ZephylInGameRewardPopupContentData>& data) {
    // Thrown before the base call, so a null record changes nothing here.
    if (!data) throw ZephylArgumentNullError("data");
    ZephylPopupContentBase::Configure(data);
    _reward = data->Reward;
    _onOk = data->OnOk;
    if (auto* message = _message.lock())
        message->text = L10n::FormatText(L10n::TextBible::GetTranslation("IN_GAME_REWARD_INFO"),
                                            {_reward ? TextOrEmpty(_reward->campaignName()) : std::string()});
    // Unlike the message, which falls back to an empty campaign name, the view is handed a null
    // reward as it is.
    if (auto* view = _rewardView.lock()) view->Configure(_reward);
}

void ZephylInGameRewardPopupContent::Release() {
    ZephylPopupContentBase::Release();
    if (auto* view = _rewardView.lock()) view->Release();
    // Cleared only after the base's Release, because CreateReleaseEvent reads the campaign id from
    // it.
    _reward.reset();
    // Frees whatever the callback captured and makes a later OK click do nothing.
    _onOk = nullptr;
}

std::optional<ZephylEvent> ZephylInGameRewardPopupContent::CreateConfigureEvent(const std::shared_ptr<ZephylInGameRewardPopupContentData>& data) {
    return OpenPopupContentEventFor("ZephylInGameRewardPopup", data && data->Reward ? data->Reward->campaignId() : std::nullopt);
}

std::optional<ZephylEvent> ZephylInGameRewardPopupContent::CreateReleaseEvent() {
    return ClosePopupContentEventFor("ZephylInGameRewardPopup", _reward ? _reward->campaignId() : std::nullopt);
}

} // namespace QuillfenZephylSDK
