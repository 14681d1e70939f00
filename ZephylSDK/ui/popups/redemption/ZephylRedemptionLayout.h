#pragma once
// The redemption layout: the info text, then the visit section when the prize may be redeemed
// directly, and the e-mail section when it may be redeemed by e-mail; neither once the
// backend has confirmed the redemption.
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionLayoutBase.h"
#include "engine/core/Object.h"

namespace QuillfenZephylSDK {

class ZephylRedemptionInfoBase;
class ZephylRedemptionVisitSectionBase;
class ZephylRedemptionEmailSectionBase;

class ZephylRedemptionLayout : public ZephylRedemptionLayoutBase {
public:
    engine::Ref<ZephylRedemptionInfoBase> _info;
    engine::Ref<ZephylRedemptionVisitSectionBase> _visitSection;
    engine::Ref<ZephylRedemptionEmailSectionBase> _emailSection;

    // A null reward is an argument error naming "reward".
    void Configure(const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward, ZephylQrCodeRedeemCallback onQrCodeRedeem) override;
    void Release() override;

    ZephylRedemptionVisitSectionBase* activeVisitSection() const { return _activeVisitSection.lock(); }
    ZephylRedemptionEmailSectionBase* activeEmailSection() const { return _activeEmailSection.lock(); }

private:
    engine::Ref<ZephylRedemptionVisitSectionBase> _activeVisitSection;
    engine::Ref<ZephylRedemptionEmailSectionBase> _activeEmailSection;
};

} // namespace QuillfenZephylSDK
