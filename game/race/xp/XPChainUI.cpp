/*
 * Shows the running combo of the player's car, then its total. Update binds to a player car that
 * has a calculator and lets go when the car reference expires. From then on the calculator's
 * events drive the display: the first score opens the panel, each score replaces the floating
 * text, and the close swaps the panel for the total. Update also counts the shown score up towards
 * the real one.
 */
#include "game/race/xp/XPChainUI.h"

#include "engine/core/Time.h"
#include "game/core/util/EasingFunction.h"
#include "game/race/Car.h"
#include "game/race/xp/XPCalculator.h"

#include <string>

namespace Korvella::Core {

void XPChainUI::Awake() {
    instance = this;
    if (auto* panel = activeChainObject.lock()) panel->SetActive(false);
}

void XPChainUI::OnDestroy() {
    if (instance.lock() == this) instance.reset();
}

void XPChainUI::SetCar(Car& player) {
    car = &player;
    // Emptied before it is filled, so the list holds only the subscriptions to this car's
    // calculator.
    chain_.clear();
    if (auto* xp = player.xpCalculator.get()) {
        chain_.push_back(xp->OnChainClose.Add([this](int total) { OnChainClose(total); }));
        chain_.push_back(xp->OnScoreAdded.Add([this](XPType type, int points) { OnScoreAdded(type, points); }));
    }
    isActive = true;
}

void XPChainUI::Close() {
    chainOpen = false;
    isActive = false;
    chain_.clear();
}

void XPChainUI::Update() {
    // The player's car does not bind the display itself: the display binds the race's player
    // car it finds and stops when that car goes.
    auto* bound = car.lock();
    // Closing comes first so that a new player car can be bound in the same frame; the reference
    // is then read again because SetCar may have changed it.
    if (isActive && !bound) Close();
    if (!isActive && Car::hasPlayer)
        if (auto* player = Car::player.lock(); player && player->xpCalculator) SetCar(*player);
    bound = car.lock();
    if (!isActive || !chainOpen || !bound || !bound->xpCalculator) return;
    const XPCalculator& xp = *bound->xpCalculator;
    // Adds 2 a frame, or 1 once the gap is 2 or less, so it never passes the real score: from 0 to
    // 100 it goes by twos to 98, then 99 and 100.
    if (displayTotalScore < xp.GetPoints()) displayTotalScore += xp.GetPoints() - displayTotalScore > 2 ? 2 : 1;
    if (auto* label = chainScore.lock())
        label->text = "<color=#97eeaa>" + std::to_string(displayTotalScore) + "</color> x" + xp.GetMultiplierString();
}

void XPChainUI::OnScoreAdded(XPType type, int points) {
    if (!chainOpen) {
        if (auto* panel = activeChainObject.lock()) panel->SetActive(true);
        StartRoutine(GrowPanel());
        chainOpen = true;
    }
    // Remove only starts the old text's exit, so the old and new texts overlap for a moment. The
    // reference is dropped at once, which keeps a later event from removing the same text again.
    if (auto* previous = spawnedChainText.lock()) previous->Remove();
    spawnedChainText.reset();
    if (!chainDisplayTemplate) return;
    auto& object = engine::GameObject::Instantiate(chainDisplayTemplate, chainContainer.lock(), "Chain Text");
    object.SetActive(true);
    if (auto* text = object.GetComponent<XPChainText>()) {
        text->Init(std::string(XPTypeLabel(type)) + " <color=#97eeaa>" + std::to_string(points) + "</color>", chainTextPos);
        spawnedChainText = text;
    }
}

engine::Routine XPChainUI::GrowPanel() {
    for (float elapsed = 0; elapsed < 0.1f; elapsed += engine::Time::deltaTime) {
        if (auto* rect = activeChainRect.lock())
            rect->transform().localScale = {1, EasingFunction::EaseOutSine(0, 1, elapsed / 0.1f), 1};
        co_await engine::NextFrame{};
    }
    if (auto* rect = activeChainRect.lock()) rect->transform().localScale = {1, 1, 1};
}

void XPChainUI::OnChainClose(int total) {
    chainOpen = false;
    displayTotalScore = 0;
    if (auto* panel = activeChainObject.lock()) panel->SetActive(false);
    if (auto* panel = scoreDisplayObject.lock()) panel->SetActive(true);
    if (auto* label = totalScoreText.lock()) label->text = std::to_string(total);
    // A chain can close while the previous total is still showing. Without the stop, the older
    // routine would hide the panel in the middle of the new display.
    total_.Stop();
    total_ = StartRoutine(ShowTotal());
}

engine::Routine XPChainUI::ShowTotal() {
    for (float elapsed = 0; elapsed < 0.5f; elapsed += engine::Time::deltaTime) {
        // The total shrinks from three times its size to normal while its alpha rises from 0 to 1.
        float s = EasingFunction::EaseInSine(3, 1, elapsed / 0.5f);
        if (auto* rect = totalScoreRect.lock()) rect->transform().localScale = {s, s, s};
        if (auto* label = totalScoreText.lock()) label->color = {1, 1, 1, elapsed / 0.5f};
        co_await engine::NextFrame{};
    }
    if (auto* rect = totalScoreRect.lock()) rect->transform().localScale = {1, 1, 1};
    if (auto* label = totalScoreText.lock()) label->color = {1, 1, 1, 1};
    // Holds the finished total for another half second before hiding it, about one second on
    // screen in all.
    co_await engine::WaitForSeconds{0.5f};
    if (auto* panel = scoreDisplayObject.lock()) panel->SetActive(false);
}

} // namespace Korvella::Core
