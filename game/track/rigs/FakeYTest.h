#pragma once
// Test rig: drives a body straight up at each of a list of speeds in turn, a second apart,
// from its start to the height `to`.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody2D.h"

#include <vector>

namespace Korvella::Core {

class FakeYTest : public engine::Behaviour {
public:
    float to = 20;
    std::vector<float> speedTests;
    engine::Ref<engine::Transform> testObject;
    engine::Ref<engine::Rigidbody2D> testRB;

protected:
    void OnEnable() override;

private:
    engine::Routine Run();
    bool started_ = false;
};

} // namespace Korvella::Core
