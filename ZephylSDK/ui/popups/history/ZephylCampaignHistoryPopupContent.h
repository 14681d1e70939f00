#pragma once
// The history popup's content: one row per prize the player has won.
#include "ZephylSDK/core/ZephylConnect.h"
#include "ZephylSDK/ui/popups/ZephylPopupContentBase.h"
#include "ZephylSDK/ui/popups/history/ZephylCampaignHistoryItemBase.h"

#include <vector>

namespace QuillfenZephylSDK {

class ZephylCampaignHistoryList;

struct ZephylCampaignHistoryPopupContentData {
    ZephylText UserId;
    ZephylConnect::List<ZephylCampaignHistory> History;
    ZephylHistoryRedeemCallback OnRedeem;
    ZephylHistoryTermsCallback OnTermsAndConditions;

    // No user, no history, no callbacks: an empty list.
    static std::shared_ptr<ZephylCampaignHistoryPopupContentData> Empty() { return std::make_shared<ZephylCampaignHistoryPopupContentData>(); }
};

class ZephylCampaignHistoryPopupContent : public ZephylPopupContentBase<ZephylCampaignHistoryPopupContentData> {
public:
    using Data = ZephylCampaignHistoryPopupContentData;

    engine::Ref<ZephylCampaignHistoryList> _list;

    // A null record is an argument error naming "data".
    void Configure(const std::shared_ptr<Data>& data) override;
    void Release() override;
    std::optional<ZephylEvent> CreateConfigureEvent(const std::shared_ptr<Data>& data) override;
    std::optional<ZephylEvent> CreateReleaseEvent() override;
    // One row per entry, in list order; none without a history. Entries that are missing get
    // no row.
    virtual std::vector<ZephylCampaignHistoryItemData> CreateItemData(const Data& data);

private:
    ZephylConnect::List<ZephylCampaignHistory> _history;
    std::vector<ZephylCampaignHistoryItemData> _itemData;
};

} // namespace QuillfenZephylSDK
