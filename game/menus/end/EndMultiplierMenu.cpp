/*
 * Runs the coin multiplier step: it shows the race's coins, swings a marker over five multipliers,
 * waits for one choice and pays the result. OpenScreen takes a snapshot of the race's coins,
 * resets the flags and starts Sequence, which paces what follows. Meanwhile Update moves the
 * marker and keeps adRewardAmount in step with the segment it enters, until OnContinue sets
 * madeSelection, which freezes the marker and lets Sequence go on. Sequence then waits for adOpen
 * to fall before it pays, reports to the director and saves.
 */
#include "game/menus/end/EndMultiplierMenu.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/core/ads/AdManager.h"
#include "game/core/dev/GameTests.h"
#include "game/core/save/SaveSystem.h"
#include "game/core/util/RNG.h"
#include "game/core/util/Ulvo.h"
#include "game/menus/MenuUI.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/end/EndMultiplierModal.h"

#include <algorithm>
#include <cmath>

namespace Korvella::Core {

namespace W = MenuWidgets;

namespace {

template <class T> void Show(const engine::Ref<T>& ref, bool show) {
    if (auto* r = ref.lock()) r->gameObject().SetActive(show);
}

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (auto* o = object.lock()) o->SetActive(show);
}

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (auto* l = label.lock()) l->text = text;
}

// Overwrites the first character of AmountText's result with the x, so that text must hold at
// least one character.
std::string Times(float multiplier) {
    std::string text = MultiplierSegment::AmountText(multiplier);
    text[0] = 'x';
    return text;
}

// Without a manager the race counts as having no coins, which sends Sequence down its short path.
int RaceCoins() {
    auto* manager = GameManager::instance.lock();
    return manager ? manager->EventCoins() : 0;
}

} // namespace

// Rounds up in the player's favour: 15 coins at 1.5 make 22.5 and pay 23. The product is taken in
// double because a float can't hold every large whole number.
int EndMultiplierMenu::MultipliedCoins(int raceCoins, float multiplier) {
    return int(std::ceil(double(raceCoins) * double(multiplier)));
}

// A comma goes in wherever the digits left are a multiple of three, except at the front. For 12345
// that is index 2, with three digits left, giving 12,345. The value is widened before it is
// negated because the lowest int has no positive counterpart.
std::string EndMultiplierMenu::CoinsText(int coins) {
    std::string digits = std::to_string(coins < 0 ? -(long long)coins : (long long)coins);
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return coins < 0 ? "-" + text : text;
}

// The bar has to be set for this to do anything; Create sets the same limits itself once it has
// built the bar.
void EndMultiplierMenu::Awake() {
    if (auto* bar = miniGameContainer.lock()) {
        minX = -0.5f * bar->sizeDelta.x;
        maxX = 0.5f * bar->sizeDelta.x;
    }
}

// With no bar the width is 0, so the five left edges fall on one point and SegmentAt finds nothing
// below the marker there.
void EndMultiplierMenu::MakeSegments() {
    auto* bar = miniGameContainer.lock();
    segmentPositions = EndMultiplierModal::LayOutSegments(segments, bar ? bar->sizeDelta.x : 0, redColor, yellowColor, greenColor);
}

void EndMultiplierMenu::OpenScreen() {
    MenuScreen::OpenScreen();
    // The ads manager comes after the director: the screen listens once it is there.
    if (!rewardedFinished_)
        if (auto* ads = AdManager::instance.lock()) rewardedFinished_ = ads->RewardedAdFinished.Add([this](bool) { adOpen = false; });
    Show(miniGameContainer, true);
    Show(multiplierText, true);
    screenOpen = true;
    arrowPosT = 0;
    arrowDir = 1;
    selectedSegment = 0;
    // One snapshot serves the labels, the reward and the payment, so they agree even if the
    // manager's tally changes while the screen is up.
    raceCoins_ = RaceCoins();
    SetText(coinText, CoinsText(raceCoins_));
    Show(coinGO, false);
    Show(adButton, false);
    Show(collectButton, false);
    // Sequence leaves this rect grown to 1.5, so a second opening has to start it from 1 again.
    if (auto* a = amountRect.lock()) a->transform().localScale = glm::vec3(1);
    madeSelection = selectedAd = false;
    multipliers = Multipliers(raceCoins_);
    for (size_t i = 0; i < segments.size() && i < multipliers.size(); ++i)
        if (auto* s = segments[i].lock()) s->SetAmount(multipliers[i]);
    // A new opening replays the sequence from its start.
    StopRoutine(sequence_);
    sequence_ = StartRoutine(Sequence());
}

