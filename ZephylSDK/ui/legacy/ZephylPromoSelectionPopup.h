#pragma once
// The older selection popup of the promotion flow: a pick opens the promotion popup.
#include "ZephylSDK/ui/legacy/ZephylSelectionPopup.h"

namespace QuillfenZephylSDK {

class ZephylPromoSelectionPopup final : public ZephylSelectionPopup {
protected:
    const char* PopupName() const override { return "ZephylPromoSelectionPopup"; }
};

} // namespace QuillfenZephylSDK
