/*
 * Turns a popup record into a title and a list row for each campaign. Configure keeps both the
 * built rows and the campaign list as members: the rows back the pointer handed to the list, and
 * the campaigns are what the release event reports later.
 */
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignSelectionPopupContent.h"

#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignSelectionList.h"
#include "engine/ui/Label.h"

namespace QuillfenZephylSDK {

void ZephylCampaignSelectionPopupContent::Configure(const std::shared_ptr<Data>& data) {
    if (!data) throw ZephylArgumentNullError("data");
    ZephylPopupContentBase::Configure(data);
    _campaigns = data->Campaigns;
    if (auto* title = _titleText.lock()) title->text = TextOrEmpty(data->Title);
    _itemData = CreateItemData(*data);
    // The list receives a pointer to the member, not to a local, so the rows outlive this call.
    if (auto* list = _list.lock()) list->Configure(&_itemData);
}

void ZephylCampaignSelectionPopupContent::Release() {
    ZephylPopupContentBase::Release();
    if (auto* list = _list.lock()) list->Release();
}

std::vector<ZephylCampaignSelectionItemData> ZephylCampaignSelectionPopupContent::CreateItemData(const Data& data) {
    std::vector<ZephylCampaignSelectionItemData> items;
    if (!data.Campaigns) return items;
    items.reserve(data.Campaigns->size());
    // Each row holds the whole list plus its own index, so three campaigns give indices 0, 1 and
    // 2.
    for (size_t i = 0; i < data.Campaigns->size(); ++i) items.push_back({data.Campaigns, int32_t(i), data.OnCampaignSelect});
    return items;
}

std::optional<ZephylEvent> ZephylCampaignSelectionPopupContent::CreateConfigureEvent(const std::shared_ptr<Data>& data) {
    // Unlike Configure, this accepts a null record.
    return OpenPopupContentEventFor("ZephylCampaignSelectionPopup", data ? data->Campaigns : decltype(Data::Campaigns)());
}

std::optional<ZephylEvent> ZephylCampaignSelectionPopupContent::CreateReleaseEvent() {
    return ClosePopupContentEventFor("ZephylCampaignSelectionPopup", _campaigns);
}

} // namespace QuillfenZephylSDK
