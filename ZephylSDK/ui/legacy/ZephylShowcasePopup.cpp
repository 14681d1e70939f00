/*
 * Shows the showcase entries in the list view of the current orientation and sends a UI event for
 * opening and closing. Show filters the entries into _shown, which the view is configured from,
 * while _campaignShowcase keeps the unfiltered list for the closing event.
 */
#include "ZephylSDK/ui/legacy/ZephylShowcasePopup.h"

#include "ZephylSDK/core/ZephylEvent.h"
#include "ZephylSDK/core/ZephylEvents.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignShowcaseList.h"
#include "engine/core/Log.h"

namespace QuillfenZephylSDK {

void ZephylShowcasePopup::Show(const Entries& entries, OnPopupClosed onClosed) {
    // On a repeated Show the orientation may have changed, so the view in use is released before
    // _content is pointed at another one.
    if (auto* open = _content.lock()) open->Release();
    auto e = ZephylEvent::OpenPopupContentEvent(std::string("ZephylShowcasePopup"));
    e.AddCampaignIdsParameter(entries ? &*entries : nullptr);
    ZephylEvents::SendEvent(e);
    ZephylPopup::Show(std::move(onClosed));
    if (!isOpen()) return;
    _content = PortraitPresentation() ? _portraitContent : _landscapeContent;
    _campaignShowcase = entries;
    // The entries shown: the first MaxItems that are there.
    _shown.clear();
    if (entries) {
        if (entries->size() > MaxItems)
            engine::Log::Warning("ZephylShowcasePopup: " + std::to_string(entries->size()) + " entries; the first " + std::to_string(MaxItems) +
                                 " are shown.");
        for (const auto& entry : *entries) {
            // The limit counts entries kept, not positions: with 1001 entries of which the first
            // is null, the other 1000 are all shown.
            if (_shown.size() >= MaxItems) break;
            if (entry) _shown.push_back(entry);
        }
    }
    if (auto* content = _content.lock()) content->Configure(&_shown);
}

void ZephylShowcasePopup::OnHidden() {
    if (!enabled()) return;
    auto e = ZephylEvent::ClosePopupContentEvent(std::string("ZephylShowcasePopup"));
    e.AddCampaignIdsParameter(_campaignShowcase ? &*_campaignShowcase : nullptr);
    ZephylEvents::SendEvent(e);
    if (auto* content = _content.lock()) content->Release();   // gives the pictures back
    _content.reset();
    _shown.clear();
    ZephylPopup::OnHidden();   // last: its closed callback may show this popup again
}

} // namespace QuillfenZephylSDK
