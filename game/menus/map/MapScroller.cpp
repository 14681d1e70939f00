/*
 * Steers the map camera and passes touches on to the map. Taps, drags, level selections and tabs
 * change the aim in cameraPos, and Step moves the real camera a part of the way toward it every
 * frame. Pinching adds to the zoom depth separately. TouchAllowed guards the start of a drag and
 * each tap, while the first level selection places car and camera directly and later ones send the
 * car driving.
 */
#include "game/menus/map/MapScroller.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "engine/render/Sprite.h"
#include "game/core/GameManager.h"
#include "game/core/GameVars.h"
#include "game/core/save/SaveSystem.h"
#include "game/core/util/Ulvo.h"
#include "game/menus/MenuUI.h"
#include "game/menus/map/Map.h"
#include "game/race/input/TouchManager.h"

#include <algorithm>

namespace Korvella::Core {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
} // namespace

// Subscribes here rather than in Start because MapScreenInit builds the map in its own Start; a
// level selected during that build would otherwise be missed.
void MapScroller::Awake() {
    if (auto* m = map.lock()) levelSelect_ = m->onLevelSelect.Add([this](const MapLevelLocation& l) { OnLevelSelect(l); });
}

void MapScroller::Start() {
    if (auto* touches = TouchManager::instance.lock()) {
        tap_ = touches->OnTapWorldSpace.Add([this](glm::vec3 p) { OnTapWorldSpace(p); });
        touchStarted_ = touches->OnTouchStarted.Add([this] { OnTouchStarted(); });
        touchEnded_ = touches->OnTouchEnded.Add([this] { OnTouchEnded(); });
    }
    if (auto* menu = MenuUI::instance.lock()) tab_ = menu->OnTabOpened.Add([this](bool open) { OnTabOpened(open); });
    if (auto* manager = GameManager::instance.lock()) car_ = manager->OnSelectedCarChange.Add([this](int) { OnSelectedCarChange(); });
    OnSelectedCarChange();
}

void MapScroller::OnDestroy() {
    tap_ = {};
    touchStarted_ = {};
    touchEnded_ = {};
    car_ = {};
    tab_ = {};
    levelSelect_ = {};
}

// Refuses touches during an island change, with navigation locked or with a tab open, and those in
// the bottom kMenuShare of the screen. A position above the top edge counts as 1, one below the
// bottom is refused, and the height test avoids a division by zero.
bool MapScroller::TouchAllowed(float screenY) const {
    if (GameVars::movingIsland || !GameVars::canNavigateIslands || tabOpen) return false;
    if (engine::Screen::height == 0) return false;
    const float f = screenY / float(engine::Screen::height);
    return f >= 0 && std::min(f, 1.0f) >= kMenuShare;
}

void MapScroller::OnTapWorldSpace(glm::vec3 world) {
    if (!TouchAllowed(TouchManager::TouchPos().y)) return;
    auto* m = map.lock();
    if (!m) return;
    MapLevelButton* marker = m->GetClosestLevel({world.x, world.y});
    if (!marker) return;
    cameraPos.x = marker->Pos().x + offSet.x;
    cameraPos.y = marker->Pos().y + offSet.y;
    m->SelectLevel(*marker);
}

void MapScroller::OnTouchStarted() {
    if (TouchAllowed(TouchManager::TouchPos().y)) touchOn = true;
}

// Clears the flag without asking TouchAllowed, so a drag ends even if a tab opened or the finger
// slid onto the menu meanwhile.
void MapScroller::OnTouchEnded() { touchOn = false; }

void MapScroller::OnLevelSelect(const MapLevelLocation& location) {
    const glm::vec2 p = location.pos;
    cameraPos.x = p.x + offSet.x;
    cameraPos.y = p.y + offSet.y;
    if (hasMoved) {
        if (auto* mover = mapCarMover.lock()) mover->MoveCar(p);
        return;
    }
    // First selection: there is no earlier position to drive from, so the car is put 0.4 units
    // from the level at a random angle and turned a further 90 degrees.
    const float a = engine::Random::Range(0.0f, 360.0f);
    carPos = p + Ulvo::GetVector2(a, 0.4f);
    if (auto* car = mapCarTransform.lock()) {
        car->SetPosition({carPos.x, carPos.y, 0});
        car->SetAngle(a + 90);
    }
    hasMoved = true;
    if (auto* cam = cameraTransform.lock()) cam->SetPosition(cameraPos);
    currentZ = endZ;
}

