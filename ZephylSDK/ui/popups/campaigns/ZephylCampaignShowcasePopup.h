#pragma once
// Shows the backend's campaign showcase (a picture and a name per campaign) with one accept
// button, and marks every entry it shows as seen, so that the game can skip a showcase with
// nothing new in it.
//
//   showcase.Show(entries, nullptr, ZephylPopupConstants::NoSortingOrderOverride);
#include "ZephylSDK/ui/popups/ZephylPopupBase.h"
#include "ZephylSDK/ui/popups/ZephylPopupViewBase.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignShowcasePopupContent.h"

namespace QuillfenZephylSDK {

class ZephylCampaignShowcasePopupView
    : public ZephylPopupViewBase<ZephylCampaignShowcasePopupContent, ZephylCampaignShowcasePopupContentData> {};

class ZephylCampaignShowcasePopup : public ZephylPopupBase<ZephylCampaignShowcasePopupView, ZephylCampaignShowcasePopupContent,
                                                           ZephylCampaignShowcasePopupContentData> {
public:
    using ZephylPopupBase::Show;
    using Showcase = ZephylConnect::List<ZephylCampaignShowcaseData>;

    // The accept button closes the popup.
    virtual void Show(const Showcase& campaignShowcase, std::function<void()> onHidden, int32_t sortingOrderOverride) {
        engine::Ref<ZephylCampaignShowcasePopup> self(this);
        ShowCustom(campaignShowcase, [self] { if (auto* p = self.lock()) p->Hide(); }, std::move(onHidden), sortingOrderOverride);
    }
    virtual void ShowCustom(const Showcase& campaignShowcase, std::function<void()> onAccept, std::function<void()> onHidden,
                            int32_t sortingOrderOverride) {
        auto data = std::make_shared<ZephylCampaignShowcasePopupContentData>();
        data->CampaignShowcase = campaignShowcase;
        data->OnAccept = std::move(onAccept);
        Show(data, std::move(onHidden), sortingOrderOverride);
    }
};

} // namespace QuillfenZephylSDK
