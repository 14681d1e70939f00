/*
 * Swings a marker over five coloured segments and keeps adRewardAmount at the bonus of the segment
 * it last entered. MakeSegments has to run once the bar and segments are set, and Init before each
 * use, since it sets the values and limits that Update reads. Update works while moveMultiplier is
 * set; clearing it leaves the last bonus for the caller to read. The layout, movement and lookup
 * functions keep no state of their own, so the coin multiplier screen can share them.
 */
#include "game/menus/end/EndMultiplierModal.h"

#include "engine/core/Time.h"
#include "game/core/GameManager.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Korvella::Core {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (auto* o = object.lock()) o->SetActive(show);
}

float BarWidth(const engine::Ref<engine::RectTransform>& bar) {
    auto* b = bar.lock();
    return b ? b->sizeDelta.x : 0;
}

} // namespace

std::vector<int> EndMultiplierModal::ExtraValues(int raceCoins) { return {25, 100, raceCoins < 20 ? 400 : 300, 100, 25}; }

void EndMultiplierModal::Init(int raceCoins) {
    if (auto* bar = miniGameContainer.lock()) bar->gameObject().SetActive(true);
    moveMultiplier = true;
    eventCoins = raceCoins;
    extraValues = ExtraValues(raceCoins);
    for (size_t i = 0; i < segments.size() && i < extraValues.size(); ++i)
        if (auto* s = segments[i].lock()) s->SetAmount(float(extraValues[i]));
    arrowDir = 1;
    selectedSegment = 0;
    // The bonus goes back with the selection: a marker that stays in the first segment must
    // not offer the last race's amount.
    ShowBonus(float(extraValues[0]));
    // The bar is centred on its own origin, so the travel runs half a width to either side: -420
    // to 420 for 840.
    float width = BarWidth(miniGameContainer);
    minX = -0.5f * width;
    maxX = 0.5f * width;
    if (auto* c = collectAmount.lock()) c->text = std::to_string(raceCoins);
    Show(adButton, true);
    Show(collectButton, true);
}

void EndMultiplierModal::HideButtons() {
    Show(adButton, false);
    Show(collectButton, false);
}

void EndMultiplierModal::HideMultiplier() {
    if (auto* bar = miniGameContainer.lock()) bar->gameObject().SetActive(false);
    moveMultiplier = false;
}

void EndMultiplierModal::MakeSegments() {
    segmentPositions = LayOutSegments(segments, BarWidth(miniGameContainer), redColor, yellowColor, greenColor);
}

std::vector<float> EndMultiplierModal::LayOutSegments(const std::vector<engine::Ref<MultiplierSegment>>& segments, float width,
                                                      engine::Color red, engine::Color yellow, engine::Color green) {
    // The shares add up to 100, so the segments fill the bar without gaps. The middle one, with
    // the largest prize, is the narrowest.
    static constexpr std::array<float, 5> percents{25, 17.5f, 15, 17.5f, 25};
    const std::array<engine::Color, 5> colours{red, yellow, green, yellow, red};
    std::vector<float> positions;
    float left = -0.5f * width;
    for (size_t i = 0; i < percents.size(); ++i) {
        positions.push_back(left);
        float w = percents[i] * 0.01f * width;
        // A missing segment still gets its left edge recorded, so the positions keep matching the
        // values by index.
        if (i < segments.size())
            if (auto* s = segments[i].lock()) s->Init(left + w / 2, w, colours[i]);
        left += w;
    }
    return positions;
}

float EndMultiplierModal::MoveMarker(float& arrowPosT, float& arrowDir, float step, float minX, float maxX) {
    arrowPosT += step * arrowDir;
    // The direction follows from the side that was passed instead of being flipped. A marker still
    // outside on the next frame therefore keeps heading back and can't get stuck turning.
    if (arrowPosT > 1 || arrowPosT < 0) arrowDir = arrowPosT < 0 ? 1.0f : -1.0f;
    const float t = arrowPosT;
    // Slow at the ends and fastest in the middle: 0.25 gives 0.125. A small overshoot is mirrored
    // by the square, so 1.03 lands where 0.97 does.
    const float eased = std::clamp(t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t), 0.0f, 1.0f);
    return minX + (maxX - minX) * eased;
}

// Searches from the right, so the first edge below x belongs to its segment. An x exactly on an
// edge counts to the segment on its left.
int EndMultiplierModal::SegmentAt(const std::vector<float>& segmentPositions, float x) {
    for (int i = int(segmentPositions.size()) - 1; i >= 0; --i)
        if (segmentPositions[size_t(i)] < x) return i;
    return -1;
}

void EndMultiplierModal::ShowBonus(float value) {
    if (auto* a = adMultiplierAmount.lock()) a->text = MultiplierSegment::AmountText(value);
    adRewardAmount = int(std::ceil(value));
    if (auto* c = adCoinAmount.lock()) c->text = std::to_string(adRewardAmount);
}

// Separate from ShowBonus so that Init can set the first bonus without a haptic.
void EndMultiplierModal::ChangeMultiplier(float value) {
    ShowBonus(value);
    GameManager::PlayHaptic(1, 0);
}

void EndMultiplierModal::Update() {
    if (!moveMultiplier) return;
    const float x = MoveMarker(arrowPosT, arrowDir, engine::Time::unscaledDeltaTime * arrowSpeed, minX, maxX);
    if (auto* a = arrow.lock()) a->anchoredPosition = {x, -82};

    const int index = SegmentAt(segmentPositions, x);
    if (index < 0 || index == selectedSegment) return;
    selectedSegment = index;
    if (size_t(index) < extraValues.size()) ChangeMultiplier(float(extraValues[size_t(index)]));
    for (size_t i = 0; i < segments.size(); ++i)
        if (auto* s = segments[i].lock()) s->Selected(int(i) == index);
}

} // namespace Korvella::Core