void MapScroller::OnTabOpened(bool open) {
    // Stored just on the change from closed to open. Moving between open tabs would otherwise save
    // the height of 10 that Step forces, and closing would not bring the old view back.
    if (open && !tabOpen) previousCameraY = cameraPos.y;
    tabOpen = open;
    if (!open) cameraPos.y = previousCameraY;
}

void MapScroller::OnSelectedCarChange() {
    auto* save = Save::SaveSystem::instance.lock();
    if (!save) return;
    const CarBodyData& car = save->gameData->GetSelectedCar(save->saveData.selectedCar);
    if (auto* body = mapCar.lock()) body->sprite = engine::Sprite::Find(car.bodySprite);
    if (auto* window = mapCarWindow.lock()) window->sprite = engine::Sprite::Find(car.windowSprite);
}

// Without instant, the camera glides to the new aim over the following Steps. The depth in pos is
// ignored either way, as Step controls it.
void MapScroller::SetCameraPos(glm::vec3 pos, bool instant) {
    cameraPos.x = pos.x;
    cameraPos.y = pos.y;
    if (!instant) return;
    if (auto* cam = cameraTransform.lock()) cam->SetPosition(cameraPos);
}

void MapScroller::SelectLevel(int index) {
    if (auto* m = map.lock()) m->SelectLevel(index);
}

void MapScroller::ReadFingers() {
    const int count = engine::Input::touchCount();
    if (count > 0) touch1Pos = engine::Input::GetTouch(0).position;
    if (count > 1) touch2Pos = engine::Input::GetTouch(1).position;
    // A second finger's contact starts and ends the pinch.
    const bool two = count > 1 && engine::Input::GetTouch(1).phase != engine::TouchPhase::Ended &&
                     engine::Input::GetTouch(1).phase != engine::TouchPhase::Canceled;
    if (two && fingers_ < 2) {
        pinchZoom = true;
        // Measured at the moment the pinch begins, so the first Step compares with the fingers'
        // real distance and the zoom does not jump.
        pinchDistance = glm::length(touch1Pos - touch2Pos);
    } else if (!two && fingers_ >= 2) {
        pinchZoom = false;
    }
    fingers_ = two ? 2 : std::min(count, 1);
}

void MapScroller::Update() {
    ReadFingers();
    Step(engine::Time::deltaTime);
}

// Works in stages: pinch, drag, then the eased depth and position. The caller passes the frame
// time, and the clamped factors keep a long frame from overshooting its target.
void MapScroller::Step(float dt) {
    if (pinchZoom) {
        const float d = glm::length(touch1Pos - touch2Pos);
        // Fingers spreading by 100 pixels in a 0.02 second frame give 2, before the multiplier and
        // the limits.
        touchDelta = (d - pinchDistance) * dt;
        pinchDistance = d;
        pinchZoomAmount = std::clamp(pinchZoomAmount + touchDelta * pinchZoomMultiplier, minPinchZoom, maxPinchZoom);
        // Keeps the pinched zoom for 2 seconds after the fingers lift; then the amount drops to 0
        // and the camera eases back.
        pinchZoomElapsedTime = 2;
    } else if (pinchZoomElapsedTime > 0) {
        pinchZoomElapsedTime -= dt;
    } else {
        pinchZoomAmount = 0;
    }
    if (touchOn && !pinchZoom) {
        const glm::vec2 delta = TouchManager::TouchDelta();
        cameraPos.x = std::clamp(cameraPos.x + delta.x * moveAmount, -maxMoveAmount, maxMoveAmount);
        // The vertical range is shifted down by 2: with a limit of 6, x runs from -6 to 6 but y
        // from -8 to 4.
        cameraPos.y = std::clamp(cameraPos.y + delta.y * moveAmount, -2 - maxMoveAmount, maxMoveAmount - 2);
    }
    if (tabOpen) cameraPos.y = 10;
    auto* cam = cameraTransform.lock();
    if (!cam) return;
    const glm::vec3 at = cam->position();
    const float d = glm::length(glm::vec2(cameraPos) - glm::vec2(at));
    // The depth depends on how far the camera still has to travel: endZ on arrival, movingZ once
    // distance times zoomAmount reaches 1, and halfway between them at 0.5. The pinch is added on
    // top.
    const float target = pinchZoomAmount + endZ + (movingZ - endZ) * Clamp01(d * zoomAmount);
    // At 0.02 seconds or more per frame this takes the target at once; at 0.01 it covers half the
    // gap. The next line smooths the result again.
    currentZ += Clamp01(dt * 50) * (target - currentZ);
    cameraPos.z += Clamp01(dt * zoomLerp) * (currentZ - cameraPos.z);
    cam->SetPosition(at + (cameraPos - at) * Clamp01(dt * lerpAmount));
}

} // namespace Korvella::Core
