/*
 * Runs three request flows against the SDK facade and chooses its language. Each flow raises the
 * loading indicator, sends a request whose callback holds only a Ref to the bridge, and in its
 * completion handler lowers the indicator before it logs an error or goes on to the popups. The
 * promotion flow also keeps the caller's callback in a member, so its dead ends have to go through
 * FinishCampaignPromotionFlow; the showcase and history flows just stop. The user id and the
 * promoted campaigns pass to other flows through ZephylDataShunt.
 */
#include "game/bridge/ZephylBridge.h"

#include "ZephylSDK/core/ZephylSeenItems.h"
#include "ZephylSDK/ui/flows/PromotionUtils.h"
#include "ZephylSDK/ui/popups/ZephylCampaignClaimPopup.h"
#include "ZephylSDK/ui/popups/ZephylQrCodePopup.h"
#include "ZephylSDK/ui/popups/ZephylTermsAndConditionsPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignPromotionPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignSelectionPopup.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignShowcasePopup.h"
#include "ZephylSDK/ui/popups/history/ZephylCampaignHistoryPopup.h"
#include "ZephylSDK/ui/text/TextBible.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Culture.h"
#include "game/bridge/ZephylDataShunt.h"

#include <array>
#include <utility>

using namespace QuillfenZephylSDK;

namespace {

// The facade in use; a flow without one ends as a failed request would.
ZephylConnect* Facade() {
    // Callers have to handle null; the error is already logged by then.
    auto* sdk = ZephylConnect::instance.lock();
    if (!sdk) engine::Log::Error("ZephylBridge: there is no ZephylConnect in the scene.");
    return sdk;
}

} // namespace

// --- Language ------------------------------------------------------------------------------

std::optional<std::string> ZephylBridge::GetLanguageKey(const std::string& language) {
    // The whole string has to match, case included: "de" gives "de", while "DE" or "de-AT" gives
    // none.
    static constexpr std::array<std::pair<const char*, const char*>, 6> Codes{
        {{"en", "en"}, {"fr", "fr"}, {"de", "de"}, {"it", "it"}, {"pt", "pt"}, {"es", "es"}}};
    for (auto [device, code] : Codes)
        if (language == device) return std::string(code);
    return std::nullopt;
}

bool ZephylBridge::TrySetLanguageKey(const std::string& languageKey) {
    if (!L10n::TextBible::SetLanguageStatic(languageKey)) return false;
    // A missing facade is no failure: the text table has already switched, so the result is still
    // true.
    if (auto* sdk = ZephylConnect::instance.lock()) sdk->SetLanguage(languageKey);
    return true;
}

void ZephylBridge::UseSystemLanguageIfAvailable() {
    // A device language without a code leaves the current language in place.
    if (auto key = GetLanguageKey(engine::Culture::language())) TrySetLanguageKey(*key);
}

void ZephylBridge::SetLoadingIndicatorActive(bool active) {
    if (auto* indicator = _loadingIndicator.lock()) indicator->SetActive(active);
}

// --- Showcase -------------------------------------------------------------------------------

void ZephylBridge::HandleCampaignShowcaseFlow() { RequestCampaignShowcase(); }

void ZephylBridge::RequestCampaignShowcase() {
    // Looked up before the indicator goes up: without a request no answer would come to take it
    // down again.
    auto* sdk = Facade();
    if (!sdk) return;
    SetLoadingIndicatorActive(true);
    engine::Ref<ZephylBridge> self(this);
    sdk->RequestCampaignShowcase([self](const List<ZephylCampaignShowcaseData>& showcase, Code code, const std::string& message) {
        if (auto* bridge = self.lock()) bridge->OnRequestCampaignShowcaseCompleted(showcase, code, message);
    }, std::string());
}

void ZephylBridge::OnRequestCampaignShowcaseCompleted(const List<ZephylCampaignShowcaseData>& campaignShowcase, Code code,
                                                      const std::string& message) {
    // Done before the code is looked at, so a failed request clears the indicator as well.
    SetLoadingIndicatorActive(false);
    if (code != Code::IOk) {
        engine::Log::Error(message);
        return;
    }
    // The null test has to come first, as the later ones read the list. A list whose campaigns
    // have all been seen opens nothing.
    if (!campaignShowcase || campaignShowcase->empty() || ZephylSeenItems::HaveAllShowcaseCampaignsBeenSeen(*campaignShowcase)) return;
    if (auto* popup = _campaignShowcasePopup.lock()) popup->Show(campaignShowcase, nullptr, ZephylPopupConstants::NoSortingOrderOverride);
}

// --- Promotion ------------------------------------------------------------------------------

