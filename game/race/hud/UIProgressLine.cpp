/*
 * Splits the line by the player's share of the track: blue grows with it, white shrinks and the
 * player's nub moves along. Init replaces the rival nubs with one for each rival car, and each nub
 * then moves itself. Init belongs after Start, which measures the height the nubs copy and empties
 * their list.
 */
#include "game/race/hud/UIProgressLine.h"

#include "game/core/GameVars.h"

#include <algorithm>

namespace Korvella::Core {

void UIProgressLine::Start() {
    spawnedNubs.clear();
    if (auto* rect = containerRect.lock()) containerRectHeight = rect->rect().height;
}

void UIProgressLine::Update() {
    auto* manager = TrackManager::instance.lock();
    if (GameVars::scene == Scene::Gameplay && manager) SetScale(manager->playerRaceT);
}

void UIProgressLine::Init() {
    Close();
    auto* manager = TrackManager::instance.lock();
    if (!manager || !rivalNub) return;
    for (Car* car : manager->cars) {
        if (!car || !car->isRival) continue;
        auto* parent = containerRect.lock();
        RivalNub* nub = rivalNub(parent ? &parent->transform() : nullptr);
        if (!nub) continue;
        nub->Init(*car, containerRectHeight);
        nub->gameObject().SetActive(true);
        spawnedNubs.push_back(nub);
    }
}

// With whiteDifference at 0.1, a share of 0.25 scales blue to 0.25 and white to 0.65; from 0.9 on,
// white stays at 0.
void UIProgressLine::SetScale(float trackT) {
    float t = std::clamp(trackT, 0.0f, 1.0f);
    if (auto* blue = blueLine.lock()) blue->transform().localScale = {blueScale.x, t, blueScale.z};
    if (auto* white = whiteLine.lock())
        white->transform().localScale = {whiteScale.x, std::clamp(1 - t - whiteDifference, 0.0f, 1.0f), whiteScale.z};
    if (auto* nub = playerNub.lock()) nub->anchoredPosition = {0, RivalNub::Height(containerRectHeight, trackT)};
}

void UIProgressLine::Close() {
    for (auto& nub : spawnedNubs)
        if (auto* n = nub.lock()) engine::GameObject::Destroy(&n->gameObject());
    spawnedNubs.clear();
}

} // namespace Korvella::Core
