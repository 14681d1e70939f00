#pragma once
// The custom sample: the showcase shown in a popup of the game's own, a loading indicator
// while the request runs, and a popup of its own for a failed request.
#include "ZephylSDK/core/ZephylConnect.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine { class GameObject; }

namespace QuillfenZephylSDK {

class CustomSampleCampaignShowcasePopup;
class CustomSampleErrorPopup;

class CustomSampleDirector : public engine::Behaviour {
public:
    struct Texts {
        static constexpr const char* NoShowcaseCampaigns = "0 showcase campaigns.";
        static constexpr const char* AllShowcaseCampaignsSeen = "All showcase campaigns have been seen previously.";
    };

    engine::Ref<CustomSampleCampaignShowcasePopup> _campaignShowcasePopup;
    engine::Ref<CustomSampleErrorPopup> _errorPopup;
    engine::Ref<engine::GameObject> _loadingIndicator;

    void OnCampaignShowcase();
    void OnResetSeenItems();

private:
    void OnRequestCampaignShowcaseCompleted(const ZephylConnect::List<ZephylCampaignShowcaseData>& entries,
                                            ZephylConnectResponseCode code);
    void SetLoading(bool shown);
};

} // namespace QuillfenZephylSDK
