#pragma once
// The older claim popup: a won prize's media, its winning message and either its code (copied
// to the clipboard) or its link, with the e-mail section. It shows every prize the same way:
// prizes that limit what is shown, or that are redeemed by QR code, are logged as errors and
// shown with the link.
//
//   claimPopup.Show(userId, reward, nullptr);
#include "ZephylSDK/core/IZephylReward.h"
#include "ZephylSDK/ui/legacy/ZephylMediaPopup.h"

namespace engine { class GameObject; class Label; }

namespace QuillfenZephylSDK {

class ZephylRequestRedemptionEmailSection;

class ZephylClaimPopup : public ZephylMediaPopup {
public:
    engine::Ref<engine::Label> landscapeWinningMessage;
    engine::Ref<engine::Label> landscapeRedemptionCode;
    engine::Ref<engine::GameObject> landscapeCodeRoot;
    engine::Ref<engine::GameObject> landscapeURLRoot;
    engine::Ref<engine::Label> portraitWinningMessage;
    engine::Ref<engine::Label> portraitRedemptionCode;
    engine::Ref<engine::GameObject> portraitCodeRoot;
    engine::Ref<engine::GameObject> portraitURLRoot;
    engine::Ref<ZephylRequestRedemptionEmailSection> requestRedemptionEmailSection;

    using ZephylMediaPopup::Show;
    using ZephylMediaPopup::OnShowTerms;
    // A null reward shows nothing.
    virtual void Show(const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward, OnPopupClosed onClosed);
    // The link buttons: open the prize's link.
    virtual void OnRedeemCampaign();
    // The terms buttons.
    virtual void OnShowTerms();
    void OnHidden() override;

    const std::shared_ptr<IZephylReward>& reward() const { return _reward; }

private:
    std::shared_ptr<IZephylReward> _reward;
};

} // namespace QuillfenZephylSDK
