#pragma once
// The island map's camera and touch handling: a drag pans, two fingers zoom, a tap on the map
// selects the nearest open level, and the camera eases towards its target, pulling back while
// it travels far. The lower part of the screen belongs to the menus and takes no map touches.
#include "game/menus/MapLevelLocation.h"
#include "game/menus/map/MapCarMover.h"

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Korvella::Core {

class Map;

class MapScroller final : public engine::Behaviour {
public:
    static constexpr float kMenuShare = 0.41f;   // the lower part of the screen the menus own

    engine::Ref<engine::Transform> cameraTransform;
    engine::Ref<Map> map;
    engine::Ref<engine::SpriteRenderer> mapCar, mapCarWindow;   // the selected car's body and window
    engine::Ref<engine::Transform> mapCarTransform;
    engine::Ref<MapCarMover> mapCarMover;
    float startZ = -24, movingZ = -19, endZ = -14;
    glm::vec3 offSet{0, -1.5f, 0};
    float lerpAmount = 20, zoomLerp = 20, zoomAmount = 0.2f, moveAmount = 1, maxMoveAmount = 3;
    glm::vec3 cameraPos{0, 0, -14};
    glm::vec2 carPos{0};
    float currentZ = -14;
    bool hasMoved = false, touchOn = false, tabOpen = false;
    float previousCameraY = 0;
    bool pinchZoom = false;
    float pinchDistance = 0, touchDelta = 0;
    glm::vec2 touch1Pos{0}, touch2Pos{0};
    float pinchZoomAmount = 0;
    float pinchZoomMultiplier = 4, minPinchZoom = -60, maxPinchZoom = 15, pinchZoomElapsedTime = 0;

    // Whether a touch at this screen height may act on the map now.
    bool TouchAllowed(float screenY) const;

    void OnTapWorldSpace(glm::vec3 world);
    void OnTouchStarted();
    void OnTouchEnded();
    void OnLevelSelect(const MapLevelLocation& location);
    void OnTabOpened(bool open);
    void OnSelectedCarChange();
    void SetCameraPos(glm::vec3 pos, bool instant);
    void SetStartZ() { cameraPos.z = startZ; }
    void Center() { cameraPos.x = cameraPos.y = 0; }
    void SelectLevel(int index);
    void SetCarPos() {}
    // One camera step over `dt` seconds of game time.
    void Step(float dt);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ReadFingers();
    engine::Subscription tap_, touchStarted_, touchEnded_, levelSelect_, tab_, car_;
    int fingers_ = 0;
};

} // namespace Korvella::Core
