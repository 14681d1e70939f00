/*
 * Decides which redemption sections show for a reward and hands each shown one its data. The refs
 * to the active sections record what Configure set up; the accessors and Release rely on them, so
 * a section that was only hidden is not released.
 */
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionLayout.h"

#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/ui/media/ZephylMediaAccess.h"
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionEmailSectionBase.h"
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionInfoBase.h"
#include "ZephylSDK/ui/popups/redemption/ZephylRedemptionVisitSectionBase.h"
#include "engine/core/GameObject.h"

namespace QuillfenZephylSDK {

void ZephylRedemptionLayout::Configure(const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward,
                                       ZephylQrCodeRedeemCallback onQrCodeRedeem) {
    // Thrown before any state changes, so an earlier configuration stays as it was.
    if (!reward) throw ZephylArgumentNullError("reward");
    if (auto* info = _info.lock()) info->Configure(userId, reward);
    const auto flags = uint32_t(reward->redemptionDisplayFlags());
    const bool open = !reward->redemptionConfirmed();

    // Cleared first, so a hidden or absent section leaves no stale active ref.
    _activeVisitSection.reset();
    const bool showVisit = open && (flags & uint32_t(ZephylRedemptionDisplayFlags::Visit)) != 0;
    if (auto* visit = _visitSection.lock()) {
        visit->gameObject().SetActive(showVisit);
        if (showVisit) {
            visit->Configure(userId, reward, std::move(onQrCodeRedeem));
            _activeVisitSection = visit;
        }
    }

    _activeEmailSection.reset();
    const bool showEmail = open && (flags & uint32_t(ZephylRedemptionDisplayFlags::Email)) != 0;
    if (auto* email = _emailSection.lock()) {
        email->gameObject().SetActive(showEmail);
        if (showEmail) {
            // The visit section has to be decided first because this reads its ref: with both
            // flags and a visit section present the e-mail section gets ShowOrText; with the Email
            // flag alone, or no visit section object, it gets None.
            email->Configure(userId, ZephylMediaAccess::RewardId(reward.get()),
                             _activeVisitSection ? ZephylRedemptionEmailSectionFlags::ShowOrText : ZephylRedemptionEmailSectionFlags::None);
            _activeEmailSection = email;
        }
    }
}

void ZephylRedemptionLayout::Release() {
    if (auto* info = _info.lock()) info->Release();
    if (auto* visit = _activeVisitSection.lock()) visit->Release();
    _activeVisitSection.reset();
    if (auto* email = _activeEmailSection.lock()) email->Release();
    _activeEmailSection.reset();
}

} // namespace QuillfenZephylSDK
