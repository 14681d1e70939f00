#pragma once
// The custom sample's showcase: the SDK's showcase content in a popup shell of the game's own,
// with no popup views and no show or hide animation. Its accept button hides it.
#include "ZephylSDK/core/ZephylConnect.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace QuillfenZephylSDK {

class ZephylCampaignShowcasePopupContent;

class CustomSampleCampaignShowcasePopup : public engine::Behaviour {
public:
    engine::Ref<ZephylCampaignShowcasePopupContent> _content;

    void Show(const ZephylConnect::List<ZephylCampaignShowcaseData>& entries);
    void Hide();
};

} // namespace QuillfenZephylSDK
