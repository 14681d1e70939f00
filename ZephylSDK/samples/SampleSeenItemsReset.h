#pragma once
// A one-button sample component: forgets which showcase entries the player has seen.
#include "ZephylSDK/core/ZephylSeenItems.h"
#include "engine/core/Component.h"

class SampleSeenItemsReset : public engine::Behaviour {
public:
    void ResetSeenItems() { QuillfenZephylSDK::ZephylSeenItems::ClearAndSaveToDisk(); }
};
