/*
 * Fills and places the card for the selected level and pays out newly won stars. SetLevel records
 * how many stars the card shows, and CheckNewStars compares that record with the save's present
 * count and launches a flight for each star gained. A star is added to the save when its flight
 * ends, not when it starts, and inFlight_ counts those still owed. LateUpdate keeps the card on
 * its marker while it is displayed.
 */
#include "game/menus/map/MapScreenEventDetails.h"

#include "engine/core/Time.h"
#include "game/core/ads/Analytics.h"
#include "game/core/save/SaveSystem.h"
#include "game/core/util/EasingFunction.h"
#include "game/core/util/StringHelpers.h"
#include "game/menus/CoinsMenu.h"

#include <algorithm>

namespace Korvella::Core {

// The texts come from the marker, but the stars and analytics come from the level selected in the
// save. The selection must therefore be stored before this call, or the card would mix two levels.
void MapScreenEventDetails::SetLevel(MapLevelButton& marker) {
    selectedButton = &marker;
    gotLocation = true;
    const RaceEventType type = marker.location.eventData.raceEventType;
    if (auto* t = title.lock()) t->text = StringHelpers::GetTitle(type);
    if (auto* t = subTitle.lock()) t->text = StringHelpers::GetSubTitle(type);
    auto* save = Save::SaveSystem::instance.lock();
    if (!save) return;
    const int island = save->saveData.selectedIsland, level = save->saveData.selectedLevel;
    Analytics::data.selectedLevel = level;
    Analytics::data.selectedLevelAttempts = save->GetIslandLevelSaveData(island, level).attempts;
    const int n = save->GetIslandLevelStarsFromCache(island, level);
    int k = 1;
    for (auto* ref : {&star1, &star2, &star3}) {
        if (auto* image = ref->lock()) image->color = n >= k ? engine::Color::White() : incompleteStarColor;
        ++k;
    }
    // This is the baseline for CheckNewStars. Calling SetLevel again after new stars are cached
    // raises it, and those stars would no longer count as new.
    displayStars = n;
}

// Force applies the state even when the flag already matches, for when the panel's real state may
// differ from it.
void MapScreenEventDetails::TurnOn(bool on, bool force) {
    if (!force && on == display) return;
    display = on;
    if (auto* content = inside.lock()) content->SetActive(on);
}

void MapScreenEventDetails::CheckNewStars(int raced, int racedShown) {
    auto* save = Save::SaveSystem::instance.lock();
    if (!save) return;
    const int island = save->saveData.selectedIsland, selected = save->saveData.selectedLevel;
    // One test per star, so a gain of several launches several: from 1 shown to 3 now, star2 and
    // star3 fly. A shown count of -1 or 0 means the first star is new as well.
    auto flights = [&](int level, int shown) {
        const int a = save->GetIslandLevelStarsFromCache(island, level);
        if (a > 0 && shown <= 0) Fly(star1);
        if (a > 1 && shown < 2) Fly(star2);
        if (a > 2 && shown <= 2) Fly(star3);
    };
    flights(selected, displayStars);
    // The race's own level, when the pass has moved the selection to a level never raced:
    // its new stars are still owed to the player.
    if (raced >= 0 && raced != selected) flights(raced, racedShown);
}

void MapScreenEventDetails::Fly(engine::Ref<engine::Image> from) {
    auto* image = from.lock();
    auto* layer = _container.lock();
    if (!image || !layer) {
        if (auto* save = Save::SaveSystem::instance.lock()) save->IncrementStars(1);   // nothing to show it with
        return;
    }
    auto& object = engine::GameObject::Create("Flying Star", &layer->transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {70, 70};
    auto& star = object.AddComponent<engine::Image>();
    star.sprite = starSprite;
    star.raycastTarget = false;
    object.transform().SetPosition(image->transform().position());
    ++inFlight_;
    StartRoutine(Flight(&rect, image->transform().position()));
}

engine::Routine MapScreenEventDetails::Flight(engine::Ref<engine::RectTransform> star, glm::vec3 from) {
    float elapsed = 0;
    while (elapsed < kStarFlightTime) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::unscaledDeltaTime;
        auto* rect = star.lock();
        if (!rect) break;
        // Looked up again on every frame, so the flight follows the counter if it moves. Without a
        // counter the star stays where it started and is still paid at the end.
        auto* target = CoinsMenu::starIconRect.lock();
        glm::vec3 to = target ? target->transform().position() : from;
        float a = std::clamp(EasingFunction::EaseInQuad(0, 1, elapsed / kStarFlightTime), 0.0f, 1.0f);
        rect->transform().SetPosition(from + (to - from) * a);
    }
    if (auto* rect = star.lock()) engine::GameObject::Destroy(&rect->gameObject());
    // Nothing waits between this and the payment, so OnDestroy cannot count the same star a second
    // time.
    --inFlight_;
    if (auto* save = Save::SaveSystem::instance.lock()) {
        save->IncrementStars(1);
        // Once the last one lands the stars reach the file: a player who quits on the map
        // keeps them.
        if (inFlight_ == 0) save->Save();
    }
}

// Stars still flying when the map goes (the player pressed play at once) are paid all the same.
void MapScreenEventDetails::OnDestroy() {
    if (inFlight_ <= 0) return;
    if (auto* save = Save::SaveSystem::instance.lock()) save->IncrementStars(inFlight_);
    inFlight_ = 0;
}

void MapScreenEventDetails::LateUpdate() {
    if (!gotLocation || !display) return;
    auto* cam = _camera.lock();
    auto* marker = selectedButton.lock();
    auto* rect = _rectTransform.lock();
    if (!cam || !marker || !rect) return;
    glm::vec3 screen = cam->WorldToScreenPoint(marker->Pos());
    float scale = 1;
    if (auto* canvas = rect->gameObject().GetComponentInParent<engine::Canvas>()) scale = std::max(canvas->scaleFactor(), 1e-4f);
    // Screen pixels become canvas units: 540 pixels at a scale of 0.5 are 1080 units.
    rect->anchoredPosition = glm::vec2(screen) / scale;
}

} // namespace Korvella::Core
