/*
 * Feeds the showcase entries to the list and routes the accept button to the callback of the
 * current record. The click handler is attached in Awake and reads _onAccept at click time, so
 * Configure only has to replace that member.
 */
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignShowcasePopupContent.h"

#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignShowcaseList.h"
#include "ZephylSDK/ui/widgets/ZephylButton.h"

namespace QuillfenZephylSDK {

void ZephylCampaignShowcasePopupContent::Awake() {
    if (auto* accept = _acceptButton.lock()) {
        accept->onClick().Clear();
        _acceptClick = accept->onClick().Add([this] {
            // Runs a copy, because the callback may lead to another Configure, which would replace
            // _onAccept while it is still executing.
            auto onAccept = _onAccept;
            if (onAccept) onAccept();
        });
    }
}

void ZephylCampaignShowcasePopupContent::Configure(const std::shared_ptr<Data>& data) {
    if (!data) throw ZephylArgumentNullError("data");
    ZephylPopupContentBase::Configure(data);
    _campaignShowcase = data->CampaignShowcase;
    _onAccept = data->OnAccept;
    // The pointer leads into the member, not into data; without a showcase the list gets null.
    if (auto* list = _list.lock()) list->Configure(_campaignShowcase ? &*_campaignShowcase : nullptr);
}

void ZephylCampaignShowcasePopupContent::Release() {
    ZephylPopupContentBase::Release();
    if (auto* list = _list.lock()) list->Release();
}

std::optional<ZephylEvent> ZephylCampaignShowcasePopupContent::CreateConfigureEvent(const std::shared_ptr<Data>& data) {
    return OpenPopupContentEventFor("ZephylCampaignShowcasePopup", data ? data->CampaignShowcase : decltype(Data::CampaignShowcase)());
}

std::optional<ZephylEvent> ZephylCampaignShowcasePopupContent::CreateReleaseEvent() {
    return ClosePopupContentEventFor("ZephylCampaignShowcasePopup", _campaignShowcase);
}

} // namespace QuillfenZephylSDK
