/*
 * Lists the player's prizes as rows, either from a given history or from one requested through
 * ZephylConnect. Both ways store the history first, then send the opening event that reads it,
 * then let BuildRows configure and activate the rows. An inactive row counts as free, so
 * DeactivateRows has to run before BuildRows, or the old rows would stay and new ones be added.
 * Rows are handled for the orientation in use at the time of the call, while both spinners are
 * switched together.
 */
#include "ZephylSDK/ui/legacy/ZephylHistoryPopup.h"

#include "ZephylSDK/core/ZephylEvent.h"
#include "ZephylSDK/core/ZephylEvents.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace QuillfenZephylSDK {

void ZephylHistoryPopup::SendEvent(bool open) {
    auto e = open ? ZephylEvent::OpenPopupContentEvent(std::string("ZephylHistoryPopup"))
                  : ZephylEvent::ClosePopupContentEvent(std::string("ZephylHistoryPopup"));
    e.AddCampaignIdsParameter(_history ? &*_history : nullptr);
    ZephylEvents::SendEvent(e);
}

void ZephylHistoryPopup::Show(const ZephylText& userId, const History& history, OnRedeemAction onRedeem, OnPopupClosed onClosed) {
    _history = history;
    _userID = userId;
    _onRedeem = std::move(onRedeem);
    SendEvent(true);
    ZephylPopup::Show(std::move(onClosed));
    if (!isOpen()) return;
    SetSpinnersShown(false);
    DeactivateRows();
    BuildRows();
}

void ZephylHistoryPopup::Show(const ZephylText& userId, OnRedeemAction onRedeem, OnPopupClosed onClosed) {
    ZephylPopup::Show(std::move(onClosed));
    // During a running fetch the call ends here, so the user and the redeem callback of the
    // earlier call stay in use.
    if (!isOpen() || _fetchingHistory) return;
    auto* sdk = ZephylConnect::instance.lock();
    _userID = userId;
    _onRedeem = std::move(onRedeem);
    DeactivateRows();
    // Without a history OnHidden sends no closing event, so closing the popup before the reply
    // arrives reports nothing.
    _history.reset();
    if (!sdk) {
        engine::Log::Error("ZephylHistoryPopup: no ZephylConnect in the scene; the history cannot be fetched.");
        return;
    }
    _fetchingHistory = true;
    SetSpinnersShown(true);
    // The reply may come after the popup is gone, so the callback holds a Ref and locks it instead
    // of capturing this.
    engine::Ref<ZephylHistoryPopup> self = this;
    sdk->RequestCampaignHistory(userId, [self](const History& history, ZephylConnectResponseCode code, const std::string&) {
        if (auto* popup = self.lock()) popup->OnHistoryFetched(history, code);
    });
}

void ZephylHistoryPopup::OnHistoryFetched(const History& history, ZephylConnectResponseCode code) {
    _fetchingHistory = false;
    SetSpinnersShown(false);
    // After a failed request the list stays empty and no opening event is sent, but the flag is
    // already cleared, so the next Show can fetch again.
    if (code != ZephylConnectResponseCode::IOk) return;
    _history = history;
    SendEvent(true);
    BuildRows();
    auto* scroll = (PortraitPresentation() ? portraitHistoryScroll : landscapeHistoryScroll).lock();
    if (scroll) scroll->SetVerticalNormalizedPosition(0);
}

void ZephylHistoryPopup::OnHidden() {
    if (!enabled()) return;
    if (_history) SendEvent(false);
    ZephylPopup::OnHidden();
}

void ZephylHistoryPopup::SetSpinnersShown(bool shown) {
    if (auto* s = landscapeSpinner.lock()) s->SetActive(shown);
    if (auto* s = portraitSpinner.lock()) s->SetActive(shown);
}

void ZephylHistoryPopup::DeactivateRows() {
    auto* content = (PortraitPresentation() ? portraitHistoryContent : landscapeHistoryContent).lock();
    if (!content) return;
    for (auto* child : content->children())
        if (child->gameObject().GetComponent<ZephylHistoryItem>()) child->gameObject().SetActive(false);
}

void ZephylHistoryPopup::BuildRows() {
    if (!_history) return;
    if (_history->size() > MaxRows)
        engine::Log::Warning("ZephylHistoryPopup: the history holds " + std::to_string(_history->size()) + " prizes; the first " +
                             std::to_string(MaxRows) + " are shown.");
    int row = 0;
    for (const auto& entry : *_history) {
        if (size_t(row) >= MaxRows) break;
        // Null entries use up no row: A, null, B fill rows 0 and 1 without a gap.
        if (!entry) continue;
        auto* item = GetItem(row++);
        if (!item) return;
        item->gameObject().SetActive(true);
        item->Configure(_userID, entry, _onRedeem);
    }
}

// Returns the row for position index, reusing the first inactive one at or after it and creating
// one when none is free. Earlier siblings are skipped because BuildRows has already placed them. A
// free row found at 4 for index 2 is moved to 2, so the sibling order follows the history.
ZephylHistoryItem* ZephylHistoryPopup::GetItem(int index) {
    const bool portrait = PortraitPresentation();
    auto* content = (portrait ? portraitHistoryContent : landscapeHistoryContent).lock();
    const auto& make = portrait ? portraitHistoryItemTemplate : landscapeHistoryItemTemplate;
    if (!content) return nullptr;
    const auto& children = content->children();
    for (int i = index; i < int(children.size()); ++i) {
        auto& o = children[size_t(i)]->gameObject();
        auto* item = o.GetComponent<ZephylHistoryItem>();
        if (!item || o.activeSelf()) continue;
        if (i != index) o.transform().SetSiblingIndex(index);
        return item;
    }
    if (!make) return nullptr;
    auto& o = engine::GameObject::Instantiate(make, content, "HistoryItem");
    o.transform().localPosition = {0, 0, 0};
    o.transform().localScale = {1, 1, 1};
    // With 3 children and index 2 the new row is already last and in place; with 5 it has to move
    // to 2.
    if (index < content->childCount() - 1) o.transform().SetSiblingIndex(index);
    return o.GetComponent<ZephylHistoryItem>();
}

void ZephylHistoryPopup::Update() {
    ZephylPopup::Update();
    if (!_fetchingHistory) return;
    auto* spinner = (PortraitPresentation() ? portraitSpinner : landscapeSpinner).lock();
    if (!spinner) return;
    const float dt = engine::Time::unscaledDeltaTime;
    _accumulatedSpin += spinRate * dt;
    // The angle is wrapped to one turn and negated: after 2 seconds at 270 degrees a second, 540
    // becomes 180 and the rotation -180 degrees.
    spinner->transform().localRotation = engine::Transform::AngleToRotation(-std::fmod(_accumulatedSpin, 360.0f));
    _accumulatedSpinnerColour += colourChangeRate * dt;
    // p repeats from 0 to 2 and the next line folds it into a rise and a fall, so the gradient
    // runs there and back without a jump: 0.5 gives 0.5, 1 gives 1, 1.5 gives 0.5 and 2.5 is 0.5
    // again.
    const float p = _accumulatedSpinnerColour - 2 * std::floor(_accumulatedSpinnerColour / 2);
    if (auto* image = spinner->GetComponent<engine::Image>()) image->color = spinnerGradient.Evaluate(1 - std::fabs(std::clamp(p, 0.0f, 2.0f) - 1));
}

} // namespace QuillfenZephylSDK
