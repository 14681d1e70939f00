#pragma once
// The screen that closes a finished race: it rates the race against the event's three star
// conditions, shows the stars one by one and pays coins for them, records the stars, moves the
// gift-car bar (a further step for a rewarded advert), shows the challenge tasks that moved
// in the race, offers the bonus bar, flies the race's coins into the bank, paces the
// interstitial adverts, and hands back to the menu director and the island map.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/menus/MenuScreen.h"
#include "game/menus/TaskListMenuItem.h"
#include "game/menus/end/EndMultiplierModal.h"
#include "game/menus/end/EndScreenCoin.h"
#include "game/menus/end/UIStar.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace Korvella::Core {

class EndScreenMenu final : public MenuScreen {
public:
    float outAmount = 1000;   // how far a section slides out sideways
    engine::Ref<engine::Image> bgImage;
    engine::AnimationCurve scalePopCurve = engine::AnimationCurve({{0, 1}, {0.35f, 1.25f}, {0.7f, 0.95f}, {1, 1}});
    engine::Template endScreenCoinTemplate;
    engine::Ref<engine::RectTransform> safeArea;   // parent of the flying coins
    engine::Template taskListItemTemplate;
    engine::Ref<engine::RectTransform> coinCurrencyContainer;   // the bank's counter
    engine::Ref<engine::RectTransform> posRect;
    engine::Ref<engine::Label> posText, posTimeText;
    engine::Ref<engine::GameObject> positionGO, timeGO;
    glm::vec2 posStartPos{0, 0}, posEndPos{0, 0};
    glm::vec2 posStartScale{1, 1}, posEndScale{1, 1};
    engine::Ref<engine::Image> posLine;
    engine::Ref<engine::RectTransform> goalsRect;
    engine::Ref<engine::Label> goalText;
    std::vector<engine::Ref<UIStar>> stars;   // first star first
    engine::Ref<engine::RectTransform> coinsRect;
    engine::Ref<engine::Label> coinsText;
    engine::Ref<engine::RectTransform> tasksRect, taskContainer;
    engine::Ref<engine::RectTransform> giftRect, progressRect, progressFill;
    engine::Ref<engine::Label> progressPercent;
    engine::Ref<engine::Image> progressFillImage;
    engine::Color notUnlockedColor{1, 0.92156863f, 0.015686275f, 1}, unlockedColor{0, 1, 0, 1};
    engine::Ref<engine::RectTransform> giftButtonsContainer;
    engine::Ref<engine::GameObject> continueButton, getNowButton;
    engine::Ref<engine::Label> getNowText;
    engine::Ref<engine::RectTransform> multiplierRect;
    engine::Ref<EndMultiplierModal> endMultiplierModal;
    std::vector<engine::Subscription> bindings;   // the screen's buttons

    bool pressedContinue = false, pressedAd = false, madeMultiplySelection = false, didMultiply = false;
    bool doneStars = false;
    engine::RoutineHandle taskRoutine;
    engine::Ref<TaskListMenuItem> spawnedTask;

    // The coin packet sizes of the flight to the bank, ascending.
    static constexpr std::array<int, 6> toGiveAmounts{2, 3, 4, 5, 10, 20};
    // The largest packet strictly below what remains, or 1.
    static int PacketSize(int remaining);
    // The coins one earned star pays out of its full reward: all of it while the level's
    // record holds no star, a quarter (rounded down) once it holds one.
    static int StarCoins(int fullReward, int recordedStars) { return recordedStars < 1 ? fullReward : fullReward / 4; }

    // Builds the screen's layout on its layer and returns the screen.
    static EndScreenMenu& Create(engine::GameObject& layer);

    void OpenScreen() override;
    void CloseScreen(engine::Canvas& canvas) override;

    void OnPlayerFinished(int position, const std::string& time);
    void OnContinue() { pressedContinue = true; }
    void OnGetNow();
    void OnMultiply();
    void OnCollect() { madeMultiplySelection = true; }
    // A landing star coin: the race tally rises and the coin label follows it.
    void IncrementCoins(int amount);

    void SetPosStart();
    void SetPosEnd();
    void PosStart();
    void PosEnd();

    void SetProgressBar(int percent);
    // The gift bar's rule, shared with the car-progress screen: the fill's width scale is
    // percent / 100, the label "{0}% UNLOCKED", the colour from `notUnlocked` to `unlocked`.
    static void ShowProgressBar(engine::RectTransform* fill, engine::Label* percentText, engine::Image* fillImage,
                                engine::Color notUnlocked, engine::Color unlocked, int percent);
    // The bar counted from one percent to another over 0.5 s of real time, halves to even.
    static engine::Routine CountProgress(std::function<void(int)> show, int from, int to);
    engine::Routine MoveRectIn(engine::Ref<engine::RectTransform> rect, float duration);
    engine::Routine MoveRectOut(engine::Ref<engine::RectTransform> rect, float duration);
    engine::Routine FadeImageIn(engine::Ref<engine::Image> image, float duration, float from, float to);
    engine::Routine ScalePop(engine::Ref<engine::RectTransform> rect);
    static void ResetRectPos(const engine::Ref<engine::RectTransform>& rect);

    void Awake() override;

private:
    void InitScreen();
    engine::Routine Sequence();
    int CalculateStars();
    void AwardStarCoins(int star);
    engine::Routine AnimateProgress(int from, int to);
    engine::Routine RevealGift();
    engine::Routine PlayRewarded(const std::string& placement);
    engine::Routine TasksSequence();
    engine::Routine Pause(engine::Ref<TaskListMenuItem> row);
    TaskListMenuItem* SpawnTask(int i);
    engine::Routine Slide(engine::Ref<engine::RectTransform> rect, bool in);
    engine::Routine CountCoins(int from, int to, float duration);
    void SpawnCoin(glm::vec3 from, glm::vec3 to, int amount, bool toBank);

    std::vector<engine::Ref<EndScreenCoin>> bankCoins_;   // this screen's coins flying to the bank
    engine::Subscription playerFinished_;
};

} // namespace Korvella::Core
