/*
 * Shows and sells the upgrades. The save system holds the levels and coins, and this panel keeps
 * no copy: Refresh reads them into the three buttons at Start and whenever the levels-changed
 * event fires, and OnUpgrade reads them again before it charges. Without a save system both do
 * nothing.
 */
#include "game/menus/PlayerStats.h"

#include "game/core/MasterManager.h"
#include "game/core/ads/AdManager.h"
#include "game/core/ads/Analytics.h"
#include "game/core/audio/AudioController.h"
#include "game/core/save/SaveSystem.h"
#include "game/core/util/ArgumentOutOfRangeError.h"
#include "game/menus/MenuWidgets.h"

namespace Korvella::Core {

namespace W = MenuWidgets;

PlayerStats& PlayerStats::Create(engine::Transform& parent, glm::vec2 position) {
    auto& panel = W::Rect("Upgrades", parent, {1000, 320}, position);
    auto& stats = panel.gameObject().AddComponent<PlayerStats>();
    stats.speedUpgrade = &UpgradeButton::Create("Upgrade Speed", panel.transform(), Upgrade::Speed, {-330, 0});
    stats.accelerationUpgrade = &UpgradeButton::Create("Upgrade Acceleration", panel.transform(), Upgrade::Acceleration, {0, 0});
    stats.nitroUpgrade = &UpgradeButton::Create("Upgrade Nitro", panel.transform(), Upgrade::Nitro, {330, 0});
    for (auto* b : {stats.speedUpgrade.get(), stats.accelerationUpgrade.get(), stats.nitroUpgrade.get()}) b->playerStats = &stats;
    return stats;
}

std::string_view PlayerStats::UpgradeName(Upgrade upgrade) {
    switch (upgrade) {
    case Upgrade::Speed: return "Speed";
    case Upgrade::Acceleration: return "Acceleration";
    case Upgrade::Nitro: return "Nitro";
    }
    // Reached only by a value outside the three enumerators.
    throw ArgumentOutOfRangeError("upgrade");
}

void PlayerStats::Start() {
    if (auto* save = Save::SaveSystem::instance.lock()) levelsChanged_ = save->OnLevelsChanged.Add([this] { Refresh(); });
    Refresh();
}

void PlayerStats::Refresh() {
    auto* save = Save::SaveSystem::instance.lock();
    if (!save) return;
    for (auto* button : {speedUpgrade.lock(), accelerationUpgrade.lock(), nitroUpgrade.lock()})
        if (button) {
            int level = save->GetLevel(button->myUpgrade);
            button->SetLevel(level);
            button->SetPrice(save->gameData->GetUpgradePrice(button->myUpgrade, level, save->Coins()));
        }
}

void PlayerStats::OnUpgrade(Upgrade u) {
    auto* save = Save::SaveSystem::instance.lock();
    if (!save) return;
    // The price is looked up at the press, so it may differ from the one last drawn. It must be
    // read before the level rises, since it depends on the level. A result of -1 is no price but
    // selects the rewarded-video branch, which takes no coins.
    int cost = save->gameData->GetUpgradePrice(u, save->GetLevel(u), save->Coins());
    if (cost == -1) {
        if (auto* ads = AdManager::instance.lock()) ads->PlayRewarded("Upgrade_" + std::string(UpgradeName(u)));
        save->IncrementLevel(u);
    } else {
        // Having exactly the cost is enough. With less, the return leaves coins and level
        // untouched and skips the purchase sound below.
        if (save->Coins() < cost) {
            AudioController::PlayClip(MasterManager::AudioReferences().notEnough);
            return;
        }
        save->IncrementCoins(-cost, "Home Screen", "Upgrade " + std::string(UpgradeName(u)), true);
        save->IncrementLevel(u);
        // The level is read after the increment, so the report carries the level just reached
        // along with the coins paid.
        if (auto* analytics = Analytics::instance.lock()) analytics->Upgrade(u, cost, save->GetLevel(u));
    }
    AudioController::PlayClip(MasterManager::AudioReferences().purchase);
}

} // namespace Korvella::Core
