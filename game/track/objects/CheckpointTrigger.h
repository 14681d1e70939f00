#pragma once
// A checkpoint gate across the track: the player's car passing it earns a checkpoint once
// (in the first tutorial race that moves the tutorial on); bursts play at both flags.
#include "game/track/objects/CheckpointFlag.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>

namespace Korvella::Core {

class CheckpointTrigger : public engine::Behaviour {
public:
    engine::Ref<CheckpointFlag> leftFlag, rightFlag;
    std::string particleEffect;
    bool triggered = false;
    glm::vec3 leftPos{0}, rightPos{0};
    glm::quat rotation{1, 0, 0, 0};

protected:
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

} // namespace Korvella::Core
