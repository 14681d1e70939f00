#pragma once
// The speed readout: the player's mph with three digits at least; extra speed grows it,
// shakes it and turns it red.
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace Korvella::Core {

class Speedometer final : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> container;
    engine::Ref<engine::Label> speedLabel;
    float shakeAmount = 10;
    glm::vec3 containerPos{1, 1, 1}, containerScale{1, 1, 1}, maxContainerScale{1.4f, 1.4f, 1.4f};

    // A speed with at least three digits: 7 gives "007".
    static std::string Digits(int mph);

    void Awake() override;
    void Update() override;
};

} // namespace Korvella::Core
