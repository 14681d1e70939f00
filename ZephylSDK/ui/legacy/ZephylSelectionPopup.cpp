/*
 * Shows campaigns as pressable rows and reports the pick, with a UI event sent for opening and
 * closing. Show releases the earlier content, lets the base popup open, then builds the rows and
 * configures the list view of the current orientation from them. OnHidden sends the closing event
 * and has ReleaseContent release that view before its rows are cleared.
 */
#include "ZephylSDK/ui/legacy/ZephylSelectionPopup.h"

#include "ZephylSDK/core/ZephylEvent.h"
#include "ZephylSDK/core/ZephylEvents.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignSelectionList.h"
#include "engine/core/Log.h"

namespace QuillfenZephylSDK {
namespace {

ZephylEvent PopupEvent(bool open, const char* name, const ZephylConnect::List<ZephylCampaign>& campaigns) {
    ZephylEvent e = open ? ZephylEvent::OpenPopupContentEvent(std::string(name)) : ZephylEvent::ClosePopupContentEvent(std::string(name));
    e.AddCampaignIdsParameter(campaigns ? &*campaigns : nullptr);
    return e;
}

} // namespace

void ZephylSelectionPopup::ReleaseContent() {
    if (auto* content = _content.lock()) content->Release();
    _content.reset();
    _rows.clear();
}

void ZephylSelectionPopup::Show(const Campaigns& campaigns, OnCampaignClicked onClick, OnPopupClosed onClosed) {
    ReleaseContent();
    ZephylEvents::SendEvent(PopupEvent(true, PopupName(), campaigns));
    ZephylPopup::Show(std::move(onClosed));
    if (!isOpen()) return;
    _campaigns = campaigns;
    _content = PortraitPresentation() ? _portraitContent : _landscapeContent;
    if (campaigns) {
        if (campaigns->size() > MaxRows)
            engine::Log::Warning(std::string(PopupName()) + ": " + std::to_string(campaigns->size()) + " campaigns; the first " +
                                 std::to_string(MaxRows) + " are shown.");
        // The rows share one callback object, so each copies a pointer instead of the whole
        // function.
        auto click = std::make_shared<OnCampaignClicked>(std::move(onClick));
        // Each row holds only its own campaign and reports its place in the whole list.
        for (size_t i = 0; i < campaigns->size() && _rows.size() < MaxRows; ++i) {
            const auto& campaign = (*campaigns)[i];
            if (!campaign) continue;
            // The row's own list has one entry at index 0, so the press ignores the arguments it
            // receives and uses the captured values. For campaigns {A, null, C} two rows are
            // built, and pressing the second reports index 2 with C.
            _rows.push_back({Campaigns(std::vector<std::shared_ptr<ZephylCampaign>>{campaign}), 0,
                             [click, index = int32_t(i), campaign](const Campaigns&, int32_t) {
                                 if (*click) (*click)(index, campaign);
                             }});
        }
    }
    if (auto* content = _content.lock()) content->Configure(&_rows);
}

void ZephylSelectionPopup::OnHidden() {
    if (!enabled()) return;
    ZephylEvents::SendEvent(PopupEvent(false, PopupName(), _campaigns));
    ReleaseContent();
    ZephylPopup::OnHidden();   // last: its closed callback may show this popup again
}

} // namespace QuillfenZephylSDK
