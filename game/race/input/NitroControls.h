#pragma once
// The two nitro plates of the race screen: they slide in and out from the sides, and take the
// player's nitro state as their colour.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine { class Image; class RectTransform; }

namespace Korvella::Core {

class NitroControls final : public engine::Behaviour {
public:
    engine::Ref<engine::Image> nitroPlateL, nitroPlateR;
    engine::Ref<engine::RectTransform> nitroPlateLRect, nitroPlateRRect;
    glm::vec2 leftOffPos{-300, 557}, rightOffPos{300, 557};
    glm::vec2 leftOnPos{0, 557}, rightOnPos{0, 557};
    bool showing = false;
    bool nitroActive = false;
    engine::Color nitroOnColor{1, 1, 1, 1}, nitroOffColor{1, 1, 1, 0.5f};

    // Slides the plates in or out; the same state again does nothing unless forced.
    void Show(bool show, bool instant, bool force);

    void Start() override;
    void Update() override;

private:
    engine::Routine Slide(bool show);
    void Paint(const engine::Color& colour);
    engine::RoutineHandle slide_;
};

} // namespace Korvella::Core
