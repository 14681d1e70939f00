/*
 * Opens the SDK's showcase content with a list of entries in this popup, which is registered with
 * ZephylPopups while shown and removed again by Hide.
 */
#include "ZephylSDK/samples/CustomSampleCampaignShowcasePopup.h"

#include "ZephylSDK/ui/popups/ZephylPopups.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignShowcasePopupContent.h"
#include "engine/core/GameObject.h"

namespace QuillfenZephylSDK {

void CustomSampleCampaignShowcasePopup::Show(const ZephylConnect::List<ZephylCampaignShowcaseData>& entries) {
    gameObject().SetActive(true);
    ZephylPopups::Push(this);
    auto* content = _content.lock();
    if (!content) return;
    auto data = std::make_shared<ZephylCampaignShowcasePopupContentData>();
    data->CampaignShowcase = entries;
    engine::Ref<CustomSampleCampaignShowcasePopup> self(this);
    // The content receives this callback with the data, so it holds a weak reference and does
    // nothing once the popup has been destroyed.
    data->OnAccept = [self] {
        if (auto* popup = self.lock()) popup->Hide();
    };
    content->Configure(data);
}

void CustomSampleCampaignShowcasePopup::Hide() {
    if (auto* content = _content.lock()) content->Release();
    ZephylPopups::Remove(this);
    gameObject().SetActive(false);
}

} // namespace QuillfenZephylSDK
