/*
 * Declares the QR popup's content and the record that fills it. The record's fields are copied
 * into private members on Configure and cleared on Release, so the record itself is not kept. The
 * done button works from those copies.
 */
#pragma once
// The QR-code popup's content: the prize's redemption steps, its QR code and a done button.
#include "ZephylSDK/core/IZephylReward.h"
#include "ZephylSDK/ui/popups/ZephylPopupContentBase.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>

namespace engine { class Label; }

namespace QuillfenZephylSDK {

class ZephylButton;
class ZephylQrCodeView;

// Reward and OnDone may both be empty: the steps text is then blank, and the done button does
// nothing.
struct ZephylQrCodePopupContentData {
    ZephylText UserId;
    std::shared_ptr<IZephylReward> Reward;
    std::function<void(const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward)> OnDone;
};

class ZephylQrCodePopupContent : public ZephylPopupContentBase<ZephylQrCodePopupContentData> {
public:
    // These three references are locked before each use, so a layout may leave out any of them.
    engine::Ref<engine::Label> _redemptionStepsText;
    engine::Ref<ZephylQrCodeView> _qrCodeView;
    engine::Ref<ZephylButton> _doneButton;

    // A null record is an argument error naming "data".
    void Configure(const std::shared_ptr<ZephylQrCodePopupContentData>& data) override;
    void Release() override;
    std::optional<ZephylEvent> CreateConfigureEvent(const std::shared_ptr<ZephylQrCodePopupContentData>& data) override;
    std::optional<ZephylEvent> CreateReleaseEvent() override;

protected:
    void Awake() override;

private:
    ZephylText _userId;
    // Shared ownership keeps the reward alive until Release, even if the caller lets go of it.
    std::shared_ptr<IZephylReward> _reward;
    std::function<void(const ZephylText&, const std::shared_ptr<IZephylReward>&)> _onDone;
    engine::Subscription _doneClick;
};

} // namespace QuillfenZephylSDK
