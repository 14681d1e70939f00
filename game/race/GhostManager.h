#pragma once
// Records one car's path, a position per physics step, and can replay such a path by moving
// its own object along it at the same rate: a ghost car. Scenes place and set it up; without
// `record`, the path to replay comes with the scene.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <vector>

namespace Korvella::Core {

class Car;

class GhostManager final : public engine::Behaviour {
public:
    engine::Ref<Car> car;   // whose path is recorded
    bool record = false;
    bool play = false;      // replay posList on this object
    std::vector<glm::vec2> posList;
    int frameNum = 0;       // the next position to replay
    bool finished = false;  // the replay reached the end of the list

    // One physics step: record, then replay.
    void Step();

    void Start() override;
    void FixedUpdate() override { Step(); }
};

} // namespace Korvella::Core
