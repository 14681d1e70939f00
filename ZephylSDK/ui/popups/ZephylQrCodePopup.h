#pragma once
// Shows a prize's redemption steps and QR code; the claim popup opens it from its QR button.
//
//   qrPopup.Show(userId, reward, nullptr, ZephylPopupConstants::NoSortingOrderOverride);
#include "ZephylSDK/ui/popups/ZephylPopupBase.h"
#include "ZephylSDK/ui/popups/ZephylPopupViewBase.h"
#include "ZephylSDK/ui/popups/ZephylQrCodePopupContent.h"

namespace QuillfenZephylSDK {

class ZephylQrCodePopupView : public ZephylPopupViewBase<ZephylQrCodePopupContent, ZephylQrCodePopupContentData> {};

class ZephylQrCodePopup : public ZephylPopupBase<ZephylQrCodePopupView, ZephylQrCodePopupContent, ZephylQrCodePopupContentData> {
public:
    using ZephylPopupBase::Show;
    using OnDone = std::function<void(const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward)>;

    // The done button closes the popup.
    virtual void Show(const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward, std::function<void()> onHidden,
                      int32_t sortingOrderOverride) {
        engine::Ref<ZephylQrCodePopup> self = this;
        ShowCustom(userId, reward, [self](const ZephylText&, const std::shared_ptr<IZephylReward>&) { if (auto* p = self.lock()) p->Hide(); },
                   std::move(onHidden), sortingOrderOverride);
    }
    // The done button runs `onDone` only.
    virtual void ShowCustom(const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward, OnDone onDone,
                            std::function<void()> onHidden, int32_t sortingOrderOverride) {
        auto data = std::make_shared<ZephylQrCodePopupContentData>();
        data->UserId = userId;
        data->Reward = reward;
        data->OnDone = std::move(onDone);
        Show(data, std::move(onHidden), sortingOrderOverride);
    }
};

} // namespace QuillfenZephylSDK
