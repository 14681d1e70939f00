#pragma once
// A history row of the landscape view: the common part, the prize's name, its expiry and,
// for a code prize, the redemption code.
#include "ZephylSDK/ui/popups/history/ZephylCampaignHistoryItemBase.h"
#include "engine/core/Object.h"

namespace engine { class GameObject; class Label; }

namespace QuillfenZephylSDK {

class ZephylCampaignHistoryItemCommon;

class ZephylCampaignHistoryItemLandscape : public ZephylCampaignHistoryItemBase {
public:
    engine::Ref<ZephylCampaignHistoryItemCommon> _common;
    engine::Ref<engine::Label> _prizeNameText;
    engine::Ref<engine::Label> _expirationText;
    engine::Ref<engine::GameObject> _redemptionCodeContainer;
    engine::Ref<engine::Label> _redemptionCodeText;

    void Configure(int index, const ZephylCampaignHistoryItemData& data) override;
    void Release() override;
    virtual void UpdatePrizeNameText(const std::shared_ptr<ZephylCampaignHistory>& entry);
    virtual void UpdateExpirationText(const std::shared_ptr<ZephylCampaignHistory>& entry);
    virtual void UpdateRedemptionCode(const std::shared_ptr<ZephylCampaignHistory>& entry);
};

} // namespace QuillfenZephylSDK
