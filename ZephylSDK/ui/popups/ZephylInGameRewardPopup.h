/*
 * Offers two ways to open the popup that differ in what OK does; both wrap the reward in a data
 * record and end in the base popup's Show.
 */
#pragma once
// Tells the player that an in-game currency reward of a campaign has arrived.
#include "ZephylSDK/ui/popups/ZephylInGameRewardPopupContent.h"
#include "ZephylSDK/ui/popups/ZephylPopupBase.h"
#include "ZephylSDK/ui/popups/ZephylPopupViewBase.h"

namespace QuillfenZephylSDK {

class ZephylInGameRewardPopupView : public ZephylPopupViewBase<ZephylInGameRewardPopupContent, ZephylInGameRewardPopupContentData> {};

class ZephylInGameRewardPopup
    : public ZephylPopupBase<ZephylInGameRewardPopupView, ZephylInGameRewardPopupContent, ZephylInGameRewardPopupContentData> {
public:
    using ZephylPopupBase::Show;

    // OK closes the popup.
    virtual void Show(const std::shared_ptr<ZephylInGameRewardData>& reward, std::function<void()> onHidden, int32_t sortingOrderOverride) {
        // The callback is kept until OK is clicked, so it holds a Ref and does nothing if the
        // popup is gone by then.
        engine::Ref<ZephylInGameRewardPopup> self = this;
        ShowCustom(reward, [self] { if (auto* p = self.lock()) p->Hide(); }, std::move(onHidden), sortingOrderOverride);
    }
    // OK runs `onOk` only.
    virtual void ShowCustom(const std::shared_ptr<ZephylInGameRewardData>& reward, std::function<void()> onOk,
                            std::function<void()> onHidden, int32_t sortingOrderOverride) {
        auto data = std::make_shared<ZephylInGameRewardPopupContentData>();
        data->Reward = reward;
        data->OnOk = std::move(onOk);
        // Both Show overloads take three arguments; the type of `data` picks the base's, so this
        // does not loop back into the Show above.
        Show(data, std::move(onHidden), sortingOrderOverride);
    }
};

} // namespace QuillfenZephylSDK
