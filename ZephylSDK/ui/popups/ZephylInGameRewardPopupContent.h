#pragma once
// The in-game reward popup's content: which campaign's reward arrived, its currency and
// amount, and an OK button.
#include "ZephylSDK/core/records/ZephylInGameRewardData.h"
#include "ZephylSDK/ui/popups/ZephylPopupContentBase.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <functional>

namespace engine { class Label; }

namespace QuillfenZephylSDK {

class ZephylButton;
class ZephylInGameRewardViewBase;

struct ZephylInGameRewardPopupContentData {
    std::shared_ptr<ZephylInGameRewardData> Reward;
    std::function<void()> OnOk;
};

class ZephylInGameRewardPopupContent : public ZephylPopupContentBase<ZephylInGameRewardPopupContentData> {
public:
    engine::Ref<engine::Label> _message;
    engine::Ref<ZephylInGameRewardViewBase> _rewardView;
    engine::Ref<ZephylButton> _okButton;

    // A null record is an argument error naming "data".
    void Configure(const std::shared_ptr<ZephylInGameRewardPopupContentData>& data) override;
    void Release() override;
    std::optional<ZephylEvent> CreateConfigureEvent(const std::shared_ptr<ZephylInGameRewardPopupContentData>& data) override;
    std::optional<ZephylEvent> CreateReleaseEvent() override;

protected:
    void Awake() override;

private:
    std::shared_ptr<ZephylInGameRewardData> _reward;
    std::function<void()> _onOk;
    engine::Subscription _okClick;
};

} // namespace QuillfenZephylSDK
