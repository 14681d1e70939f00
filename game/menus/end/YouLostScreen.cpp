/*
 * Offers a wrecked player the choice to continue or to decline, with both paths driven by timed
 * routines. OpenScreen hides the parts and starts Opening, which brings them back one by one. The
 * continue button goes through AdManager and MenuUI, while the decline button starts Decline,
 * which banks the race's coins and then hands over to MenuUI.
 */
#include "game/menus/end/YouLostScreen.h"

#include "game/core/GameManager.h"
#include "game/core/GameVars.h"
#include "game/core/ads/AdManager.h"
#include "game/core/ads/Analytics.h"
#include "game/core/save/SaveSystem.h"
#include "game/menus/MenuUI.h"
#include "game/menus/MenuWidgets.h"

namespace Korvella::Core {

namespace W = MenuWidgets;

namespace {

void Show(const engine::Ref<engine::Button>& button, bool show) {
    if (auto* b = button.lock()) b->gameObject().SetActive(show);
}

// Yields an empty Ref when the button is gone, so callers need no check of their own.
engine::Ref<engine::RectTransform> RectOf(const engine::Ref<engine::Button>& button) {
    auto* b = button.lock();
    return b ? b->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

} // namespace

YouLostScreen& YouLostScreen::Create(engine::GameObject& layer) {
    auto& t = layer.transform();
    auto& screen = layer.AddComponent<YouLostScreen>();
    // Starts with zero alpha and is stretched by the anchors below to cover the layer; Opening
    // fades it in.
    auto& dimmer = W::Panel("Wrecked Dimmer", t, {0, 0}, {0, 0}, {0, 0, 0, 0}, {0.5f, 0.5f}, true);
    dimmer.rectTransform().SetAnchors({0, 0}, {1, 1});
    screen.bgImage = &dimmer;
    screen.title = &W::Text("Wrecked Title", t, "WRECKED!", 150, {0, 400}, {1000, 240});
    screen.title.lock()->color = {0.95f, 0.25f, 0.2f, 1};
    auto& go = W::TextButton("Wrecked Continue", t, "CONTINUE", {560, 170}, {0, -100}, {0.95f, 0.4f, 0.75f, 1});
    // The hint is a child of the continue button, so it appears and disappears with it.
    W::Text("Wrecked Continue Hint", go.transform(), "WATCH AD", 36, {0, -110}, {560, 60});
    auto& no = W::TextButton("Wrecked No Thanks", t, "NO THANKS", {420, 120}, {0, -380}, {0.3f, 0.35f, 0.45f, 1});
    screen.continueButton = &go;
    screen.noThanksButton = &no;
    engine::Ref<YouLostScreen> self = &screen;
    screen.bindings.push_back(go.onClick.Add([self] {
        if (auto* s = self.lock()) s->OnContinue();
    }));
    screen.bindings.push_back(no.onClick.Add([self] {
        if (auto* s = self.lock()) s->OnNoThanks();
    }));
    return screen;
}

// Hides what an earlier opening may have left visible and stops its routine before starting a new
// one; two running side by side would show the buttons at the wrong times.
void YouLostScreen::OpenScreen() {
    MenuScreen::OpenScreen();
    if (auto* t = title.lock()) t->SetEnabled(false);
    if (auto* bg = bgImage.lock()) bg->SetEnabled(false);
    Show(continueButton, false);
    Show(noThanksButton, false);
    StopRoutine(opening_);
    opening_ = StartRoutine(Opening());
}

void YouLostScreen::CloseScreen(engine::Canvas& canvas) {
    MenuScreen::CloseScreen(canvas);
    canvas.SetEnabled(false);
}

// Takes the Ref by value, so the routine keeps its own copy across its waits, even when the
// argument was a temporary.
engine::Routine YouLostScreen::Pop(engine::Ref<engine::RectTransform> rect) {
    co_await W::CurvePop(rect, scalePopCurve, 0.3f);
}

engine::Routine YouLostScreen::Opening() {
    if (auto* bg = bgImage.lock()) bg->SetEnabled(true);
    StartRoutine(W::FadeBlack(bgImage, 0, 0.4f, 1));
    co_await engine::WaitForSecondsRealtime{1};
    if (auto* t = title.lock()) {
        t->SetEnabled(true);
        StartRoutine(Pop(&t->rectTransform()));
    }
    co_await engine::WaitForSecondsRealtime{0.5f};
    Show(continueButton, true);
    StartRoutine(Pop(RectOf(continueButton)));
    co_await engine::WaitForSecondsRealtime{3};
    Show(noThanksButton, true);
    StartRoutine(Pop(RectOf(noThanksButton)));
}

void YouLostScreen::OnContinue() {
    if (auto* ads = AdManager::instance.lock()) ads->PlayRewarded("Restore");
    if (auto* menu = MenuUI::instance.lock()) menu->Restore();
}

void YouLostScreen::OnNoThanks() {
    // Decline spends about three seconds waiting, so it runs as a routine and the analytics call
    // does not wait for it.
    StartRoutine(Decline());
    if (auto* analytics = Analytics::instance.lock()) analytics->LevelCompleted(GameVars::selectedEvent, "crashed", 0);
}

void YouLostScreen::OnRetry() {
    if (auto* menu = MenuUI::instance.lock()) menu->OnRetryFromGameOver();
}

void YouLostScreen::OnExit() {
    if (auto* menu = MenuUI::instance.lock()) menu->OnExitFromGameOver();
}

engine::Routine YouLostScreen::Decline() {
    // Both buttons go first, so neither can be pressed during the waits that follow.
    Show(continueButton, false);
    Show(noThanksButton, false);
    if (auto* menu = MenuUI::instance.lock()) menu->OpenCoinsMenu();
    co_await engine::WaitForSecondsRealtime{1};
    if (auto* manager = GameManager::instance.lock()) {
        // The coins are read and credited before InitEventCoins sets up the event's coins anew.
        if (auto* save = Save::SaveSystem::instance.lock())
            save->IncrementCoins(manager->EventCoins(), "Wrecked Screen", "Collect race coins on wreck", true);
        manager->InitEventCoins();
    }
    // Leaves the coins menu up for two more seconds before the screen gives way.
    co_await engine::WaitForSecondsRealtime{2};
    if (auto* menu = MenuUI::instance.lock()) menu->NoContinueOnDeath();
    // Sits outside the check above, so the game speed returns to 1 even without a MenuUI.
    GameVars::gameSpeed = 1;
}

} // namespace Korvella::Core
