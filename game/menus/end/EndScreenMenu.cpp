/*
 * Plays the end-of-race screen, from the result and its stars to the coins landing in the bank and
 * the return to the map. OpenScreen resets the view through InitScreen, which starts Sequence;
 * that routine sets the order, and OnGetNow and OnMultiply raise flags it waits on. TasksSequence
 * runs beside it, its rows held until doneStars is set. Star coins raise the race's tally as they
 * land, and Sequence reads that tally later for the bonus step. Coins for the bank are tracked in
 * bankCoins_, so the save waits for the last of them.
 */
#include "game/menus/end/EndScreenMenu.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/core/GameVars.h"
#include "game/core/MasterManager.h"
#include "game/core/SceneTransition.h"
#include "game/core/ads/AdManager.h"
#include "game/core/ads/Analytics.h"
#include "game/core/dev/GameTests.h"
#include "game/core/save/SaveSystem.h"
#include "game/core/util/Ulvo.h"
#include "game/menus/EventsTaskList.h"
#include "game/menus/GiftReveal.h"
#include "game/menus/MenuUI.h"
#include "game/menus/MenuWidgets.h"
#include "game/race/Car.h"
#include "game/race/PlayerFinishData.h"
#include "game/race/TrackManager.h"

#include <algorithm>
#include <cmath>

namespace Korvella::Core {

namespace W = MenuWidgets;

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (auto* o = object.lock()) o->SetActive(show);
}

void Show(const engine::Ref<engine::RectTransform>& rect, bool show) {
    if (auto* r = rect.lock()) r->gameObject().SetActive(show);
}

// Null when no event is set, so callers check before they read a goal or ratings.
const DailyEvent* RaceEvent() { return GameVars::eventData ? &GameVars::eventData->data : nullptr; }

// Looked up at each use, because the routines below live across many frames and shouldn't hold on
// to an old pointer.
Save::SaveSystem* SaveSystem() { return Save::SaveSystem::instance.lock(); }

int GiftProgress() {
    auto* save = SaveSystem();
    return save ? save->saveData.unlockCarProgress : 0;
}

void SetGiftProgress(int percent) {
    if (auto* save = SaveSystem()) save->saveData.unlockCarProgress = percent;
}

// Halves to even, as the counters round.
int RoundToEven(float value) { return int(std::nearbyint(value)); }

} // namespace

// Takes the last listed amount that is strictly below what remains, so the list has to rise for
// this to be the largest fit. The fallback is 1. For a positive remainder the packet is therefore
// no larger than the remainder, and the payout loop ends exactly at zero.
int EndScreenMenu::PacketSize(int remaining) {
    int packet = 1;
    for (int amount : toGiveAmounts)
        if (amount < remaining) packet = amount;
    return packet;
}

void EndScreenMenu::Awake() {
    if (auto* manager = GameManager::instance.lock())
        playerFinished_ = manager->OnPlayerFinished.Add([this](int position, const std::string& time) { OnPlayerFinished(position, time); });
}

// InitScreen leaves these two labels alone, so what the finish event wrote is still there when the
// screen opens.
void EndScreenMenu::OnPlayerFinished(int position, const std::string& time) {
    if (auto* p = posText.lock()) p->text = std::to_string(position);
    if (auto* t = posTimeText.lock()) t->text = time;
}

void EndScreenMenu::OpenScreen() {
    MenuScreen::OpenScreen();
    InitScreen();
}

// The task routine loops over the tasks with no end of its own, so it has to be stopped here.
// Sequence isn't stopped by this method.
void EndScreenMenu::CloseScreen(engine::Canvas& canvas) {
    MenuScreen::CloseScreen(canvas);
    StopRoutine(taskRoutine);
}

// Sets pressedContinue as well, because Sequence waits on that flag alone and looks at pressedAd
// afterwards to tell the two buttons apart.
void EndScreenMenu::OnGetNow() {
    if (pressedAd) return;
    pressedContinue = true;
    pressedAd = true;
}

void EndScreenMenu::OnMultiply() {
    if (madeMultiplySelection) return;
    madeMultiplySelection = true;
    didMultiply = true;
    // Stopping the marker fixes adRewardAmount, which Sequence reads only after the advert.
    if (auto* modal = endMultiplierModal.lock()) modal->moveMultiplier = false;
}

// Called by each star coin as it lands. The label is read back from the manager, so it shows the
// real tally and not a count kept here.
void EndScreenMenu::IncrementCoins(int amount) {
    auto* manager = GameManager::instance.lock();
    if (!manager) return;
    manager->GetEventCoins(EventCoinType::Misc, amount);
    if (auto* c = coinsText.lock()) c->text = std::to_string(manager->EventCoins());
}

// Records where the panel stands now as the start of its move; SetPosEnd does the same for the
// end. PosStart and PosEnd put the panel back on the recorded places, with the depth scale held at
// 1.
void EndScreenMenu::SetPosStart() {
    if (auto* r = posRect.lock()) {
        posStartPos = r->anchoredPosition;
        posStartScale = glm::vec2(r->transform().localScale);
    }
}

