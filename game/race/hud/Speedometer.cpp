/*
 * Each frame writes the player's speed to the label, then drives three effects from one strength,
 * extraSpeedEffectsT: growth over the range 0 to 1, shake from 0.1 and a red tint from 0.5.
 * Without a player car the readout is left as it is.
 */
#include "game/race/hud/Speedometer.h"

#include "engine/platform/Random.h"
#include "game/core/util/Ulvo.h"
#include "game/race/Car.h"

#include <algorithm>
#include <cstdio>

namespace Korvella::Core {

std::string Speedometer::Digits(int mph) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%03d", mph);
    return buffer;
}

void Speedometer::Awake() {
    if (auto* label = speedLabel.lock()) {
        label->color = engine::Color::White();
        label->text = "000";
    }
}

void Speedometer::Update() {
    auto* car = Car::player.lock();
    if (!Car::hasPlayer || !car) return;
    if (auto* label = speedLabel.lock()) label->text = Digits(Car::mph);
    float e = car->extraSpeedEffectsT;
    float c = std::clamp(e, 0.0f, 1.0f);
    if (auto* rect = container.lock()) {
        rect->transform().localScale = containerScale + (maxContainerScale - containerScale) * c;
        rect->anchoredPosition = {containerPos.x, containerPos.y};
    }
    if (e < 0.1f) return;
    glm::vec2 offset = Ulvo::GetVector2(engine::Random::Range(0.0f, 360.0f), e * shakeAmount);
    containerPos = {offset.x, offset.y, 0};
    if (e < 0.5f) return;
    // Stretches the strength's upper half over the whole tint: 0.75 gives d = 0.5, so green and
    // blue drop to half.
    float d = std::clamp((e - 0.5f) * 2, 0.0f, 1.0f);
    if (auto* label = speedLabel.lock()) label->color = {1, 1 - d, 1 - d, 1};
}

} // namespace Korvella::Core
