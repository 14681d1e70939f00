#pragma once
// The terms popup's content: the terms and conditions text of a campaign or a won prize.
#include "ZephylSDK/ui/popups/ZephylPopupContentBase.h"
#include "engine/core/Object.h"

namespace engine { class Label; }

namespace QuillfenZephylSDK {

struct ZephylTermsAndConditionsPopupContentData {
    ZephylText Id;                   // the campaign's or the reward's id
    ZephylText TermsAndConditions;
};

class ZephylTermsAndConditionsPopupContent : public ZephylPopupContentBase<ZephylTermsAndConditionsPopupContentData> {
public:
    engine::Ref<engine::Label> _termsAndConditionsText;

    // A null record is an argument error naming "data".
    void Configure(const std::shared_ptr<ZephylTermsAndConditionsPopupContentData>& data) override;
    std::optional<ZephylEvent> CreateConfigureEvent(const std::shared_ptr<ZephylTermsAndConditionsPopupContentData>& data) override;
    std::optional<ZephylEvent> CreateReleaseEvent() override;

private:
    ZephylText _id;
};

} // namespace QuillfenZephylSDK
