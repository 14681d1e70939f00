#pragma once
// The older selection popup of the claim flow: a pick opens the promotion popup in claim mode.
#include "ZephylSDK/ui/legacy/ZephylSelectionPopup.h"

namespace QuillfenZephylSDK {

class ZephylClaimSelectionPopup final : public ZephylSelectionPopup {
protected:
    const char* PopupName() const override { return "ZephylClaimSelectionPopup"; }
};

} // namespace QuillfenZephylSDK
