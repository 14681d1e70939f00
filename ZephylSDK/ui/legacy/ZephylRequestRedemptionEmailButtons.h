#pragma once
// The send buttons of the older e-mail section.
#include "ZephylSDK/ui/legacy/ZephylRequestButtons.h"

namespace QuillfenZephylSDK {

class ZephylRequestRedemptionEmailButtons : public ZephylRequestButtons {};

} // namespace QuillfenZephylSDK