// Clearing screenOpen stops Update. The routine isn't stopped here, because Sequence itself calls
// this when there are no coins and still has the dimmer to switch off.
void EndMultiplierMenu::CloseScreen(engine::Canvas& closed) {
    MenuScreen::CloseScreen(closed);
    screenOpen = false;
    Show(miniGameContainer, false);
}

void EndMultiplierMenu::OnContinue(bool advert) {
    if (madeSelection) return;
    madeSelection = true;
    // The flag goes up before PlayRewarded is called. If the finished event came during that call
    // and the flag were raised afterwards, nothing would lower it and Sequence would wait for
    // good.
    selectedAd = adOpen = advert;
    if (!advert) return;
    auto* ads = AdManager::instance.lock();
    if (!ads || !rewardedFinished_) {
        adOpen = false;   // nothing would ever close it
        return;
    }
    ads->PlayRewarded("CoinMultiplier");
}

// The amount on the button and the amount Sequence pays are the same number, worked out here.
void EndMultiplierMenu::ShowMultiplier(float multiplier) {
    SetText(adMultiplierAmount, Times(multiplier));
    adRewardAmount = MultipliedCoins(raceCoins_, multiplier);
    SetText(adCoinAmount, std::to_string(adRewardAmount));
}

void EndMultiplierMenu::Update() {
    // Stopping at the choice keeps adRewardAmount on the segment the player picked while the
    // advert runs.
    if (!screenOpen || madeSelection) return;
    const float x = EndMultiplierModal::MoveMarker(arrowPosT, arrowDir, engine::Time::unscaledDeltaTime * arrowSpeed, minX, maxX);
    if (auto* a = arrow.lock()) a->anchoredPosition = {x, -82};
    const int index = EndMultiplierModal::SegmentAt(segmentPositions, x);
    // The index is -1 when the marker stands exactly on the left end; the current selection is
    // then kept. An unchanged segment returns as well, so the haptic plays once per crossing.
    if (index < 0 || index == selectedSegment) return;
    selectedSegment = index;
    if (size_t(index) < multipliers.size()) ShowMultiplier(multipliers[size_t(index)]);
    GameManager::PlayHaptic(1, 0);
    for (size_t i = 0; i < segments.size(); ++i)
        if (auto* s = segments[i].lock()) s->Selected(int(i) == index);
}

// Game time: along the curve into view, or back out of it.
engine::Routine EndMultiplierMenu::ScaleIn(engine::Ref<engine::RectTransform> rect, bool in) {
    // The curve rises to 1.15 at 0.7 and settles at 1, so an entry overshoots after 0.175 s. On
    // the way out it is read backwards and the swell comes first, after 0.075 s.
    const engine::AnimationCurve curve = scaleInCurve;
    const float duration = 0.25f;
    for (float elapsed = 0; elapsed < duration; elapsed += engine::Time::deltaTime) {
        const float u = std::clamp(elapsed / duration, 0.0f, 1.0f);
        if (auto* r = rect.lock()) r->transform().localScale = glm::vec3(curve.Evaluate(in ? u : 1 - u));
        co_await engine::NextFrame{};
    }
    // The loop ends before u reaches 1, so the exact end scale is set here.
    if (auto* r = rect.lock()) r->transform().localScale = glm::vec3(curve.Evaluate(in ? 1.0f : 0.0f));
}

