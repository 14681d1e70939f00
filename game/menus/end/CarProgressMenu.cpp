/*
 * Plays the end screen that fills a progress bar towards the next car and hands the car over at
 * 100 percent. OpenScreen starts OpenSequence, which counts up by one level's share and either
 * unlocks the car or stores the new value and offers the advert. GetNowSequence fills the rest
 * after the advert. Both ways unlock through UnlockTheCar, and the screen is left through
 * OnContinue. The flags gettingNow_ and continued_ let each of the two actions run once per
 * opening.
 */
#include "game/menus/end/CarProgressMenu.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/core/MasterManager.h"
#include "game/core/ads/AdManager.h"
#include "game/core/save/SaveSystem.h"
#include "game/menus/MenuUI.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/end/EndScreenMenu.h"

#include <algorithm>
#include <cctype>

namespace Korvella::Core {

namespace W = MenuWidgets;

namespace {

void Show(const engine::Ref<engine::RectTransform>& rect, bool show) {
    if (auto* r = rect.lock()) r->gameObject().SetActive(show);
}

Save::SaveSystem* SaveSystem() { return Save::SaveSystem::instance.lock(); }

std::string Upper(std::string text) {
    // The cast is needed because std::toupper is undefined for negative values, which a plain char
    // can hold. Bytes are converted singly, so this suits single-byte letters.
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

void CarProgressMenu::SetProgressBar(int percent) {
    EndScreenMenu::ShowProgressBar(progressFill.lock(), progressPercent.lock(), progressFillImage.lock(), notUnlockedColor,
                                   unlockedColor, percent);
}

engine::Routine CarProgressMenu::CountProgress(int from, int to) {
    co_await EndScreenMenu::CountProgress([this](int percent) { SetProgressBar(percent); }, from, to);
}

void CarProgressMenu::Pop(const engine::Ref<engine::RectTransform>& rect) { StartRoutine(W::CurvePop(rect, scalePopCurve, 0.3f)); }

void CarProgressMenu::ShowPopped(const engine::Ref<engine::RectTransform>& rect) {
    Show(rect, true);
    Pop(rect);
}

void CarProgressMenu::OpenScreen() {
    MenuScreen::OpenScreen();
    // Both actions become available again for the new opening.
    gettingNow_ = continued_ = false;
    StopRoutine(sequence_);   // a new opening replays it from its start
    sequence_ = StartRoutine(OpenSequence());
}

engine::Routine CarProgressMenu::OpenSequence() {
    for (auto* item : {&congratsRect, &getNowButton, &continueButton}) Show(*item, false);
    auto* save = SaveSystem();
    if (!save) co_return;
    const int carId = save->saveData.progressCarID;
    engine::Log::Info("SaveSystem.instance.saveData.progressCarID: " + std::to_string(carId));
    const GameData& data = MasterManager::GameData();
    const CarBodyData* car = nullptr;
    // For an unknown ID the title and picture stay as they are, but the bar still counts.
    if (data.GetCar(carId, car)) {
        if (auto* title = carTitle.lock()) title->text = Upper(car->displayName);
        if (auto* body = carBody.lock()) body->SetBody(*car);
    }
    const int prev = save->saveData.unlockCarProgress;
    // Capped at 100, which also makes the unlock test exact: with a step of 25, 50 leads to 75,
    // while 90 leads to 100 and unlocks.
    const int next = std::min(prev + data.progressPerLevel, 100);
    const bool unlock = next == 100;
    SetProgressBar(prev);
    co_await engine::WaitForSeconds{1};
    co_await CountProgress(prev, next);
    Pop(progressRect);
    co_await engine::WaitForSeconds{1};
    if (unlock) {
        // The new value is not stored on this path, since UnlockTheCar sets the progress back to
        // 0.
        UnlockTheCar();
        ShowPopped(continueButton);
        co_return;
    }
    // The save is fetched again because several waits have passed. The value must be stored before
    // the advert button appears, as GetNowSequence starts its count from it.
    if ((save = SaveSystem())) save->saveData.unlockCarProgress = next;
    ShowPopped(getNowButton);
    // For two seconds the advert offer stands alone before the continue button joins it.
    co_await engine::WaitForSeconds{2};
    ShowPopped(continueButton);
}

// Resets the progress, celebrates, unlocks the car and picks the next one to work towards. The bar
// on screen is left full, as only the saved value returns to 0.
void CarProgressMenu::UnlockTheCar() {
    auto* save = SaveSystem();
    if (!save) return;
    save->saveData.unlockCarProgress = 0;
    ShowPopped(congratsRect);
    Pop(carContainer);
    const GameData& data = MasterManager::GameData();
    const CarBodyData* car = nullptr;
    // Only a car the content has is handed over; the bar still starts again.
    if (data.GetCar(save->saveData.progressCarID, car)) save->UnlockCar(save->saveData.progressCarID);
    // Chosen after the unlock, so the test already counts the new car as owned and it can be
    // passed over.
    save->saveData.progressCarID = data.GetProgressCar([save](int id) { return save->CarUnlocked(id); });
}

void CarProgressMenu::OnGetNow() {
    // A second press would start another advert and hand-over beside the first.
    if (gettingNow_) return;
    gettingNow_ = true;
    StartRoutine(GetNowSequence());
}

// The car is handed over once the advert has finished, whatever its outcome.
engine::Routine CarProgressMenu::GetNowSequence() {
    // Without an advert manager this block is skipped and the sequence goes straight on to the
    // hand-over.
    if (auto* ads = AdManager::instance.lock()) {
        bool open = true;
        // Subscribed before playback starts, so that even an immediate finish is caught. The
        // handler refers to the local flag, which outlives the subscription because it is declared
        // first.
        auto finished = ads->RewardedAdFinished.Add([&open](bool) { open = false; });
        ads->PlayRewarded("GiftProgress");
        while (open) co_await engine::NextFrame{};
    }
    co_await engine::WaitForSeconds{1};
    // The continue button may have appeared since the press, so all three are hidden again.
    for (auto* item : {&congratsRect, &getNowButton, &continueButton}) Show(*item, false);
    auto* save = SaveSystem();
    // Counting resumes from the stored progress: a saved 40 runs from 40 to 100. It is read before
    // UnlockTheCar clears it.
    const int from = save ? save->saveData.unlockCarProgress : 0;
    SetProgressBar(from);
    co_await engine::WaitForSeconds{1};
    co_await CountProgress(from, 100);
    Pop(progressRect);
    UnlockTheCar();
    co_await engine::WaitForSeconds{3};
    // Leaves the screen by itself after three seconds.
    OnContinue();
}

void CarProgressMenu::OnContinue() {
    if (continued_) return;   // the advert's hand-over and a press may both come
    continued_ = true;
    for (auto* item : {&congratsRect, &getNowButton, &continueButton}) Show(*item, false);
    if (auto* menu = MenuUI::instance.lock()) menu->ProgressContinue();
}

CarProgressMenu& CarProgressMenu::Create(engine::GameObject& layer) {
    auto& t = layer.transform();
    auto& menu = layer.AddComponent<CarProgressMenu>();
    // The click handlers hold this reference and lock it on each press, so a press after the
    // screen is gone does nothing.
    engine::Ref<CarProgressMenu> screen = &menu;
    auto bind = [&menu, screen](engine::Button& button, void (CarProgressMenu::*handler)()) {
        menu.bindings.push_back(button.onClick.Add([screen, handler] {
            if (auto* s = screen.lock()) (s->*handler)();
        }));
    };

    auto& backdrop = W::Panel("Car Progress Backdrop", t, {0, 0}, {0, 0}, {0.05f, 0.04f, 0.12f, 0.9f}, {0.5f, 0.5f}, true);
    backdrop.rectTransform().SetAnchors({0, 0}, {1, 1});
    menu.carTitle = &W::Text("Car Title", t, "", 72, {0, 640});
    auto& container = W::Rect("Car Container", t, {300, 300}, {0, 250});
    menu.carContainer = &container;
    auto& carObject = W::Rect("Car", container.transform(), {300, 300}).gameObject();
    carObject.transform().localScale = glm::vec3(2.2f);
    auto& car = UICar::Create(carObject);
    car.shadowDistance = 12;
    menu.carBody = &car;
    auto& congrats = W::Rect("Congrats", t, {900, 120}, {0, 520});
    W::Text("Congrats Text", congrats.transform(), "NEW CAR UNLOCKED!", 64, {0, 0});
    menu.congratsRect = &congrats;

    auto& bar = W::Panel("Car Progress", t, {800, 64}, {0, -150}, {0, 0, 0, 0.5f});
    menu.progressRect = &bar.rectTransform();
    auto& fill = W::Panel("Car Progress Fill", bar.transform(), {800, 64}, {0, 0}, menu.notUnlockedColor, {0, 0.5f});
    // With its pivot on the left edge, the fill keeps that edge in place and grows to the right.
    fill.rectTransform().pivot = {0, 0.5f};
    menu.progressFill = &fill.rectTransform();
    menu.progressFillImage = &fill;
    menu.progressPercent = &W::Text("Car Progress Percent", bar.transform(), "0% UNLOCKED", 40, {0, 0}, {800, 64});

    auto& getNow = W::TextButton("Car Get Now", t, "GET NOW!", {460, 150}, {0, -380}, {0.95f, 0.4f, 0.75f, 1});
    menu.getNowButton = getNow.gameObject().GetComponent<engine::RectTransform>();
    bind(getNow, &CarProgressMenu::OnGetNow);
    auto& next = W::TextButton("Car Continue", t, "CONTINUE", {420, 130}, {0, -580}, {0.3f, 0.8f, 0.35f, 1});
    menu.continueButton = next.gameObject().GetComponent<engine::RectTransform>();
    bind(next, &CarProgressMenu::OnContinue);
    return menu;
}

} // namespace Korvella::Core