void EndScreenMenu::SetPosEnd() {
    if (auto* r = posRect.lock()) {
        posEndPos = r->anchoredPosition;
        posEndScale = glm::vec2(r->transform().localScale);
    }
}

void EndScreenMenu::PosStart() {
    if (auto* r = posRect.lock()) {
        r->anchoredPosition = posStartPos;
        r->transform().localScale = {posStartScale, 1};
    }
}

void EndScreenMenu::PosEnd() {
    if (auto* r = posRect.lock()) {
        r->anchoredPosition = posEndPos;
        r->transform().localScale = {posEndScale, 1};
    }
}

void EndScreenMenu::SetProgressBar(int percent) {
    ShowProgressBar(progressFill.lock(), progressPercent.lock(), progressFillImage.lock(), notUnlockedColor, unlockedColor, percent);
}

// Any of the three parts may be null and is then skipped. The fill is scaled by width, 30 percent
// giving 0.3, so its pivot has to be on the left edge for it to grow to the right. The colour
// blends by the same share, held between 0 and 1.
void EndScreenMenu::ShowProgressBar(engine::RectTransform* fill, engine::Label* percentText, engine::Image* fillImage,
                                    engine::Color notUnlocked, engine::Color unlocked, int percent) {
    if (fill) fill->transform().localScale = {float(percent) / 100, 1, 1};
    if (percentText) percentText->text = std::to_string(percent) + "% UNLOCKED";
    if (fillImage) {
        float t = std::clamp(float(percent) / 100, 0.0f, 1.0f);
        const engine::Color a = notUnlocked, b = unlocked;
        fillImage->color = {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
}

// The callback is taken by value so that it lives as long as the routine. Counting from 40 to 45
// passes 42.5 halfway, which is shown as 42.
engine::Routine EndScreenMenu::CountProgress(std::function<void(int)> show, int from, int to) {
    for (float elapsed = 0; elapsed < 0.5f; elapsed += engine::Time::unscaledDeltaTime) {
        show(RoundToEven(float(from) + float(to - from) * std::clamp(elapsed / 0.5f, 0.0f, 1.0f)));
        co_await engine::NextFrame{};
    }
    // The loop leaves off before the full half second, so the exact end value is shown here.
    show(to);
}

engine::Routine EndScreenMenu::MoveRectIn(engine::Ref<engine::RectTransform> rect, float duration) {
    auto* r = rect.lock();
    if (!r) co_return;
    // The rect's current place is taken as its resting place. It must therefore stand there when
    // the slide starts; a second slide begun midway would settle in the wrong spot.
    const glm::vec2 rest = r->anchoredPosition, start{rest.x - outAmount, rest.y};
    // Moved out before it is made active, so it doesn't flash at its resting place.
    r->anchoredPosition = start;
    r->gameObject().SetActive(true);
    for (float elapsed = 0; elapsed < duration; elapsed += engine::Time::deltaTime) {
        float u = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // Eases out: halfway through the time it has covered three quarters of the way. The rect
        // is looked up each frame because it may be gone after a wait.
        if (auto* live = rect.lock()) live->anchoredPosition = start + (rest - start) * (1 - (1 - u) * (1 - u));
        co_await engine::NextFrame{};
    }
    if (auto* live = rect.lock()) live->anchoredPosition = rest;
}

// Leaves on the side opposite to where MoveRectIn starts, picking up speed. The rect stays active
// and displaced, which is why InitScreen sets the sections' x back to 0.
engine::Routine EndScreenMenu::MoveRectOut(engine::Ref<engine::RectTransform> rect, float duration) {
    auto* r = rect.lock();
    if (!r) co_return;
    const glm::vec2 start = r->anchoredPosition, out{start.x + outAmount, start.y};
    for (float elapsed = 0; elapsed < duration; elapsed += engine::Time::deltaTime) {
        float u = std::min(elapsed / duration, 1.0f);
        if (auto* live = rect.lock()) live->anchoredPosition = start + (out - start) * (u * u);
        co_await engine::NextFrame{};
    }
    if (auto* live = rect.lock()) live->anchoredPosition = out;
}

engine::Routine EndScreenMenu::FadeImageIn(engine::Ref<engine::Image> image, float duration, float from, float to) {
    // The image is switched on here because InitScreen leaves the result line disabled.
    if (auto* i = image.lock()) i->SetEnabled(true);
    auto alpha = [&](float a) {
        if (auto* i = image.lock()) i->color.a = a;
    };
    for (float elapsed = 0; elapsed < duration; elapsed += engine::Time::unscaledDeltaTime) {
        alpha(from + (to - from) * std::clamp(elapsed / duration, 0.0f, 1.0f));
        co_await engine::NextFrame{};
    }
    alpha(to);
}

engine::Routine EndScreenMenu::ScalePop(engine::Ref<engine::RectTransform> rect) {
    auto* r = rect.lock();
    if (!r) co_return;
    // The pop multiplies the scale found at the start, so a star resting at 1.2 swells from 1.2
    // and returns to it. A second pop begun during the first would take a swollen scale as its
    // base.
    const glm::vec3 scale = r->transform().localScale;
    const engine::AnimationCurve curve = scalePopCurve;
    for (float elapsed = 0; elapsed < 0.3f; elapsed += engine::Time::unscaledDeltaTime) {
        if (auto* live = rect.lock()) live->transform().localScale = scale * curve.Evaluate(elapsed / 0.3f);
        co_await engine::NextFrame{};
    }
    if (auto* live = rect.lock()) live->transform().localScale = scale;
}

// Slides change x alone, so y keeps the section's place in the layout.
void EndScreenMenu::ResetRectPos(const engine::Ref<engine::RectTransform>& rect) {
    if (auto* r = rect.lock()) r->anchoredPosition.x = 0;
}

// Brings back everything an earlier showing left moved, filled or spawned, then starts Sequence as
// the last step, since that routine relies on the cleared flags and the reset positions.
void EndScreenMenu::InitScreen() {
    Show(giftButtonsContainer, false);
    Show(multiplierRect, false);
    pressedContinue = pressedAd = madeMultiplySelection = didMultiply = false;

    // Sequence leaves the result panel at its end place and then slides it away, so a new showing
    // has to put it back.
    PosStart();
    // The task loop may have been stopped with a row still on show.
    if (auto* row = spawnedTask.lock()) engine::GameObject::Destroy(&row->gameObject());

    if (auto* line = posLine.lock()) line->SetEnabled(false);
    for (auto* section : {&goalsRect, &coinsRect, &tasksRect, &giftRect}) Show(*section, false);
    Show(continueButton, false);
    Show(getNowButton, false);
    // MoveRectIn takes the current x as the resting place, so this has to come before the slides.
    for (auto* section : {&goalsRect, &coinsRect, &tasksRect, &giftRect}) ResetRectPos(*section);

    if (auto* bg = bgImage.lock()) bg->color = {0, 0, 0, 0};
    for (auto& star : stars)
        if (auto* s = star.lock()) {
            s->SetFilled(false);
            if (auto* r = s->_rectTransform.lock()) r->transform().localScale = glm::vec3(1.2f);
        }
    if (auto* container = taskContainer.lock()) {
        // A copy of the list is walked, so destroying children can't disturb the loop.
        const auto children = container->transform().children();
        for (auto* child : children) engine::GameObject::Destroy(&child->gameObject());
    }

    if (auto* g = goalText.lock()) g->text = RaceEvent() ? RaceEvent()->GetGoalText() : "";
    auto* manager = GameManager::instance.lock();
    if (auto* c = coinsText.lock()) c->text = std::to_string(manager ? manager->EventCoins() : 0);
    doneStars = false;

    auto* save = SaveSystem();
    const GameData& data = MasterManager::GameData();
    const GameTests& switches = GameTests::Switches();
    // Starts the bar one level's share short, so this screen's step fills it. The next switch
    // leaves room for the advert's share too. With shares of 20 and 30 the first starts at 80; the
    // second starts at 50, reaches 70 and lets the advert fill the rest. If both are on, the
    // second wins.
    if (save && switches.testGiftReveal) save->saveData.unlockCarProgress = 100 - data.progressPerLevel;
    if (save && switches.testGiftRevealWithAd) save->saveData.unlockCarProgress = 100 - data.progressPerLevel - data.progressForAd;

    SetProgressBar(save ? save->saveData.unlockCarProgress : 0);
    bankCoins_.clear();
    StartRoutine(Sequence());
}

// Fills in what the player's car and the track can tell; a missing one leaves its fields as they
// were built. Without an event or ratings the result is 0 stars.
int EndScreenMenu::CalculateStars() {
    PlayerFinishData result;
    if (auto* car = Car::player.lock()) {
        result.didFinish = car->finished;
        result.takenDamage = car->takenDamage;
        result.racePos = car->racePosition;
    }
    if (auto* track = TrackManager::instance.lock()) result.raceTime = track->raceTime;
    const DailyEvent* event = RaceEvent();
    return event && event->starRatings ? event->starRatings->GetStarRating(result) : 0;
}

void EndScreenMenu::SpawnCoin(glm::vec3 from, glm::vec3 to, int amount, bool toBank) {
    auto* parent = safeArea.lock();
    if (!endScreenCoinTemplate || !parent) return;
    auto& object = engine::GameObject::Instantiate(endScreenCoinTemplate, &parent->transform(), "End Screen Coin");
    auto* coin = object.GetComponent<EndScreenCoin>();
    if (!coin) return;
    // Set before Init, as the coin needs the screen to pay into the race's tally when it lands.
    coin->endScreenMenu = this;
    coin->Init(from, to, amount, toBank);
    // Only bank coins are tracked, since the save waits for them. The entry stops resolving once
    // the coin has destroyed itself.
    if (toBank) bankCoins_.push_back(coin);
}

void EndScreenMenu::AwardStarCoins(int star) {
    auto* save = SaveSystem();
    // The stars on record decide the payout together with the star's own coins, so this has to be
    // read before Sequence stores the new result. The level index is one below selectedEvent,
    // while GetStarCoins counts stars from 1.
    const int recorded = save ? save->GetLevelStars(GameVars::selectedEvent - 1) : 0;
    const int count = StarCoins(MasterManager::GameData().GetStarCoins(star + 1), recorded);
    if (size_t(star) >= stars.size()) return;
    auto* s = stars[size_t(star)].lock();
    if (!s) return;
    const glm::vec3 from = W::WorldPosition(s->_rectTransform);
    const glm::vec3 to = W::WorldPosition(coinsText.lock() ? &coinsText.lock()->rectTransform() : nullptr);
    // Each coin carries 1, so the tally climbs one by one as they land.
    for (int i = 0; i < count; ++i) SpawnCoin(from, to, 1, false);
}

engine::Routine EndScreenMenu::Slide(engine::Ref<engine::RectTransform> rect, bool in) {
    // The move takes 0.25 s but the wait is half of that, so in a row of sections the next one
    // sets off while this one is still moving.
    StartRoutine(in ? MoveRectIn(rect, 0.25f) : MoveRectOut(rect, 0.25f));
    co_await engine::WaitForSeconds{0.125f};
}

engine::Routine EndScreenMenu::AnimateProgress(int from, int to) {
    co_await CountProgress([this](int percent) { SetProgressBar(percent); }, from, to);
}

// The gift box hands over a car; the sequence waits while it is open.
engine::Routine EndScreenMenu::RevealGift() {
    if (auto* menu = MenuUI::instance.lock()) menu->WinGift();
    co_await engine::NextFrame{};   // the reveal raises its flag when it starts
    while (GiftReveal::open) co_await engine::NextFrame{};
}

// The step is granted once the advert is no longer open, whatever its outcome.
engine::Routine EndScreenMenu::PlayRewarded(const std::string& placement) {
    // The placement is read before the first wait, so the caller's string isn't needed after that.
    if (auto* ads = AdManager::instance.lock()) ads->PlayRewarded(placement);
    // Gives the advert a frame to raise adOpen before the loop below reads it.
    co_await engine::NextFrame{};
    while (GameVars::adOpen) co_await engine::NextFrame{};
}

engine::Routine EndScreenMenu::CountCoins(int from, int to, float duration) {
    for (float elapsed = 0; elapsed < duration; elapsed += engine::Time::unscaledDeltaTime) {
        int shown = RoundToEven(float(from) + float(to - from) * std::clamp(elapsed / duration, 0.0f, 1.0f));
        if (auto* c = coinsText.lock()) c->text = std::to_string(shown);
        co_await engine::NextFrame{};
    }
    if (auto* c = coinsText.lock()) c->text = std::to_string(to);
}

// The waits set the rhythm of the screen. Routines started without co_await run alongside the
// steps that follow; those awaited hold the sequence up.
engine::Routine EndScreenMenu::Sequence() {
    const GameData& data = MasterManager::GameData();

    // The result panel and the dimmer.
    if (auto* save = SaveSystem()) save->SetLevelDataCache();
    const DailyEvent* event = RaceEvent();
    // The type of the three-star rating decides between the two views: the time is shown for a
    // time rating, the position for everything else.
    const bool timeTrial = event && event->starRatings && event->starRatings->threeStars &&
                           event->starRatings->threeStars->type == StarRatingType::Time;
    Show(timeGO, timeTrial);
    Show(positionGO, !timeTrial);
    StartRoutine(FadeImageIn(bgImage, 1, 0, 0.9f));
    co_await engine::WaitForSeconds{2};

    // Worked out once and used for the stars, the save and the analytics, so all three agree.
    const int starCount = CalculateStars();
    StartRoutine(Ulvo::MoveRect(posRect, posStartPos, posEndPos, 0.3f));
    StartRoutine(Ulvo::ScaleRect(posRect, {posStartScale, 1}, {posEndScale, 1}, 0.3f));
    // A little shorter than the 0.3 s move, so the line starts to fade in just before the panel
    // has settled.
    co_await engine::WaitForSeconds{0.24f};

    StartRoutine(FadeImageIn(posLine, 0.2f, 0, 1));
    co_await engine::WaitForSeconds{0.125f};

    // Top to bottom on the screen, from the goals down to the gift bar.
    const std::array<engine::Ref<engine::RectTransform>*, 4> slideIn{&goalsRect, &coinsRect, &tasksRect, &giftRect};
    for (auto* section : slideIn) co_await Slide(*section, true);

    // The handle is kept so that CloseScreen can end the task loop.
    taskRoutine = StartRoutine(TasksSequence());
    co_await engine::WaitForSeconds{1};

    // The stars, each paying its coins into the race tally.
    for (int i = 0; i < starCount && size_t(i) < stars.size(); ++i) {
        if (auto* s = stars[size_t(i)].lock()) {
            s->SetFilled(true);
            StartRoutine(ScalePop(s->_rectTransform));
        }
        AwardStarCoins(i);
        co_await engine::WaitForSeconds{0.15f};
    }

    if (auto* save = SaveSystem()) {
        save->SetIslandLevelStars(starCount);
        // Stored after the star loop, because AwardStarCoins compares with the stars recorded
        // earlier.
        save->SetLevelStars(GameVars::selectedEvent - 1, starCount);
        // Two stars is the mark for opening a level, and the analytics below use the same mark for
        // a win.
        if (starCount >= 2) save->UnlockLevel(GameVars::selectedEvent);
    }
    // Releases the task row that Pause is holding back.
    doneStars = true;
    if (auto* analytics = Analytics::instance.lock()) analytics->LevelCompleted(GameVars::selectedEvent, starCount < 2 ? "loss" : "win", starCount);

    // The gift-car bar.
    const int prev = GiftProgress();
    SetProgressBar(prev);
    const int sum = prev + data.progressPerLevel;
    // With 90 stored and a share of 20 the sum is 110; the bar stops at 100 and the surplus isn't
    // carried over to the next car.
    const int next = std::min(sum, 100);
    bool unlockCar = sum >= 100;
    co_await engine::WaitForSeconds{1};
    co_await AnimateProgress(prev, next);
    SetProgressBar(next);
    SetGiftProgress(next);
    Show(giftButtonsContainer, true);
    // A full bar has nothing left for an advert to add, so the button is offered only below 100.
    if (next < 100) {
        // With an advert share of 30, a bar at 60 offers +30%, while one at 70 or more can be
        // filled and offers the car. The step after the advert uses the same comparison, so the
        // two have to change together.
        if (auto* t = getNowText.lock())
            t->text = next < 100 - data.progressForAd ? "+" + std::to_string(data.progressForAd) + "%" : "GET NOW!";
        Show(getNowButton, true);
    }
    StartRoutine(ScalePop(progressRect));

    if (unlockCar) {
        // Emptied before the gift opens, so the stored progress already counts towards the next
        // car while the reveal is on screen.
        SetGiftProgress(0);
        co_await engine::WaitForSecondsRealtime{0.5f};
        co_await RevealGift();
        co_await engine::WaitForSecondsRealtime{0.5f};
        unlockCar = false;
    }
    co_await engine::WaitForSeconds{2};

    // Comes at least two seconds after the advert button, which was shown with the container
    // above.
    Show(continueButton, true);
    co_await engine::WaitForSeconds{0.5f};
    while (!pressedContinue) co_await engine::NextFrame{};
    Show(giftButtonsContainer, false);

    if (pressedAd) {
        co_await PlayRewarded("GiftProgress");
        const int from = next;
        // Stops at 100: from 60 a share of 30 leads to 90, from 85 to 100 and so to the car.
        const int to = next < 100 - data.progressForAd ? next + data.progressForAd : 100;
        co_await AnimateProgress(from, to);
        unlockCar = to >= 100;
        SetGiftProgress(to);
        co_await engine::WaitForSecondsRealtime{1};
        if (unlockCar) {
            co_await RevealGift();
            co_await engine::WaitForSecondsRealtime{0.5f};
            SetGiftProgress(0);
        }
    }
    co_await engine::WaitForSeconds{0.2f};
    co_await engine::WaitForSeconds{0.125f};

    // The coins stay behind, because the bonus step still counts on their label; they slide out
    // near the end.
    const std::array<engine::Ref<engine::RectTransform>*, 4> slideOut{&giftRect, &tasksRect, &goalsRect, &posRect};
    for (auto* section : slideOut) co_await Slide(*section, false);

    // The bonus bar.
    auto* manager = GameManager::instance.lock();
    // Read this late so that star coins that have landed by now are part of the sum.
    int coins = manager ? manager->EventCoins() : 0;
    engine::Log::Info("eventCoins:" + std::to_string(coins));
    if (auto* c = coinsText.lock()) c->text = std::to_string(coins);
    if (auto* menu = MenuUI::instance.lock()) menu->ShowCurrency(true);
    Show(multiplierRect, true);
    auto* modal = endMultiplierModal.lock();
    // Init sets the limits, the values and the marker going before the bar slides into view.
    if (modal) modal->Init(coins);
    StartRoutine(MoveRectIn(multiplierRect, 0.25f));
    while (!madeMultiplySelection) co_await engine::NextFrame{};
    // Looked up again, because many frames may have passed during the wait.
    if ((modal = endMultiplierModal.lock())) modal->HideButtons();

    if (didMultiply) {
        co_await PlayRewarded("CoinMultiplier");
        co_await engine::WaitForSeconds{0.5f};
        // OnMultiply stopped the marker, so this is still the bonus of the segment the player
        // chose.
        const int bonus = (modal = endMultiplierModal.lock()) ? modal->adRewardAmount : 0;
        // The label counts up first and the sum is raised afterwards, so the payout below starts
        // from the number shown.
        co_await CountCoins(coins, coins + bonus, 0.5f);
        co_await engine::WaitForSeconds{0.5f};
        coins += bonus;
        if ((modal = endMultiplierModal.lock())) modal->HideMultiplier();
    } else {
        if (modal) modal->HideMultiplier();
        co_await engine::WaitForSeconds{0.5f};
    }

    // The coins fly to the bank in packets, one a frame.
    if (auto* analytics = Analytics::instance.lock()) analytics->CollectCoinsEndOfLevel(GameVars::selectedEvent, coins, didMultiply);
    // Both ends are worked out once, so every packet takes off from the same place and heads for
    // the same counter.
    const glm::vec3 from = W::WorldPosition(coinsText.lock() ? &coinsText.lock()->rectTransform() : nullptr);
    const glm::vec3 to = W::WorldPosition(coinCurrencyContainer);
    for (int remaining = coins; remaining > 0;) {
        const int packet = PacketSize(remaining);
        SpawnCoin(from, to, packet, true);
        // The label drops as each packet leaves, while the bank rises only when the packet lands.
        remaining -= packet;
        if (auto* c = coinsText.lock()) c->text = std::to_string(remaining);
        co_await engine::NextFrame{};
    }
    // The whole sum is reported in one call here, whatever number of packets carried it.
    if (auto* analytics = Analytics::instance.lock()) analytics->IncrementCoins(coins, "End Screen", "End of race");

    // Every second end screen without a rewarded advert shows an interstitial.
    auto* save = SaveSystem();
    // The tests before the increment matter: a screen where either advert button was pressed
    // doesn't move the counter. From 0 the first counted screen makes it 1, the second makes it 2,
    // resets it and shows the advert.
    if (save && !pressedAd && !didMultiply && ++save->saveData.interstitialCounter >= 2) {
        save->saveData.interstitialCounter = 0;
        if (auto* ads = AdManager::instance.lock()) ads->PlayInterstitial();
        while (GameVars::adOpen) co_await engine::NextFrame{};
    }

    co_await Slide(coinsRect, false);
    co_await engine::WaitForSeconds{1};

    // The bonus step's save point: once the bank coins have landed, the race's coins, the gift
    // progress and the pacing counter reach the file before the map.
    auto flying = [this] {
        // A coin pays before it destroys itself, so once no entry resolves, the bank holds the
        // full sum.
        return std::any_of(bankCoins_.begin(), bankCoins_.end(), [](const engine::Ref<EndScreenCoin>& c) { return bool(c.lock()); });
    };
    while (flying()) co_await engine::NextFrame{};
    bankCoins_.clear();
    if ((save = SaveSystem())) {
        save->saveData.runs += 1;
        save->Save();
    }

    if (auto* menu = MenuUI::instance.lock()) menu->FinishedEndScreen();
    // Comes last, after the save, so that leaving for the map can't cut the payout short.
    if (auto* transition = SceneTransition::instance.lock()) co_await transition->BackToIslandMap();
}

// Gives null when the template, the container or the row is missing, and the callers have to
// check. The row is remembered so that InitScreen can remove one left over from an earlier
// showing.
TaskListMenuItem* EndScreenMenu::SpawnTask(int i) {
    auto* container = taskContainer.lock();
    if (!taskListItemTemplate || !container) return nullptr;
    auto& object = engine::GameObject::Instantiate(taskListItemTemplate, &container->transform(), "Task " + std::to_string(i));
    auto* row = object.GetComponent<TaskListMenuItem>();
    if (!row) return nullptr;
    spawnedTask = row;
    row->Init(i);
    return row;
}

// Holds the row while the stars are still being paid, so that the two don't compete for attention.
engine::Routine EndScreenMenu::Pause(engine::Ref<TaskListMenuItem> row) {
    if (auto* r = row.lock()) r->pause = true;
    while (!doneStars) co_await engine::NextFrame{};
    if (auto* r = row.lock()) r->pause = false;
}

// Each row plays on its own object and removes itself at the end; the panel waits for that.
engine::Routine EndScreenMenu::TasksSequence() {
    auto play = [](TaskListMenuItem& row, int i, bool slow) { row.StartRoutine(row.Animate(i, slow)); };
    // Counted afresh at each use; with no active list there are 0 tasks.
    const auto taskCount = [] { return EventsTaskList::activeList ? int(EventsTaskList::activeList->tasks.size()) : 0; };
    for (int i = 0; i < taskCount(); ++i) {
        const auto& live = EventsTaskList::listProgress;
        const int liveCount = size_t(i) < live.size() ? live[size_t(i)].count : 0;
        // A task whose count equals the saved one didn't move in this race and gets no row.
        if (TaskListMenuItem::SavedCount(i) == liveCount) continue;
        auto* row = SpawnTask(i);
        if (!row) continue;
        // Stops resolving once the row has removed itself, which is how the wait below ends.
        engine::Ref<TaskListMenuItem> handle = row;
        // Started before the row's animation, so that the hold is asked for first.
        if (!doneStars) StartRoutine(Pause(handle));
        play(*row, i, false);
        while (handle.lock()) co_await engine::NextFrame{};
    }
    // Saved after the loop, since the rows are picked by comparing the live counts with the old
    // saved ones.
    EventsTaskList::Save();
    // Then the page's tasks in turn for as long as the screen shows; a page without tasks has
    // nothing to show.
    for (int i = 0;; ++i) {
        const int count = taskCount();
        // Also keeps the remainder below from dividing by zero.
        if (count == 0) co_return;
        auto* row = SpawnTask(i % count);
        // Leaving is needed here: with no row there is nothing to wait for, and the endless loop
        // would spin without giving the frame back.
        if (!row) co_return;
        engine::Ref<TaskListMenuItem> handle = row;
        play(*row, i % count, true);
        while (handle.lock()) co_await engine::NextFrame{};
    }
}

namespace {

const engine::Color kGold{1, 0.78f, 0.16f, 1};
const engine::Color kPanel{0.05f, 0.07f, 0.12f, 0.85f};

// A button with a face colour and its caption; the caption is returned for screens that change it.
engine::Button& CaptionButton(const std::string& name, engine::Transform& parent, const std::string& caption, glm::vec2 size,
                              glm::vec2 position, engine::Color face, engine::Label** label = nullptr) {
    auto& button = W::TextButton(name, parent, caption, size, position, face);
    // The caller's pointer is left as it was if there is no caption, so callers start it at null.
    if (label)
        if (auto* child = button.transform().Find("Label")) *label = child->gameObject().GetComponent<engine::Label>();
    return button;
}

engine::Image& StarIcon(const std::string& name, engine::Transform& parent, float size, glm::vec2 position, engine::Color colour) {
    auto& image = W::Panel(name, parent, {size, size}, position, colour);
    image.sprite = W::SpriteOrNone("UI/star");
    return image;
}

// One flying coin: the coin picture on a small rectangle; the flight is set for screen pixels.
void CoinTemplate(engine::GameObject& root) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {64, 64};
    auto& image = root.AddComponent<engine::Image>();
    image.sprite = W::SpriteOrNone("UI/coin");
    image.color = image.sprite ? engine::Color::White() : kGold;
    // Flying coins pass over the buttons and mustn't catch their taps.
    image.raycastTarget = false;
    auto& coin = root.AddComponent<EndScreenCoin>();
    coin._rectTransform = &rect;
    // Seconds per pixel: a flight of 1000 pixels takes 1.5 s before the coin's random factor.
    coin.speed = 0.0015f;
    coin.radius = 90;
    // The template stays inactive; EndScreenCoin::Init switches the coin on when it is sent off.
    root.SetActive(false);
}

} // namespace

EndScreenMenu& EndScreenMenu::Create(engine::GameObject& layer) {
    auto& t = layer.transform();
    auto& menu = layer.AddComponent<EndScreenMenu>();
    // Each subscription is kept in the menu's bindings. The handler looks the screen up at the
    // click, so a click after the screen is gone does nothing.
    auto bind = [&menu](engine::Button& button, void (EndScreenMenu::*handler)()) {
        engine::Ref<EndScreenMenu> screen = &menu;
        menu.bindings.push_back(button.onClick.Add([screen, handler] {
            if (auto* s = screen.lock()) (s->*handler)();
        }));
    };

    auto& dimmer = W::Panel("End Dimmer", t, {0, 0}, {0, 0}, {0, 0, 0, 0}, {0.5f, 0.5f}, true);
    dimmer.rectTransform().SetAnchors({0, 0}, {1, 1});
    menu.bgImage = &dimmer;

    // The result panel: the position or the time, underlined, with the share button beside.
    auto& result = W::Rect("Result Panel", t, {720, 280}, {0, 150});
    menu.posRect = &result;
    // The panel starts large in the middle and ends small at the top. InitScreen applies the start
    // values, so the scale of 1 it is built with isn't the one shown.
    menu.posStartPos = {0, 150};
    menu.posStartScale = {1.6f, 1.6f};
    menu.posEndPos = {0, 700};
    menu.posEndScale = {1, 1};
    auto& position = W::Rect("Position View", result.transform(), {720, 280});
    W::Text("Position Caption", position.transform(), "POSITION", 44, {0, 100});
    menu.positionGO = &position.gameObject();
    menu.posText = &W::Text("Position Text", position.transform(), "1", 150, {0, -20}, {600, 200});
    auto& time = W::Rect("Time View", result.transform(), {720, 280});
    W::Text("Time Caption", time.transform(), "TIME", 44, {0, 100});
    menu.timeGO = &time.gameObject();
    menu.posTimeText = &W::Text("Time Text", time.transform(), "00:00:00", 110, {0, -20}, {700, 180});
    menu.posLine = &W::Panel("Result Line", result.transform(), {600, 8}, {0, -130}, kGold);
    CaptionButton("Share Button", result.transform(), "SHARE", {140, 80}, {-300, -20}, {0.25f, 0.55f, 0.95f, 1});

    // The goal and its three stars.
    auto& goals = W::Rect("Goals", t, {900, 300}, {0, 400});
    menu.goalsRect = &goals;
    W::Text("Goal Caption", goals.transform(), "GOAL", 40, {0, 110});
    menu.goalText = &W::Text("Goal Text", goals.transform(), "", 52, {0, 50});
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Star " + std::to_string(i + 1);
        // The offsets are -170, 0 and 170, which centres the three stars.
        auto& back = StarIcon(name, goals.transform(), 130, {float(i - 1) * 170, -70}, engine::Color::White());
        auto& star = back.gameObject().AddComponent<UIStar>();
        star._rectTransform = &back.rectTransform();
        star.bgImage = &back;
        // The fill is a child of the back, so a pop scales both together.
        star.fillImage = &StarIcon("Fill", back.transform(), 110, {0, 0}, kGold);
        menu.stars.push_back(&star);
    }

    // The race's coins.
    auto& coins = W::Panel("Coins", t, {520, 130}, {0, 180}, kPanel);
    menu.coinsRect = &coins.rectTransform();
    auto& coinIcon = W::Panel("Coins Icon", coins.transform(), {84, 84}, {-160, 0}, kGold);
    coinIcon.sprite = W::SpriteOrNone("UI/coin");
    if (coinIcon.sprite) coinIcon.color = engine::Color::White();
    menu.coinsText = &W::Text("Coins Text", coins.transform(), "0", 84, {50, 0}, {320, 120});

    // The tasks that moved.
    auto& tasks = W::Rect("Tasks", t, {900, 200}, {0, -20});
    menu.tasksRect = &tasks;
    menu.taskContainer = &W::Rect("Task Container", tasks.transform(), {900, 170});
    menu.taskListItemTemplate = TaskListMenuItem::Build;

    // The gift car's bar and its two buttons.
    auto& gift = W::Rect("Gift", t, {900, 200}, {0, -260});
    menu.giftRect = &gift;
    W::Text("Gift Caption", gift.transform(), "NEXT CAR", 44, {0, 60});
    auto& bar = W::Panel("Gift Progress", gift.transform(), {800, 64}, {0, -20}, {0, 0, 0, 0.5f});
    menu.progressRect = &bar.rectTransform();
    auto& fill = W::Panel("Gift Fill", bar.transform(), {800, 64}, {0, 0}, menu.notUnlockedColor, {0, 0.5f});
    // With the pivot on the left edge, scaling the width makes the fill grow to the right.
    fill.rectTransform().pivot = {0, 0.5f};
    menu.progressFill = &fill.rectTransform();
    menu.progressFillImage = &fill;
    menu.progressPercent = &W::Text("Gift Percent", bar.transform(), "0% UNLOCKED", 40, {0, 0}, {800, 64});
    auto& giftButtons = W::Rect("Gift Buttons", t, {900, 160}, {0, -480});
    menu.giftButtonsContainer = &giftButtons;
    auto& next = CaptionButton("Continue Button", giftButtons.transform(), "CONTINUE", {400, 140}, {-220, 0}, {0.3f, 0.8f, 0.35f, 1});
    menu.continueButton = &next.gameObject();
    bind(next, &EndScreenMenu::OnContinue);
    engine::Label* getNowLabel = nullptr;
    // Sequence writes the real caption before it shows this button.
    auto& getNow = CaptionButton("Get Now Button", giftButtons.transform(), "+30%", {400, 140}, {220, 0}, {0.95f, 0.4f, 0.75f, 1},
                                 &getNowLabel);
    menu.getNowButton = &getNow.gameObject();
    menu.getNowText = getNowLabel;
    bind(getNow, &EndScreenMenu::OnGetNow);

    // The bonus bar.
    auto& bonus = W::Rect("Bonus", t, {900, 620}, {0, -200});
    menu.multiplierRect = &bonus;
    auto& modal = bonus.gameObject().AddComponent<EndMultiplierModal>();
    menu.endMultiplierModal = &modal;
    modal.adMultiplierAmount = &W::Text("Bonus Amount", bonus.transform(), "+25", 80, {0, 260});
    auto& strip = W::Rect("Bonus Bar", bonus.transform(), {840, 110}, {0, 130});
    modal.miniGameContainer = &strip;
    // Five, to match the shares in LayOutSegments and the values in ExtraValues.
    for (int i = 0; i < 5; ++i) modal.segments.push_back(&MultiplierSegment::Create("Segment " + std::to_string(i + 1), strip.transform()));
    modal.arrow = &W::Panel("Bonus Marker", strip.transform(), {24, 70}, {0, -82}, engine::Color::White()).rectTransform();
    // Has to follow the two steps above, since it reads the bar's width and places the segments.
    modal.MakeSegments();
    engine::Label* adCoins = nullptr;
    auto& advert = CaptionButton("Bonus Advert", bonus.transform(), "0", {520, 150}, {0, -60}, {0.95f, 0.4f, 0.75f, 1}, &adCoins);
    if (adCoins) adCoins->rectTransform().anchoredPosition = {40, 0};
    W::Text("Bonus Advert Caption", advert.transform(), "AD", 40, {-180, 0}, {120, 60});
    modal.adCoinAmount = adCoins;
    modal.adButton = &advert.gameObject();
    bind(advert, &EndScreenMenu::OnMultiply);
    auto& collect = CaptionButton("Bonus Collect", bonus.transform(), "COLLECT", {420, 110}, {0, -240}, {0.3f, 0.35f, 0.45f, 1});
    modal.collectAmount = &W::Text("Collect Amount", collect.transform(), "0", 40, {150, 0}, {120, 60});
    // Moved left to make room for the amount on the right of the same button.
    if (auto* caption = collect.transform().Find("Label")) caption->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition = {-50, 0};
    modal.collectButton = &collect.gameObject();
    bind(collect, &EndScreenMenu::OnCollect);

    // Last, so the coins fly over everything.
    menu.safeArea = &W::Fill("Safe Area", t);
    // SpawnCoin builds every coin from this function, with the safe area as its parent.
    menu.endScreenCoinTemplate = CoinTemplate;
    return menu;
}

} // namespace Korvella::Core
