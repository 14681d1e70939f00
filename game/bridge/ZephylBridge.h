#pragma once
// The game's way into the prize SDK: picks the SDK's language from the device's when its
// scene starts, and runs the campaign showcase, the promotion of campaigns and the prize
// history on request. The answers of a destroyed bridge are ignored.
//
//   bridge.HandleCampaignShowcaseFlow();                       // a menu button
//   bridge.HandleCampaignPromotionFlow([] { /* popups closed or nothing to show */ });
#include "ZephylSDK/core/ZephylConnect.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <optional>
#include <string>

namespace engine { class GameObject; }

namespace QuillfenZephylSDK {
class ZephylCampaignClaimPopup;
class ZephylCampaignHistoryPopup;
class ZephylCampaignPromotionPopup;
class ZephylCampaignSelectionPopup;
class ZephylCampaignShowcasePopup;
class ZephylQrCodePopup;
class ZephylTermsAndConditionsPopup;
} // namespace QuillfenZephylSDK

class ZephylBridge final : public engine::Behaviour {
public:
    engine::Ref<QuillfenZephylSDK::ZephylCampaignShowcasePopup> _campaignShowcasePopup;     // required
    engine::Ref<QuillfenZephylSDK::ZephylCampaignSelectionPopup> _campaignSelectionPopup;
    engine::Ref<QuillfenZephylSDK::ZephylCampaignPromotionPopup> _campaignPromotionPopup;
    engine::Ref<QuillfenZephylSDK::ZephylCampaignClaimPopup> _campaignClaimPopup;           // handed to the history
    engine::Ref<QuillfenZephylSDK::ZephylCampaignHistoryPopup> _campaignHistoryPopup;       // required
    engine::Ref<QuillfenZephylSDK::ZephylTermsAndConditionsPopup> _termsAndConditionsPopup;
    engine::Ref<QuillfenZephylSDK::ZephylQrCodePopup> _qrCodePopup;                         // handed to the history
    engine::Ref<engine::GameObject> _loadingIndicator;                                     // may be absent

    void HandleCampaignShowcaseFlow();
    // `onFinished` runs once when the flow ends, whatever the outcome, unless the bridge is
    // destroyed first.
    void HandleCampaignPromotionFlow(std::function<void()> onFinished);
    void HandleCampaignHistoryFlow();

    // The text-table code of a device language (its two-letter code), or none.
    static std::optional<std::string> GetLanguageKey(const std::string& language);
    // Switches the text table, and then the facade, to the code; false (and no change) when
    // the table has no such language.
    static bool TrySetLanguageKey(const std::string& languageKey);
    void UseSystemLanguageIfAvailable();
    void SetLoadingIndicatorActive(bool active);

protected:
    void Start() override { UseSystemLanguageIfAvailable(); }

private:
    using Code = QuillfenZephylSDK::ZephylConnectResponseCode;
    template <class T> using List = QuillfenZephylSDK::ZephylConnect::List<T>;

    void RequestCampaignShowcase();
    void RequestCampaigns();
    void RequestCampaignHistory(const QuillfenZephylSDK::ZephylText& userID);
    void OnRequestCampaignShowcaseCompleted(const List<QuillfenZephylSDK::ZephylCampaignShowcaseData>& campaignShowcase, Code code,
                                            const std::string& message);
    void OnRequestCampaignsCompleted(const List<QuillfenZephylSDK::ZephylCampaign>& campaigns, const QuillfenZephylSDK::ZephylText& userID,
                                     Code code, const std::string& message);
    void OnRequestCampaignHistoryCompleted(const List<QuillfenZephylSDK::ZephylCampaignHistory>& history, Code code, const std::string& message);
    void FinishCampaignPromotionFlow();

    std::function<void()> _onCampaignPromotionFlowFinished;
};
