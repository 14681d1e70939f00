#include "ZephylSDK/ui/legacy/ZephylSelectionPopup.h"

#include "ZephylSDK/core/ZephylEvent.h"
#include "ZephylSDK/core/ZephylEvents.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignSelectionList.h"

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
        auto click = std::make_shared<OnCampaignClicked>(std::move(onClick));
        _rows.reserve(campaigns->size());
        for (size_t i = 0; i < campaigns->size(); ++i)
            _rows.push_back({campaigns, int32_t(i), [click](const Campaigns& list, int32_t index) {
                                 if (*click && list && index >= 0 && size_t(index) < list->size()) (*click)(index, (*list)[size_t(index)]);
                             }});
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
