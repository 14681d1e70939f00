#pragma once
// The end screen's bonus bar: a marker swings back and forth over five coloured segments,
// each holding a bonus coin amount; the segment under the marker when the player takes the
// rewarded advert is the bonus added to the coins flown into the bank.
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/end/MultiplierSegment.h"

#include <vector>

namespace Korvella::Core {

class EndMultiplierModal final : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> miniGameContainer;   // the bar; its width sets the travel
    engine::Ref<engine::RectTransform> arrow;               // the marker
    std::vector<engine::Ref<MultiplierSegment>> segments;   // five, left to right
    float arrowSpeed = 1;                                    // normalised travel per second of real time
    std::vector<float> segmentPositions;                     // left edge x of each segment, from MakeSegments
    engine::Color redColor{1, 0, 0, 1}, yellowColor{1, 0.92156863f, 0.015686275f, 1}, greenColor{0, 1, 0, 1};
    engine::Ref<engine::GameObject> adButton, collectButton;
    engine::Ref<engine::Label> adMultiplierAmount, adCoinAmount, collectAmount;

    bool moveMultiplier = false;
    int eventCoins = 0;
    std::vector<int> extraValues;
    float minX = 0, maxX = 0;
    float arrowPosT = 0;   // kept from one race to the next
    float arrowDir = 1;
    int selectedSegment = 0;
    int adRewardAmount = 0;   // the bonus coins of the selected segment

    // The five bonuses for a race's coins: a small race gets the larger middle prize.
    static std::vector<int> ExtraValues(int raceCoins);

    void Init(int raceCoins);
    void Stop() { moveMultiplier = false; }
    void HideButtons();
    void HideMultiplier();
    // Lays the five segments out over the bar's width and records their left edges.
    void MakeSegments();
    void ChangeMultiplier(float value);

    // The bar's rules, shared with the coin multiplier screen.
    // One frame of the marker: the position moves by `step` and turns back past either end
    // (it is not clamped); gives the marker's x between minX and maxX.
    static float MoveMarker(float& arrowPosT, float& arrowDir, float step, float minX, float maxX);
    // The segment under x: the last left edge below it, or -1 when none is.
    static int SegmentAt(const std::vector<float>& segmentPositions, float x);
    // Lays the five segments out over a bar `width` wide, red, yellow, green, yellow, red, and
    // gives their left edges.
    static std::vector<float> LayOutSegments(const std::vector<engine::Ref<MultiplierSegment>>& segments, float width,
                                             engine::Color red, engine::Color yellow, engine::Color green);

    void Update() override;

private:
    // The labels and the bonus of a segment's value.
    void ShowBonus(float value);
};

} // namespace Korvella::Core
