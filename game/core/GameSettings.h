#pragma once
// Per-scene settings: the frame rate, the steering factor and whether races start rolling.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Korvella::Core {

class GameSettings final : public engine::Behaviour {
public:
    static inline engine::Ref<GameSettings> instance;

    float steeringMultiplier = 4;     // thumb travel to steering angle
    int roadSectionsPerChunk = 10;    // editor data
    bool rollingStart = true;         // the race starts rolling instead of after the count
    engine::Color bgColor{0.36f, 0.55f, 0.3f, 1}, tarmacColor{0.3f, 0.3f, 0.32f, 1}, roadColor{0.55f, 0.5f, 0.42f, 1},
        roadEdgeColor{0.9f, 0.9f, 0.9f, 1}, roadEndColor{0.75f, 0.2f, 0.2f, 1};   // editor data

    void Awake() override;
};

} // namespace Korvella::Core
