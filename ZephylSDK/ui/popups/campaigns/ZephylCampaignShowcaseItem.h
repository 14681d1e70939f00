#pragma once
// A showcase entry: its picture and the campaign's name.
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignShowcaseItemBase.h"
#include "engine/core/Object.h"

namespace engine { class Label; }

namespace QuillfenZephylSDK {

class ZephylImageViewBase;

class ZephylCampaignShowcaseItem : public ZephylCampaignShowcaseItemBase {
public:
    engine::Ref<ZephylImageViewBase> _imageView;
    engine::Ref<engine::Label> _campaignNameText;

    // A null entry is an argument error naming "data".
    void Configure(int index, const std::shared_ptr<ZephylCampaignShowcaseData>& data) override;
    void Release() override;
};

} // namespace QuillfenZephylSDK
