/*
 * Turns the history record into list rows and supplies the history for the open and close events.
 * Configure fills both members before it touches the list, since the list is given a pointer to
 * _itemData and the close event reads _history.
 */
#include "ZephylSDK/ui/popups/history/ZephylCampaignHistoryPopupContent.h"

#include "ZephylSDK/ui/popups/history/ZephylCampaignHistoryList.h"

namespace QuillfenZephylSDK {

void ZephylCampaignHistoryPopupContent::Configure(const std::shared_ptr<Data>& data) {
    if (!data) throw ZephylArgumentNullError("data");
    ZephylPopupContentBase::Configure(data);
    _history = data->History;
    _itemData = CreateItemData(*data);
    if (auto* list = _list.lock()) list->Configure(&_itemData);
}

void ZephylCampaignHistoryPopupContent::Release() {
    ZephylPopupContentBase::Release();
    if (auto* list = _list.lock()) list->Release();
}

std::vector<ZephylCampaignHistoryItemData> ZephylCampaignHistoryPopupContent::CreateItemData(const Data& data) {
    std::vector<ZephylCampaignHistoryItemData> rows;
    if (!data.History) return rows;
    rows.reserve(data.History->size());
    // Rows can be fewer than entries: three entries with a null second one give two rows, so a
    // row's index is not always its index in the history.
    for (const auto& entry : *data.History)
        if (entry) rows.push_back({data.UserId, entry, data.OnRedeem, data.OnTermsAndConditions});
    return rows;
}

std::optional<ZephylEvent> ZephylCampaignHistoryPopupContent::CreateConfigureEvent(const std::shared_ptr<Data>& data) {
    return OpenPopupContentEventFor("ZephylCampaignHistoryPopup", data ? data->History : decltype(Data::History)());
}

std::optional<ZephylEvent> ZephylCampaignHistoryPopupContent::CreateReleaseEvent() {
    // Passes the full history, including null entries that got no row.
    return ClosePopupContentEventFor("ZephylCampaignHistoryPopup", _history);
}

} // namespace QuillfenZephylSDK
