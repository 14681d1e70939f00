/*
 * Requests the showcase campaigns and decides what the player sees of the answer. A press turns
 * the loading indicator on, and the completion handler turns it off again before it looks at the
 * result. A failure opens the error popup, an empty or already seen list is only logged, and
 * anything else goes to the showcase popup.
 */
#include "ZephylSDK/samples/CustomSampleDirector.h"

#include "ZephylSDK/core/ZephylSeenItems.h"
#include "ZephylSDK/samples/CustomSampleCampaignShowcasePopup.h"
#include "ZephylSDK/samples/CustomSampleErrorPopup.h"
#include "ZephylSDK/ui/text/TextBible.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace QuillfenZephylSDK {

void CustomSampleDirector::SetLoading(bool shown) {
    if (auto* indicator = _loadingIndicator.lock()) indicator->SetActive(shown);
}

void CustomSampleDirector::OnCampaignShowcase() {
    auto* sdk = ZephylConnect::instance.lock();
    if (!sdk) {
        engine::Log::Error("No Zephyl facade in the scene: the showcase cannot be requested.");
        return;
    }
    SetLoading(true);
    // The answer can arrive after this object is gone, so the callback holds a weak reference
    // instead of a plain pointer.
    engine::Ref<CustomSampleDirector> self(this);
    sdk->RequestCampaignShowcase(
        [self](const ZephylConnect::List<ZephylCampaignShowcaseData>& entries, ZephylConnectResponseCode code, const std::string&) {
            if (auto* director = self.lock()) director->OnRequestCampaignShowcaseCompleted(entries, code);
        },
        std::string());
}

void CustomSampleDirector::OnRequestCampaignShowcaseCompleted(const ZephylConnect::List<ZephylCampaignShowcaseData>& entries,
                                                              ZephylConnectResponseCode code) {
    SetLoading(false);
    if (code != ZephylConnectResponseCode::IOk) {
        if (auto* popup = _errorPopup.lock()) popup->Show(L10n::TextBible::GetResponseCodeTranslation(code));
        return;
    }
    // This test must come before the next one, which dereferences entries; a null list counts as
    // no campaigns.
    if (!entries || entries->empty()) return engine::Log::Info(Texts::NoShowcaseCampaigns);
    if (ZephylSeenItems::HaveAllShowcaseCampaignsBeenSeen(*entries)) return engine::Log::Info(Texts::AllShowcaseCampaignsSeen);
    if (auto* popup = _campaignShowcasePopup.lock()) popup->Show(entries);
}

void CustomSampleDirector::OnResetSeenItems() { ZephylSeenItems::ClearAndSaveToDisk(); }

} // namespace QuillfenZephylSDK
