#pragma once
// A rival's marker on the progress line; it follows the rival's share of the track while the
// race runs.
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/race/Car.h"
#include "game/race/TrackManager.h"

#include <algorithm>

namespace Korvella::Core {

class RivalNub final : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<Car> myCar;
    float containerRectHeight = 1000;
    glm::vec2 myPos{0, 0};

    // The height along the line for a track fraction: at most the line's, at least 8.
    static float Height(float lineHeight, float trackT) { return std::max(8.0f, std::min(lineHeight * trackT, lineHeight)); }

    void Init(Car& car, float height) {
        myCar = &car;
        containerRectHeight = height;
        myPos = {0, 0};
        if (auto* r = rect.lock()) r->anchoredPosition = {0, 0};
    }
    void Update() override {
        auto* manager = TrackManager::instance.lock();
        auto* car = myCar.lock();
        auto* r = rect.lock();
        if (!manager || !manager->raceActive || !car || !r) return;
        r->anchoredPosition = {myPos.x, Height(containerRectHeight, car->raceT)};
    }
};

} // namespace Korvella::Core
