#pragma once
// The flock of a race: `birdCount` birds made from the template under this object when it is
// first enabled. Each bird then places itself ahead of the player and moves on by itself.
#include "game/track/ambient/Bird.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <vector>

namespace Korvella::Core {

class BirdManager : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> _transform;   // this object's own when not set
    engine::Template bird = &Bird::Build;
    std::vector<engine::Ref<Bird>> birds;
    int32_t birdCount = 40;

protected:
    void OnEnable() override;

private:
    bool created_ = false;
};

} // namespace Korvella::Core
