#pragma once
// The older history popup: the player's prizes, one row each, shown from a history the
// caller has or fetched by the popup itself, with a turning spinner while it loads. Rows are
// kept in their container and used again by the next showing.
//
//   historyPopup.Show(userId, [](auto& user, auto& reward) { claimPopup.Show(user, reward, nullptr); }, nullptr);
#include "ZephylSDK/core/ZephylConnect.h"
#include "ZephylSDK/ui/legacy/ZephylHistoryItem.h"
#include "ZephylSDK/ui/legacy/ZephylPopup.h"
#include "ZephylSDK/ui/widgets/ZephylColorGradient.h"
#include "engine/core/GameObject.h"

namespace engine { class ScrollRect; }

namespace QuillfenZephylSDK {

class ZephylHistoryPopup : public ZephylPopup {
public:
    using History = ZephylConnect::List<ZephylCampaignHistory>;
    using OnRedeemAction = ZephylHistoryItem::OnRedeemAction;
    // The most rows one showing builds; a longer history shows its first entries.
    static constexpr size_t MaxRows = 1000;

    engine::Template landscapeHistoryItemTemplate;
    engine::Ref<engine::ScrollRect> landscapeHistoryScroll;
    engine::Ref<engine::Transform> landscapeHistoryContent;
    engine::Template portraitHistoryItemTemplate;
    engine::Ref<engine::ScrollRect> portraitHistoryScroll;
    engine::Ref<engine::Transform> portraitHistoryContent;
    engine::Ref<engine::GameObject> landscapeSpinner;
    engine::Ref<engine::GameObject> portraitSpinner;
    ZephylColorGradient spinnerGradient;
    float spinRate = 270;          // degrees a second
    float colourChangeRate = 1;    // gradient units a second

    using ZephylPopup::Show;
    // Shows `history` as it is.
    virtual void Show(const ZephylText& userId, const History& history, OnRedeemAction onRedeem, OnPopupClosed onClosed);
    // Fetches the user's history and shows it when it arrives; while a fetch runs, showing
    // again starts none.
    virtual void Show(const ZephylText& userId, OnRedeemAction onRedeem, OnPopupClosed onClosed);
    void OnHidden() override;

    bool fetchingHistory() const { return _fetchingHistory; }
    const History& history() const { return _history; }

protected:
    void Update() override;

private:
    void OnHistoryFetched(const History& history, ZephylConnectResponseCode code);
    void BuildRows();
    void DeactivateRows();
    void SetSpinnersShown(bool shown);
    ZephylHistoryItem* GetItem(int index);
    void SendEvent(bool open);

    ZephylText _userID;
    OnRedeemAction _onRedeem;
    bool _fetchingHistory = false;
    History _history;
    float _accumulatedSpin = 0;
    float _accumulatedSpinnerColour = 0;
};

} // namespace QuillfenZephylSDK