engine::Routine EndMultiplierMenu::Sequence() {
    auto* save = Save::SaveSystem::instance.lock();
    // Counted before the check for coins, so a race without coins counts as a run too, though it
    // returns before the advert that every fifth run brings.
    if (save) save->saveData.runs += 1;
    auto menu = [] { return MenuUI::instance.lock(); };
    auto dimmerOff = [this] {
        if (auto* bg = bgImage.lock()) bg->SetEnabled(false);
    };

    if (raceCoins_ == 0) {
        // Waiting a frame keeps the director's callback out of the OpenScreen call that started
        // this routine.
        co_await engine::NextFrame{};
        if (auto* m = menu()) m->FinishedEndCoins();
        if (auto* c = canvas.lock()) CloseScreen(*c);
        dimmerOff();
        co_return;
    }

    if (save && save->saveData.runs % 5 == 0)
        if (auto* ads = AdManager::instance.lock()) ads->PlayInterstitial();
    if (auto* bg = bgImage.lock()) {
        bg->SetEnabled(true);
        bg->color = {0, 0, 0, 0};
    }
    Show(multiplierText, false);
    if (auto* a = amountRect.lock()) a->anchoredPosition = {0, 0};
    if (auto* m = menu()) m->ShowEndBlackOut();
    co_await engine::WaitForSeconds{0.2f};

    Show(coinGO, true);
    co_await ScaleIn(coinRect, true);
    co_await engine::WaitForSeconds{0.5f};

    ShowMultiplier(float(RNG::Range(2, 4)));
    SetText(collectAmount, CoinsText(raceCoins_));
    Show(adButton, true);
    // Not awaited: the pop plays inside the two-second wait, after which the collect button
    // follows.
    StartRoutine(ScaleIn(adButton, true));
    co_await engine::WaitForSeconds{2};
    Show(collectButton, true);
    StartRoutine(ScaleIn(collectButton, true));
    // The test switch ends the wait below as a plain collect, since selectedAd stays false.
    if (GameTests::Switches().skipCoinsMoment) madeSelection = true;

    while (!madeSelection) co_await engine::NextFrame{};
    if (!selectedAd) {
        Show(adButton, false);
        Show(miniGameContainer, false);
    }
    Show(collectButton, false);
    // Real time, so the pause also passes while game time stands still.
    co_await engine::WaitForSecondsRealtime{1};
    Show(adButton, false);
    while (adOpen) co_await engine::NextFrame{};
    Show(adButton, false);
    Show(collectButton, false);
    if (selectedAd) SetText(coinText, CoinsText(adRewardAmount));

    if (auto* m = menu()) m->OpenCoinsMenu();
    // The growth runs during the two waits below, 0.8 s together, so its 0.5 s are over before the
    // coin shrinks away.
    StartRoutine(Ulvo::ScaleRect(amountRect, glm::vec3(1), glm::vec3(1.5f), 0.5f));
    co_await engine::WaitForSeconds{0.3f};
    co_await engine::WaitForSeconds{0.5f};
    co_await ScaleIn(coinRect, false);

    // The coins shown reach the bank: the end screen, when it follows, pays the race's coins
    // itself, so only the advert's extra is paid here then.
    if ((save = Save::SaveSystem::instance.lock())) {
        // Take 10 coins and a reward of 20. With no car in progress the end screen pays the 10
        // itself, so 10 are paid here; otherwise all 20 are. A plain collect with no car in
        // progress comes to 0 and is skipped.
        const int shown = selectedAd ? adRewardAmount : raceCoins_;
        const int paid = save->saveData.progressCarID == -1 ? shown - raceCoins_ : shown;
        if (paid > 0) save->IncrementCoins(paid, "Coin Multiplier", "End of race", true);
    }
    if (auto* m = menu()) m->FinishedEndCoins();
    dimmerOff();
    // Saved after the payment, so the file holds the new coins along with the run count.
    if ((save = Save::SaveSystem::instance.lock())) save->Save();
}

