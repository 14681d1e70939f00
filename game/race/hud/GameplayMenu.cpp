/*
 * Drives the race screen: panels that slide between two fixed positions, a hint picture, a coins
 * counter and a queue of coin popups. OpenScreen chooses what to show by tutorial level, and the
 * closing methods slide panels back out. Timed work runs in routines; those that could clash with
 * a later call keep a handle so that they can be stopped first. Widgets are looked up through
 * their references at each use, and a missing one is skipped.
 */
#include "game/race/hud/GameplayMenu.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/core/GameVars.h"
#include "game/core/util/ArgumentOutOfRangeError.h"
#include "game/core/util/EasingFunction.h"
#include "game/core/util/StringHelpers.h"
#include "game/core/util/Ulvo.h"
#include "game/race/hud/IntroTitle.h"
#include "game/race/input/NitroControls.h"
#include "game/track/CurveTrackCreator.h"

#include <algorithm>

namespace Korvella::Core {

// Searches for the track creator on each call and returns a pointer into its event data, or null
// when there is no creator or no event. Callers must check it, and use it at once rather than
// store it.
const DailyEvent* GameplayMenu::RaceEvent() {
    auto* creator = engine::Runtime::current().FindObjectOfType<CurveTrackCreator>();
    return creator && creator->eventData ? &creator->eventData->data : nullptr;
}

bool GameplayMenu::ShowsHealth() {
    const DailyEvent* event = RaceEvent();
    return event && event->hasHealth && GameVars::healthEnabled;
}

// Puts a panel at one of its ends at once, where Slide takes half a second.
void GameplayMenu::Place(Panel& panel, bool shown) {
    if (auto* rect = panel.rect.lock()) rect->anchoredPosition = shown ? panel.to : panel.from;
}

// Runs between the panel's fixed ends, not from where the panel is now.
void GameplayMenu::Slide(Panel& panel, bool in) {
    StartRoutine(Ulvo::MoveRect(panel.rect, in ? panel.from : panel.to, in ? panel.to : panel.from, 0.5f));
}

void GameplayMenu::Awake() {
    if (auto* coins = coinsRect.lock()) {
        // Saved before a flight can move the counter, because ResetCoins returns it to this
        // position.
        coinsInitPos = coins->anchoredPosition;
        coins->gameObject().SetActive(true);
    }
    instance = this;
    if (auto* animator = takeDownAnimator.lock()) {
        // The animator stays off until TakeDownRoutine switches it on for the banner.
        animator->SetEnabled(false);
        animator->Play("TakeDownIdle");
    }
    if (auto* manager = GameManager::instance.lock())
        jumpSpinHint_ = manager->OnJumpSpinHint.Add([this](bool show) { ShowJumpFTUE(show); });
}

// The handler captures `this`, so it must not outlive the menu.
void GameplayMenu::OnDestroy() { jumpSpinHint_.Reset(); }

void GameplayMenu::Hint(const std::string& state) {
    if (auto* animator = tutorialAnimator.lock()) animator->Play(state);
}

// The tutorial level decides the layout. Level 0 shows the timed hints and keeps the panels out,
// level 1 brings in only the nitro panel, and other values, such as -1 outside the tutorial, bring
// in the full set with the title and the countdown.
void GameplayMenu::OpenScreen() {
    // A popup routine still running belongs to the last opening: it ends with its queue, and
    // the popup on screen finishes on its own.
    eventCoinsRoutine_.Stop();
    eventCoins.clear();
    if (auto* banner = takeDownObject.lock()) banner->SetActive(false);
    const int tutorialLevel = GameVars::tutorialLevel;
    if (tutorialLevel >= 0) {
        ResetCoins();
        // In the tutorial the panels start out of view at once, since levels 0 and 1 return
        // without sliding these in.
        for (Panel* panel : {&topLeft, &progressLine, &healthRect, &pauseRect, &tasksRect}) Place(*panel, false);
    }
    if (auto* hint = tutorialObject.lock()) hint->SetActive(tutorialLevel >= 0);
    if (tutorialLevel != 0) {
        if (auto* plate = touchPlate.lock()) {
            plate->SetEnabled(true);
            plate->color = {1, 1, 1, 0.2f};
        }
        if (auto* plates = nitroControls.lock()) plates->Show(true, true, true);
        auto* settings = GameSettings::instance.lock();
        if (settings && settings->rollingStart) {
            if (auto* hint = tutorialObject.lock()) hint->SetActive(true);
            // Reopening during an earlier hint would otherwise leave two routines setting the same
            // picture.
            rollingStartHint_.Stop();
            rollingStartHint_ = StartRoutine(RollingStartHint());
        }
        if (tutorialLevel == 1) {
            Slide(nitroRect, true);
            return;
        }
        ResetCoins();
        for (Panel* panel : {&tasksRect, &topLeft, &progressLine}) Slide(*panel, true);
        if (ShowsHealth()) Slide(healthRect, true);
        else Place(healthRect, false);
        Slide(nitroRect, true);
        Slide(pauseRect, true);
        StartRoutine(IntroTitle());
        if (auto* countdown = timeTrailTime.lock()) {
            const DailyEvent* event = RaceEvent();
            // Each pointer is tested before the next is followed. A three-star rating of type Time
            // with value 90 starts the countdown at 90; another type, or no rating, closes it.
            if (event && event->starRatings && event->starRatings->threeStars &&
                event->starRatings->threeStars->type == StarRatingType::Time)
                countdown->Init(float(event->starRatings->threeStars->value));
            else
                countdown->Close();
        }
        return;
    }
    if (auto* plates = nitroControls.lock()) plates->Show(false, true, true);
    StartRoutine(TutorialHints());
    // The nitro panel isn't among those placed above, so level 0 hides it here.
    Place(nitroRect, false);
    if (auto* plate = touchPlate.lock()) plate->SetEnabled(true);
    StartRoutine(TouchPlateFade());
}

// ---- the hint picture ----

engine::Routine GameplayMenu::RollingStartHint() {
    if (auto* hint = tutorialObject.lock()) hint->SetActive(true);
    co_await engine::NextFrame{};
    Hint("tutorialNewIdle");
    co_await engine::WaitForSecondsRealtime{0.5f};
    // A player who starts within the half second doesn't get the accelerate hint.
    if (!GameVars::playerStartedRace) Hint("tutorialNewAccelerate");
}

// The first tutorial race: accelerate and turn, twice, on the game clock.
engine::Routine GameplayMenu::TutorialHints() {
    // Four hints of three seconds each, so the picture goes idle after twelve.
    for (const char* state : {"tutorialNewAccelerate", "tutorialNewTurn", "tutorialNewAccelerate", "tutorialNewTurn"}) {
        Hint(state);
        co_await engine::WaitForSeconds{3};
    }
    Hint("tutorialNewIdle");
}

// Holds the plate at alpha 0.4 for a second, then eases it to 0.1 over two. Halfway through, the
// easing gives 0.5 and the alpha is 0.4 - 0.3 * 0.5 = 0.25.
engine::Routine GameplayMenu::TouchPlateFade() {
    if (auto* plate = touchPlate.lock()) plate->color = {1, 1, 1, 0.4f};
    co_await engine::WaitForSeconds{1};
    for (float elapsed = 0; elapsed < 2; elapsed += engine::Time::unscaledDeltaTime) {
        float t = std::clamp(EasingFunction::EaseInOutSine(0, 1, elapsed / 2), 0.0f, 1.0f);
        if (auto* plate = touchPlate.lock()) plate->color = {1, 1, 1, 0.4f + (0.1f - 0.4f) * t};
        co_await engine::NextFrame{};
    }
    // The loop ends once two seconds have passed, so its last step may fall short of 0.1; this
    // sets the exact value.
    if (auto* plate = touchPlate.lock()) plate->color = {1, 1, 1, 0.1f};
}

// The reopening just before this started the rolling-start hint, whose idle a frame later
// would wipe the nitro hint at once: the nitro hint takes the picture over.
void GameplayMenu::ShowNitro() {
    rollingStartHint_.Stop();
    if (auto* plates = nitroControls.lock()) plates->Show(true, false, false);
    StartRoutine(NitroHint());
}

engine::Routine GameplayMenu::NitroHint() {
    Hint("tutorialNewNitro");
    co_await engine::WaitForSeconds{6};
    Hint("tutorialNewIdle");
}

// ---- the coins counter ----

// A flight still under way is stopped, and a counter the last flight hid shows again: without
// that the counter would stay away for every later race.
void GameplayMenu::ResetCoins() {
    coinsScale_.Stop();
    coinsMove_.Stop();
    if (auto* coins = coinsRect.lock()) {
        coins->anchoredPosition = coinsInitPos;
        coins->transform().localScale = {1, 1, 1};
        coins->gameObject().SetActive(true);
    }
}

// Grows the counter to three times its size while it flies to the centre mark, and hides it on
// arrival. It stays hidden until ResetCoins. Without the counter or the mark nothing starts.
void GameplayMenu::MoveCoinsToEndPos(float duration) {
    auto* coins = coinsRect.lock();
    auto* centre = coinCenterPos.lock();
    if (!coins || !centre) return;
    // The end callback holds this reference instead of the raw pointer, so it can tell whether the
    // counter still exists when the flight ends.
    engine::Ref<engine::RectTransform> counter = coins;
    coinsScale_.Stop();
    coinsMove_.Stop();
    coinsScale_ = StartRoutine(Ulvo::ScaleRect(counter, {1, 1, 1}, {3, 3, 3}, duration));
    // World positions are used because the counter and the mark needn't share a parent, and
    // anchored positions would then not compare.
    glm::vec3 from = coins->transform().position(), to = centre->transform().position();
    coinsMove_ = StartRoutine(Ulvo::MoveRectPosition(counter, {from.x, from.y}, {to.x, to.y}, duration, [counter] {
        if (auto* c = counter.lock()) c->gameObject().SetActive(false);
    }));
}

// The canvas must stay enabled until the panels are out, so it is switched off by the callback of
// the pause button's slide, half a second later. The health slide carries the same callback;
// disabling the canvas twice changes nothing.
void GameplayMenu::CloseScreen(engine::Canvas&) {
    engine::Ref<engine::Canvas> layer = canvas;
    auto hide = [layer] {
        if (auto* c = layer.lock()) c->SetEnabled(false);
    };
    for (Panel* panel : {&topLeft, &progressLine, &nitroRect}) Slide(*panel, false);
    StartRoutine(Ulvo::MoveRect(pauseRect.rect, pauseRect.to, pauseRect.from, 0.5f, hide));
    if (ShowsHealth()) StartRoutine(Ulvo::MoveRect(healthRect.rect, healthRect.to, healthRect.from, 0.5f, hide));
    if (auto* line = uiProgressLine.lock()) line->Close();
}

// Unlike CloseScreen, this leaves the canvas on and the pause button and top-left panel in place.
void GameplayMenu::GameOver() {
    for (Panel* panel : {&progressLine, &nitroRect, &tasksRect}) Slide(*panel, false);
    if (ShowsHealth()) Slide(healthRect, false);
    if (auto* line = uiProgressLine.lock()) line->Close();
}

// With a rolling start the title waits for the player to set off. The event is looked up after the
// waits, so no pointer is held across them, and without an event no title plays.
engine::Routine GameplayMenu::IntroTitle() {
    auto* settings = GameSettings::instance.lock();
    if (settings && settings->rollingStart)
        while (!GameVars::playerStartedRace) co_await engine::NextFrame{};
    co_await engine::WaitForSecondsRealtime{0.5f};
    if (const DailyEvent* event = RaceEvent())
        co_await PlayIntroTitle(introTitle, introSubTitle, event->raceEventType, /*realTime=*/true);
}

void GameplayMenu::TakeDown() { StartRoutine(TakeDownRoutine()); }

engine::Routine GameplayMenu::TakeDownRoutine() {
    if (auto* banner = takeDownObject.lock()) banner->SetActive(true);
    if (auto* animator = takeDownAnimator.lock()) {
        animator->SetEnabled(true);
        animator->Play("TakeDownInOut");
    }
    co_await engine::WaitForSecondsRealtime{2};
}

void GameplayMenu::DoEventCoins(EventCoinType eventCoin, int amount) {
    // Checked before the filter below, so a value outside 0 to 5 throws, while a valid type that
    // has no popup is ignored.
    if (int(eventCoin) < 0 || int(eventCoin) > 5) throw ArgumentOutOfRangeError("eventCoin");
    if (eventCoin != EventCoinType::TakeDown && eventCoin != EventCoinType::JumpSpin && eventCoin != EventCoinType::MaxSpeed)
        return;
    eventCoins.push_back({StringHelpers::GetEventCoinType(eventCoin), amount});
    // A size of 1 means the queue was empty and no popup is up. Three awards in quick succession
    // give sizes 1, 2 and 3, and only the first starts the routine, which then shows the rest in
    // turn.
    if (eventCoins.size() == 1) eventCoinsRoutine_ = StartRoutine(EventCoinsRoutine());
}

engine::Routine GameplayMenu::EventCoinsRoutine() {
    while (!eventCoins.empty()) {
        EventCoinsUI* popup = eventCoinsUITemplate ? eventCoinsUITemplate() : nullptr;
        if (!popup) co_return;
        // The popup destroys itself, so the wait below goes through this reference and also ends
        // if the object is gone.
        engine::Ref<EventCoinsUI> shown = popup;
        if (auto* t = popup->title.lock()) t->text = eventCoins.front().label;
        if (auto* a = popup->coinAmount.lock()) a->text = std::to_string(eventCoins.front().amount);
        popup->gameObject().SetActive(true);
        popup->inUse = true;
        while (shown.lock() && shown.lock()->inUse) co_await engine::NextFrame{};
        // The entry leaves the queue only after its popup is done. Removing it earlier would let
        // DoEventCoins see an empty queue and start a second routine beside this one.
        if (!eventCoins.empty()) eventCoins.erase(eventCoins.begin());
    }
}

void GameplayMenu::ShowJumpFTUE(bool show) {
    if (auto* hint = tutorialObject.lock()) hint->SetActive(show);
    Hint(show ? "tutorialNewJumpspin" : "tutorialNewIdle");
}

void GameplayMenu::HideStart() {
    // Only level -1 hides the picture here; during the tutorial it stays up for the hints.
    if (GameVars::tutorialLevel != -1) return;
    if (auto* hint = tutorialObject.lock()) hint->SetActive(false);
}

} // namespace Korvella::Core
