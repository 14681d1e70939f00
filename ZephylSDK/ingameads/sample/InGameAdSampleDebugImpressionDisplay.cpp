/*
 * Shows tracker events as lines of text that disappear after a set lifetime. Listen subscribes to
 * a tracker, PushImpression stores a text with its time, and Update refreshes the labels when a
 * text was added or has expired. Labels no longer needed are hidden and kept for reuse.
 */
#include "ZephylSDK/ingameads/sample/InGameAdSampleDebugImpressionDisplay.h"

#include "ZephylSDK/core/records/ZephylInGameAdAssetDataInternal.h"
#include "ZephylSDK/ingameads/impressions/ZephylInGameAdImpressionTracker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace QuillfenZephylSDK {

// Takes the part after the last slash, so "ads/banner.png" gives "banner.png"; without a slash the
// whole text is used. An asset of another type or without a URL gives an empty name.
std::string InGameAdSampleDebugImpressionDisplay::GetAdAssetName(const ZephylInGameAdAssetData* asset) {
    auto* internal = dynamic_cast<const ZephylInGameAdAssetDataInternal*>(asset);
    if (!internal || IsNullOrEmpty(internal->GetImageURL())) return {};
    const std::string& url = *internal->GetImageURL();
    size_t slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

void InGameAdSampleDebugImpressionDisplay::PushImpression(const std::string& action, const ZephylInGameAdAssetData* asset) {
    _impressionInfos.push_back({action + " " + GetAdAssetName(asset), float(engine::Time::time)});
    // Leaves the refresh to Update, so several pushes in one frame cost one refresh.
    _impressionPushed = true;
}

void InGameAdSampleDebugImpressionDisplay::Listen(ZephylInGameAdImpressionTracker& tracker) {
    _subscriptions.push_back(tracker.OnLoadImpressionTriggered().Add([this](auto& asset) { PushLoadImpression(asset); }));
    _subscriptions.push_back(tracker.OnStartScreenTimeImpression().Add([this](auto& asset) { PushStartScreenTimeImpression(asset); }));
    _subscriptions.push_back(tracker.OnEndScreenTimeImpression().Add([this](auto& asset) { PushEndScreenTimeImpression(asset); }));
}

void InGameAdSampleDebugImpressionDisplay::Update() {
    // The removal stands first because a pending push would otherwise skip it.
    if (RemoveExpiredImpressionInfoTexts() || _impressionPushed) {
        UpdateTexts();
        _impressionPushed = false;
    }
}

bool InGameAdSampleDebugImpressionDisplay::RemoveExpiredImpressionInfoTexts() {
    const float now = float(engine::Time::time);
    bool removed = false;
    // Runs from the back so that erasing does not shift entries still to be checked. With a
    // lifetime of 5, a text pushed at 10 goes once the time is past 15.
    for (size_t i = _impressionInfos.size(); i-- > 0;)
        if (now - _impressionInfoTextLifetime > _impressionInfos[i].PushTimestamp) {
            _impressionInfos.erase(_impressionInfos.begin() + std::ptrdiff_t(i));
            removed = true;
        }
    return removed;
}

engine::Label& InGameAdSampleDebugImpressionDisplay::GetText(size_t index) {
    while (_texts.size() <= index) {
        engine::Label* label = nullptr;
        // Spare labels may have been destroyed meanwhile; dead references are dropped until a live
        // one turns up.
        while (!label && !_spare.empty()) {
            label = _spare.back().lock();
            _spare.pop_back();
        }
        if (!label) {
            auto& object = engine::GameObject::Create("ImpressionText", &transform());
            auto& rect = object.AddComponent<engine::RectTransform>();
            rect.SetAnchors({0, 1}, {0, 1});
            rect.pivot = {0, 1};
            rect.sizeDelta = {600, float(_fontSize) * 1.4f};
            label = &object.AddComponent<engine::Label>();
            label->fontSize = _fontSize;
            label->raycastTarget = false;
        }
        label->gameObject().SetActive(true);
        // Set for reused labels too, since they may return in another row. At font size 20, the
        // third label sits at -2 * 28 - 10 = -66.
        if (auto* rect = label->GetComponent<engine::RectTransform>()) rect->anchoredPosition = {10, -float(_texts.size()) * float(_fontSize) * 1.4f - 10};
        _texts.emplace_back(label);
    }
    return *_texts[index].lock();
}

void InGameAdSampleDebugImpressionDisplay::UpdateTexts() {
    // Texts are assigned by position, so the remaining lines move up when an older one expires.
    for (size_t i = 0; i < _impressionInfos.size(); ++i) GetText(i).text = _impressionInfos[i].Text;
    while (_texts.size() > _impressionInfos.size()) {   // back to the spare labels, last first
        if (auto* label = _texts.back().lock()) {
            label->gameObject().SetActive(false);
            _spare.push_back(_texts.back());
        }
        _texts.pop_back();
    }
}

} // namespace QuillfenZephylSDK