namespace {

const engine::Color kGold{1, 0.78f, 0.16f, 1};

} // namespace

EndMultiplierMenu& EndMultiplierMenu::Create(engine::GameObject& layer) {
    auto& t = layer.transform();
    auto& menu = layer.AddComponent<EndMultiplierMenu>();
    menu.canvas = layer.GetComponent<engine::Canvas>();

    auto& dimmer = W::Panel("Multiplier Dimmer", t, {0, 0}, {0, 0}, {0, 0, 0, 0}, {0.5f, 0.5f}, true);
    dimmer.rectTransform().SetAnchors({0, 0}, {1, 1});
    menu.bgImage = &dimmer;

    // The race's coins.
    auto& amount = W::Rect("Coin Amount", t, {600, 260}, {0, 0});
    menu.amountRect = &amount;
    // The coin sits inside the amount rect so that its pop and the later growth work on separate
    // scales.
    auto& coin = W::Rect("Coin", amount.transform(), {600, 260});
    menu.coinRect = &coin;
    menu.coinGO = &coin.gameObject();
    auto& icon = W::Panel("Coin Icon", coin.transform(), {160, 160}, {-170, 0}, kGold);
    icon.sprite = W::SpriteOrNone("UI/coin");
    // A white tint shows the picture in its own colours; without a picture the panel stays gold.
    if (icon.sprite) icon.color = engine::Color::White();
    menu.coinText = &W::Text("Coin Text", coin.transform(), "0", 110, {90, 0}, {380, 160});
    menu.multiplierText = &W::Text("Multiplier Text", t, "MULTIPLY YOUR COINS", 56, {0, 560});

    // The bar.
    auto& strip = W::Rect("Multiplier Bar", t, {840, 110}, {0, 380});
    menu.miniGameContainer = &strip;
    for (int i = 0; i < 5; ++i) menu.segments.push_back(&MultiplierSegment::Create("Multiplier Segment " + std::to_string(i + 1), strip.transform()));
    menu.arrow = &W::Panel("Multiplier Marker", strip.transform(), {24, 70}, {0, -82}, engine::Color::White()).rectTransform();
    // Needs the bar and its five segments in place. At a width of 840 the left edges come out at
    // -420, -210, -63, 63 and 210.
    menu.MakeSegments();
    menu.minX = -0.5f * strip.sizeDelta.x;
    menu.maxX = 0.5f * strip.sizeDelta.x;

    // The two choices.
    engine::Ref<EndMultiplierMenu> screen = &menu;
    auto& advert = W::TextButton("Multiplier Advert", t, "0", {560, 150}, {0, -300}, {0.95f, 0.4f, 0.75f, 1});
    if (auto* label = advert.transform().Find("Label")) {
        menu.adCoinAmount = label->gameObject().GetComponent<engine::Label>();
        label->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition = {60, 0};
    }
    menu.adMultiplierAmount = &W::Text("Multiplier Amount", advert.transform(), "x2", 48, {-190, 0}, {140, 70});
    menu.adButton = advert.gameObject().GetComponent<engine::RectTransform>();
    // The handler holds a reference it has to look up, so a click after the menu is gone does
    // nothing.
    menu.bindings.push_back(advert.onClick.Add([screen] {
        if (auto* s = screen.lock()) s->OnContinue(true);
    }));
    auto& collect = W::TextButton("Multiplier Collect", t, "COLLECT", {440, 120}, {0, -500}, {0.3f, 0.35f, 0.45f, 1});
    if (auto* caption = collect.transform().Find("Label")) caption->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition = {-60, 0};
    menu.collectAmount = &W::Text("Collect Amount", collect.transform(), "0", 40, {150, 0}, {140, 60});
    menu.collectButton = collect.gameObject().GetComponent<engine::RectTransform>();
    menu.bindings.push_back(collect.onClick.Add([screen] {
        if (auto* s = screen.lock()) s->OnContinue(false);
    }));
    return menu;
}

} // namespace Korvella::Core
