#pragma once
// The coin multiplier screen, the first step of the end chain the director opens on demand:
// the race's coins drop in, a marker swings over five multipliers, and the player takes a
// rewarded advert for the multiplier under it or collects the coins as they are. Then the
// director moves on to the car-progress screen (or the end screen when no car is in
// progress).
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/menus/MenuScreen.h"
#include "game/menus/end/MultiplierSegment.h"

#include <string>
#include <vector>

namespace Korvella::Core {

class EndMultiplierMenu final : public MenuScreen {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> bgImage;   // the dimmer
    engine::Ref<engine::RectTransform> coinRect;
    engine::Ref<engine::GameObject> coinGO;
    engine::Ref<engine::Label> multiplierText, coinText;
    engine::Ref<engine::RectTransform> amountRect;
    engine::AnimationCurve scaleInCurve = engine::AnimationCurve({{0, 0}, {0.7f, 1.15f}, {1, 1}});
    engine::Ref<engine::RectTransform> adButton, collectButton;
    engine::Ref<engine::Label> adMultiplierAmount, adCoinAmount, collectAmount;
    std::vector<engine::Subscription> bindings;   // the screen's buttons

    // The bar, as the end screen's bonus bar.
    engine::Color redColor{1, 0, 0, 1}, yellowColor{1, 0.92156863f, 0.015686275f, 1}, greenColor{0, 1, 0, 1};
    engine::Ref<engine::RectTransform> miniGameContainer, arrow;
    std::vector<engine::Ref<MultiplierSegment>> segments;   // five, left to right
    float arrowSpeed = 1;
    std::vector<float> segmentPositions;
    float minX = 0, maxX = 0;
    float arrowPosT = 0;
    float arrowDir = 1;
    int selectedSegment = 0;
    int adRewardAmount = 0;   // the race coins times the selected multiplier, rounded up

    bool screenOpen = false, madeSelection = false, selectedAd = false, adOpen = false;
    std::vector<float> multipliers;

    // The five multipliers for a race's coins: a small race gets x50 in the middle.
    static std::vector<float> Multipliers(int raceCoins) { return {1.5f, 2, raceCoins < 20 ? 50.0f : 5.0f, 2, 1.5f}; }
    // The race coins times a multiplier, rounded up.
    static int MultipliedCoins(int raceCoins, float multiplier);
    // Whole coins with thousands separators: "12,345".
    static std::string CoinsText(int coins);

    // Builds the screen's layout on its layer and returns the screen.
    static EndMultiplierMenu& Create(engine::GameObject& layer);

    void OpenScreen() override;
    void CloseScreen(engine::Canvas& canvas) override;
    // The player's choice, taken once: the advert for the multiplier, or the coins as they are.
    void OnContinue(bool advert);
    void MakeSegments();

    void Awake() override;
    void Update() override;

private:
    engine::Routine Sequence();
    engine::Routine ScaleIn(engine::Ref<engine::RectTransform> rect, bool in);
    void ShowMultiplier(float multiplier);

    int raceCoins_ = 0;
    engine::RoutineHandle sequence_;
    engine::Subscription rewardedFinished_;
};

} // namespace Korvella::Core