void ZephylBridge::HandleCampaignPromotionFlow(std::function<void()> onFinished) {
    // Stored before the request because the flow can end inside this very call: with no facade,
    // RequestCampaigns finishes at once and onFinished runs before this method returns.
    _onCampaignPromotionFlowFinished = std::move(onFinished);
    // Cleared up front, so a flow that fails does not leave the campaigns of an earlier one
    // behind.
    ZephylDataShunt::PromotedCampaigns.reset();
    RequestCampaigns();
}

void ZephylBridge::RequestCampaigns() {
    auto* sdk = Facade();
    if (!sdk) {
        FinishCampaignPromotionFlow();
        return;
    }
    SetLoadingIndicatorActive(true);
    engine::Ref<ZephylBridge> self(this);
    sdk->RequestCampaigns(ZephylDataShunt::GetUserID(), [self](const List<ZephylCampaign>& campaigns, const ZephylText& userID, Code code,
                                                               const std::string& message) {
        if (auto* bridge = self.lock()) bridge->OnRequestCampaignsCompleted(campaigns, userID, code, message);
    }, std::string());
}

void ZephylBridge::OnRequestCampaignsCompleted(const List<ZephylCampaign>& campaigns, const ZephylText& userID, Code code,
                                               const std::string& message) {
    SetLoadingIndicatorActive(false);
    // INoCampaigns is an ordinary answer here: it is not logged, a user id that came with it is
    // still stored, and PromoteCampaigns decides whether there is anything to show.
    if (code != Code::IOk && code != Code::INoCampaigns) {
        engine::Log::Error(message);
        FinishCampaignPromotionFlow();
        return;
    }
    // An answer without a user id (no campaigns at all) keeps the id the player has.
    if (userID && !userID->empty()) ZephylDataShunt::SetUserID(userID);
    engine::Ref<ZephylBridge> self(this);
    // The result decides who ends the flow: on false it is finished below, on true that is left to
    // the callback. The callback copies `campaigns`, since the parameter is only a reference and
    // may be gone by the time it runs.
    const bool shown = PromotionUtils::PromoteCampaigns(campaigns, _campaignSelectionPopup.lock(), _campaignPromotionPopup.lock(),
                                                        _termsAndConditionsPopup.lock(), [self, campaigns] {
                                                            // Stored before the flow finishes, so onFinished can
                                                            // already read the campaigns; this happens even when
                                                            // the bridge is gone.
                                                            ZephylDataShunt::PromotedCampaigns = campaigns;
                                                            if (auto* bridge = self.lock()) bridge->FinishCampaignPromotionFlow();
                                                        });
    if (!shown) FinishCampaignPromotionFlow();
}

void ZephylBridge::FinishCampaignPromotionFlow() {
    // Flows may be started with an empty function; calling one would throw std::bad_function_call.
    if (!_onCampaignPromotionFlowFinished) return;
    auto onFinished = _onCampaignPromotionFlowFinished;
    onFinished();
    _onCampaignPromotionFlowFinished = nullptr;
}

// --- History --------------------------------------------------------------------------------

void ZephylBridge::HandleCampaignHistoryFlow() {
    const ZephylText userID = ZephylDataShunt::GetUserID();
    // With no id, or an empty one, there is nobody to ask about: the empty history opens straight
    // away, with no request and no indicator.
    if (!userID || userID->empty()) {
        if (auto* popup = _campaignHistoryPopup.lock()) popup->ShowEmpty(nullptr, ZephylPopupConstants::NoSortingOrderOverride);
        return;
    }
    RequestCampaignHistory(userID);
}

void ZephylBridge::RequestCampaignHistory(const ZephylText& userID) {
    auto* sdk = Facade();
    if (!sdk) return;
    SetLoadingIndicatorActive(true);
    engine::Ref<ZephylBridge> self(this);
    sdk->RequestCampaignHistory(userID, [self](const List<ZephylCampaignHistory>& history, Code code, const std::string& message) {
        if (auto* bridge = self.lock()) bridge->OnRequestCampaignHistoryCompleted(history, code, message);
    });
}

void ZephylBridge::OnRequestCampaignHistoryCompleted(const List<ZephylCampaignHistory>& history, Code code, const std::string& message) {
    SetLoadingIndicatorActive(false);
    // A user the backend does not know is not an error for the player: the history popup opens as
    // it does after a success.
    if (code != Code::IOk && code != Code::IUserDoesNotExist) {
        engine::Log::Error(message);
        return;
    }
    // Only the history popup is opened here; the claim, terms and QR code popups are handed to it
    // for its own use.
    if (auto* popup = _campaignHistoryPopup.lock())
        popup->Show(ZephylDataShunt::GetUserID(), history, _campaignClaimPopup.lock(), _termsAndConditionsPopup.lock(), _qrCodePopup.lock(),
                    nullptr, ZephylPopupConstants::NoSortingOrderOverride);
}
