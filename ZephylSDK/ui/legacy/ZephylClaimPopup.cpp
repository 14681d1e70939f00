/*
 * Shows one won prize in the older claim popup and reports its opening and closing as events. Show
 * stores the reward that the link button, the terms button and the closing event read later, so a
 * press before the first successful Show does nothing. The labels of both orientations are filled
 * together, so either view is ready whichever one is on screen.
 */
#include "ZephylSDK/ui/legacy/ZephylClaimPopup.h"

#include "ZephylSDK/core/ZephylEvent.h"
#include "ZephylSDK/core/ZephylEvents.h"
#include "ZephylSDK/core/util/RedemptionUtils.h"
#include "ZephylSDK/ui/legacy/ZephylRequestRedemptionEmailSection.h"
#include "ZephylSDK/ui/media/ZephylMediaAccess.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Label.h"

namespace QuillfenZephylSDK {
namespace {

// AddCampaignIdsParameter takes a pointer to a list, so the single reward is wrapped in a local
// list that outlives the call.
ZephylEvent PopupEvent(bool open, const std::shared_ptr<IZephylReward>& reward) {
    std::vector<std::shared_ptr<IZephylReward>> rewards{reward};
    ZephylEvent e = open ? ZephylEvent::OpenPopupContentEvent(std::string("ZephylClaimPopup"))
                         : ZephylEvent::ClosePopupContentEvent(std::string("ZephylClaimPopup"));
    e.AddCampaignIdsParameter(&rewards);
    return e;
}

void SetText(const engine::Ref<engine::Label>& label, const ZephylText& text) {
    if (auto* l = label.lock()) l->text = TextOrEmpty(text);
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.lock()) o->SetActive(shown);
}

} // namespace

void ZephylClaimPopup::Show(const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward, OnPopupClosed onClosed) {
    if (!reward) {
        engine::Log::Error("ZephylClaimPopup: no reward to show.");
        return;
    }
    ZephylEvents::SendEvent(PopupEvent(true, reward));
    ZephylPopup::Show(std::move(onClosed));
    // When the base Show leaves the popup closed, the previous reward and texts stay as they were.
    if (!isOpen()) return;
    // The cast gives null for a reward that is no media container, and that null is passed on.
    ConfigureMediaContent(std::dynamic_pointer_cast<ZephylMediaContainer>(reward));
    _reward = reward;
    SetText(landscapeWinningMessage, reward->winningMessage());
    SetText(portraitWinningMessage, reward->winningMessage());
    SetText(landscapeRedemptionCode, reward->redemptionCode());
    SetText(portraitRedemptionCode, reward->redemptionCode());

    // Neither of these checks stops the showing; the prize goes on to the code or the link below.
    if (reward->redemptionDisplayFlags() != ZephylRedemptionDisplayFlags::Everything)
        engine::Log::Error("Legacy pop-up doesn't support redemption display flags!");
    const ZephylRedemptionMethod method = reward->redemptionMethod();
    if (RedemptionUtils::IsQRCodeRedemptionMethod(method)) engine::Log::Error("Legacy pop-up doesn't support QR code redemption!");
    const bool code = RedemptionUtils::IsCodeRedemptionMethod(method);
    if (code) engine::Platform::clipboard().SetText(TextOrEmpty(reward->redemptionCode()));
    // Each orientation shows either the code or the link. Both roots are set every time because
    // the popup may have shown the other kind before.
    SetShown(landscapeCodeRoot, code);
    SetShown(portraitCodeRoot, code);
    SetShown(landscapeURLRoot, !code);
    SetShown(portraitURLRoot, !code);
    if (auto* email = requestRedemptionEmailSection.lock()) email->Init(userId, ZephylMediaAccess::RewardId(reward.get()));
}

void ZephylClaimPopup::OnRedeemCampaign() {
    auto* sdk = ZephylConnect::instance.lock();
    if (sdk && _reward) sdk->RedeemPrizeCode(_reward);
}

void ZephylClaimPopup::OnShowTerms() {
    if (_reward) OnShowTerms(_reward->termsAndConditions(), nullptr);
}

void ZephylClaimPopup::OnHidden() {
    // A disabled popup sends no closing event and skips the base handling too.
    if (!enabled()) return;
    ZephylEvents::SendEvent(PopupEvent(false, _reward));
    ZephylMediaPopup::OnHidden();
}

} // namespace QuillfenZephylSDK
