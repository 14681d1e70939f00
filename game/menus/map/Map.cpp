/*
 * Puts an island on the map and plays the player's progress over it. Init rebuilds the markers,
 * settles on a valid level, sets up the details card and starts the coroutines: a greeting when
 * one is due, and UpdateCache, which plays reveals, new stars, the boss unlock and the next island
 * in that order. The save's selectedIsland and selectedLevel are the shared state, read and
 * written by taps and coroutines alike. Save events bring markers and fog up to date, while
 * onLevelSelect drives the fade between the light and dark map.
 */
#include "game/menus/map/Map.h"

#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/core/GameVars.h"
#include "game/core/ads/Analytics.h"
#include "game/core/save/SaveSystem.h"
#include "game/menus/map/FogOfWar.h"
#include "game/menus/map/IslandWelcomeMessage.h"
#include "game/menus/map/MapScreenEventDetails.h"
#include "game/menus/map/MapScroller.h"

#include <algorithm>
#include <limits>

namespace Korvella::Core {

namespace {

Save::SaveSystem* SaveOrNull() { return Save::SaveSystem::instance.lock(); }

engine::Routine WaitWhileBannerOpen() {
    while (IslandWelcomeMessage::Open) co_await engine::NextFrame{};
}

// With no banner in the scene this does nothing and does not raise Open, so a sequence that waits
// afterwards is not held up by it.
void ShowBanner(const std::string& text) {
    if (auto* banner = IslandWelcomeMessage::instance.lock()) banner->ShowWelcomeImage(text);
}

} // namespace

void Map::Awake() { instance = this; }

void Map::OnDestroy() {
    // Cleared only if it still points here, so a newer map that has taken the slot keeps it.
    if (instance.get() == this) instance.reset();
}

void Map::Start() {
    auto* save = SaveOrNull();
    if (!save) return;
    islandUnlocked_ = save->OnIslandUnlocked.Add([](int) {});
    // An unlock on another island is ignored, since the markers belong to the selected one.
    // Otherwise every marker is read again from the save, not just the one that changed.
    levelUnlocked_ = save->OnIslandLevelUnlocked.Add([this](int island, int) {
        auto* s = SaveOrNull();
        if (!s || island != s->saveData.selectedIsland) return;
        for (size_t i = 0; i < levelButtons.size(); ++i) InitMarker(int(i));
    });
    levelRevealed_ = save->OnIslandLevelRevealed.Add([this](int, int) {
        if (auto* fog = fogOfWar.lock()) fog->Refresh();
    });
}

// Null covers both an index out of range and a marker already destroyed, so callers need one
// check.
MapLevelButton* Map::Marker(int index) const {
    if (index < 0 || index >= int(levelButtons.size())) return nullptr;
    return levelButtons[size_t(index)].lock();
}

void Map::InitMarker(int level) {
    auto* save = SaveOrNull();
    auto* marker = Marker(level);
    if (!save || !marker || !islandData) return;
    const auto& record = save->GetIslandLevelSaveData(save->saveData.selectedIsland, level);
    const auto& location = islandData->locations[size_t(level)];
    marker->Init(record.stars, !record.unlocked, location.isBoss, location.DeepCopy(), level);
}

void Map::ShowDetails(int level) {
    auto* details = mapScreenEventDetails.lock();
    auto* marker = Marker(level);
    if (!details || !marker) return;
    // The card gets its level before it is turned on, so it does not open with the previous
    // level's data.
    details->SetLevel(*marker);
    details->TurnOn(true, false);
}

void Map::Init(const Island& island) {
    auto* save = SaveOrNull();
    if (!save) return;
    auto& sd = save->saveData;
    const int s = sd.selectedIsland;
    if (auto* manager = GameManager::instance.lock()) manager->DisplayIsland(s);
    // Subscribed before the Invoke further down, so the opening level already decides between the
    // light and dark map.
    levelSelect_ = onLevelSelect.Add([this](const MapLevelLocation& location) { OnLevelSelect(location); });
    GameVars::playerStartedRace = false;
    for (auto& ref : levelButtons)
        if (auto* marker = ref.lock()) engine::GameObject::DestroyImmediate(&marker->gameObject());
    levelButtons.clear();
    islandData = &island;
    if (auto* r = mapRenderer.lock()) r->sprite = engine::Sprite::Find(island.mapData->mapSprite);
    // The dark picture starts fully transparent; DarkTransition raises its alpha to bring it in.
    if (auto* r = mapRendererDark.lock()) {
        r->sprite = engine::Sprite::Find(island.mapData->mapSpriteDark);
        r->color = {1, 1, 1, 0};
    }
    // A saved level past this island's levels (left by the previous island's boss after an
    // unlock) falls back to the first level.
    const int levels = int(island.locations.size());
    // For example, a saved level 7 on an island of 5 levels becomes 0. The island must have at
    // least one level, because the chosen index is used below without another check.
    if (sd.selectedLevel < 0 || sd.selectedLevel >= levels) sd.selectedLevel = 0;
    auto* container = _buttonContainer.lock();
    for (int i = 0; i < levels; ++i) {
        const auto& record = save->GetIslandLevelSaveData(s, i);
        const auto& location = island.locations[size_t(i)];
        // Object names count from 1 while indices count from 0: "Level 1" is the marker for index
        // 0.
        auto& object = engine::GameObject::Instantiate(mapLevelButtonTemplate, container, "Level " + std::to_string(i + 1));
        auto* marker = object.GetComponent<MapLevelButton>();
        if (!marker) continue;
        marker->SetPos(location.pos);
        marker->Init(record.stars, !record.unlocked, location.isBoss, location.DeepCopy(), i);
        levelButtons.push_back(marker);
    }
    onLevelSelect.Invoke(island.locations[size_t(sd.selectedLevel)]);
    const auto& selected = save->GetIslandLevelSaveData(s, sd.selectedLevel);
    if (auto* details = mapScreenEventDetails.lock()) {
        if (selected.unlocked && selected.revealed) {
            if (auto* marker = Marker(sd.selectedLevel)) details->SetLevel(*marker);
            details->TurnOn(true, true);
        } else {
            details->TurnOn(false, true);
        }
    }
    // The first-island welcome takes precedence over the new-day greeting. The flag is cleared
    // either way, so a later Init does not greet again for the same day.
    if (s == 0 && !save->IslandUnlocked(0)) StartRoutine(FirstIslandSequence());
    else if (GameVars::isNewDay) StartRoutine(NewDaySequence());
    GameVars::isNewDay = false;
    Analytics::data.scene = "Map Scene";
    Analytics::data.selectedIsland = s;
    Analytics::data.selectedLevel = sd.selectedLevel;
    StartRoutine(UpdateCache());
    if (auto* fog = fogOfWar.lock()) fog->Init(island);
}

// More than a lookup: a hit also becomes the save's selected level and opens its card. Locked or
// hidden levels are passed over, so a tap on one can pick an open neighbour within tapDistance.
// With open levels 3 and 2 units away the second wins, and counts only if tapDistance is at least
// 2. On a tie the lower index stays.
MapLevelButton* Map::GetClosestLevel(glm::vec2 world) {
    auto* save = SaveOrNull();
    if (!save) return nullptr;
    const int s = save->saveData.selectedIsland;
    float best = std::numeric_limits<float>::max();
    int candidate = -1;
    for (int i = 0; i < int(levelButtons.size()); ++i) {
        auto* marker = Marker(i);
        if (!marker) continue;
        const auto& record = save->GetIslandLevelSaveData(s, i);
        if (!record.unlocked || !record.revealed) continue;
        float d = glm::length(glm::vec2(marker->Pos()) - world);
        if (d < best) {
            best = d;
            candidate = i;
        }
    }
    if (candidate < 0 || best > tapDistance) return nullptr;
    save->saveData.selectedLevel = candidate;
    ShowDetails(candidate);
    return Marker(candidate);
}

// Only raises onLevelSelect; the save's selectedLevel is left alone, so callers that mean to move
// the selection must write it themselves.
void Map::SelectLevel(int index) {
    if (!islandData || index < 0 || index >= int(islandData->locations.size())) return;
    onLevelSelect.Invoke(islandData->locations[size_t(index)]);
}

void Map::SelectLevel(MapLevelButton& marker) { onLevelSelect.Invoke(marker.location); }

void Map::OnLevelSelect(const MapLevelLocation& location) {
    // Moving between two levels of the same mode needs no fade. When the mode does change, the
    // running fade is stopped first, or two coroutines would write the same alpha and camera
    // colour.
    if (location.eventData.darkMode == inDarkLevel) return;
    inDarkLevel = location.eventData.darkMode;
    StopRoutine(dark_);
    dark_ = StartRoutine(DarkTransition(inDarkLevel));
}

engine::Routine Map::DarkTransition(bool toDark) {
    if (!islandData) co_return;
    const engine::Color sea = islandData->mapData->seaColor, seaDark = islandData->mapData->seaColorDark;
    float elapsed = 0;
    for (;;) {
        float t = std::clamp(elapsed / 0.2f, 0.0f, 1.0f);
        // k is the share of darkness. At 0.05 s, t is 0.25, so k is 0.25 when going dark and 0.75
        // when going light.
        float k = toDark ? t : 1 - t;
        if (auto* r = mapRendererDark.lock()) r->color = {1, 1, 1, k};
        SetCameraBG(LerpColor(sea, seaDark, k));
        if (t >= 1) co_return;
        co_await engine::NextFrame{};
        elapsed += engine::Time::unscaledDeltaTime;
    }
}

void Map::AimBelowFirstLevel() {
    auto* first = Marker(0);
    auto* scroller = mapScroller.lock();
    if (!first || !scroller) return;
    scroller->cameraPos.x = first->Pos().x;
    // Aims 2 units under the marker, so the level sits above the middle of the view: a marker at y
    // = 5 gives a camera target of 3.
    scroller->cameraPos.y = first->Pos().y - 2;
}

void Map::UnlockFirstIsland() { StartRoutine(FirstIslandSequence()); }

void Map::SetCameraBG(engine::Color colour) {
    if (auto* cam = _camera.lock()) cam->backgroundColor = colour;
}

engine::Color Map::cameraColor() const {
    auto* cam = _camera.lock();
    return cam ? cam->backgroundColor : engine::Color::Black();
}

engine::Routine Map::UpdateCache() {
    auto* save = SaveOrNull();
    if (!save || !islandData || !save->CacheNeedsUpdating()) co_return;
    const Island* island = islandData;
    const int s = save->saveData.selectedIsland;
    const int L = int(island->locations.size()), boss = L - 1;
    // The level raced last and the stars the card showed for it: its gain is paid even when
    // the pass moves the selection elsewhere.
    const int raced = save->saveData.selectedLevel;
    // Read before SetLevelDataCache below brings the cache up to date, since CheckNewStars needs
    // the old count to see the gain.
    const int racedShown = save->GetIslandLevelStarsFromCache(s, raced);
    const bool b = save->DoBossUnlock(s);
    // The save is changed now but the boss is presented only near the end. Being revealed already,
    // it is skipped by the reveal loop.
    if (b) {
        save->RevealIslandLevel(s, boss);
        save->UnlockIslandLevel(s, boss);
    }
    // Keeps the arrows from changing the island while the waits below work with its index and
    // level count. It is lifted on the last line, after any island unlock has finished.
    GameVars::canNavigateIslands = false;
    co_await engine::WaitForSeconds{1.5f};
    int n = 0;
    for (int i = 0; i < L; ++i)
        if (save->GetIslandLevelStars(s, i) > 0) ++n;
    // Rounds up to the next even number above n, so levels are revealed in pairs: 0 or 1 levels
    // with stars give 2, and 2 or 3 give 4. The loop also stops at L, so the limit may exceed the
    // island's size.
    const int limit = n % 2 == 0 ? n + 2 : n + 1;
    bool revealed = false;
    for (int i = 0; i < L && i < limit; ++i) {
        // Levels revealed in an earlier pass are skipped, so only new ones move the camera and
        // cost a second each.
        if (save->IsIslandLocationRevealed(s, i)) continue;
        if (auto* details = mapScreenEventDetails.lock()) details->TurnOn(false, false);
        auto* scroller = mapScroller.lock();
        if (auto* marker = Marker(i); marker && scroller) {
            scroller->cameraPos.x = marker->Pos().x;
            scroller->cameraPos.y = marker->Pos().y - 1.5f;
        }
        save->RevealIslandLevel(s, i);
        revealed = true;
        co_await engine::WaitForSeconds{1};
    }
    if (revealed) {
        co_await engine::WaitForSeconds{1};
        for (int i = 0; i < L; ++i) {
            // After a reveal the selection moves to the first level whose star count is -1; a
            // level with 0 stars does not match. If there is none, the selection stays.
            if (save->GetIslandLevelStars(s, i) != -1) continue;
            if (auto* marker = Marker(i)) SelectLevel(*marker);
            save->saveData.selectedLevel = i;
            break;
        }
        co_await engine::NextFrame{};
        ShowDetails(save->saveData.selectedLevel);
    }
    save->SetLevelDataCache();
    if (auto* details = mapScreenEventDetails.lock()) details->CheckNewStars(raced, racedShown);
    ShowDetails(save->saveData.selectedLevel);
    co_await engine::WaitForSeconds{0.5f};
    if (b) {
        onLevelSelect.Invoke(island->locations[size_t(boss)]);
        co_await engine::WaitForSeconds{1};
        save->saveData.selectedLevel = boss;
        InitMarker(boss);
        ShowDetails(boss);
    }
    const int islands = save->saveData.activeIslands ? int(save->saveData.activeIslands->size()) : 0;
    // Opens the next island only from the boss level, with all 3 stars, and only when this
    // island's index has reached islandsUnlocked, so winning again on an earlier island opens
    // nothing.
    if (s >= save->saveData.islandsUnlocked && save->saveData.selectedLevel == boss && save->GetIslandLevelStars(s, boss) == 3) {
        // The last island of the day has no next island to open.
        if (s + 1 < islands) co_await UnlockIsland(s + 1);
    }
    GameVars::canNavigateIslands = true;
}

engine::Routine Map::UnlockIsland(int k) {
    auto* save = SaveOrNull();
    if (!save) co_return;
    const int islands = save->saveData.activeIslands ? int(save->saveData.activeIslands->size()) : 0;
    if (k < 0 || k >= islands) co_return;   // past the day's last island
    // Set before the events below, because the home page reads the island to show from the save
    // and not from the event.
    save->saveData.selectedIsland = k;
    if (auto* manager = GameManager::instance.lock()) manager->OnIslandChange.Invoke(1);
    co_await engine::WaitForSeconds{0.5f};
    // The save is looked up again because it may have gone during the wait.
    if (!(save = SaveOrNull())) co_return;
    // Unlocked before DisplayIsland, so a subtitle refreshed from the save already reads as
    // unlocked.
    save->UnlockIsland(k);
    if (auto* manager = GameManager::instance.lock()) manager->DisplayIsland(k);
    ShowBanner(save->GetIsland(k).mapData->displayName + "\nUNLOCKED!");
    co_await engine::NextFrame{};
    co_await WaitWhileBannerOpen();
    AimBelowFirstLevel();
    co_await engine::WaitForSeconds{1};
    co_await engine::WaitForSeconds{1};
    ShowDetails(0);
}

engine::Routine Map::FirstIslandSequence() {
    co_await engine::NextFrame{};
    ShowBanner("WELCOME TO\nROOKIE ISLAND");
    co_await WaitWhileBannerOpen();
    co_await engine::WaitForSeconds{1};
    auto* save = SaveOrNull();
    if (!save) co_return;
    // Saved as unlocked only after the banner is dismissed. If the player leaves before that,
    // island 0 is still locked and the next Init plays the welcome again.
    save->UnlockIsland(0);
    AimBelowFirstLevel();
    co_await engine::WaitForSeconds{1};
    ShowDetails(0);
}

// Only shows the banner; nothing waits for its dismissal, so UpdateCache may run behind it.
engine::Routine Map::NewDaySequence() {
    co_await engine::NextFrame{};
    ShowBanner("WELCOME BACK!\nMAPS REFRESHED!");
}

} // namespace Korvella::Core
